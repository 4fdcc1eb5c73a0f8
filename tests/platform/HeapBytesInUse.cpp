#include "tests/platform/HeapBytesInUse.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer's own count of heap bytes; GCC installs no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

int64_t HeapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd); // small blocks and mapped ones
#endif
}
