#include <cstdio>

int main()
{
    std::puts("blocklab: the windows are not built yet");
    return 0;
}
