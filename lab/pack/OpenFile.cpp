#include "lab/pack/OpenFile.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace labpack {

#ifdef _WIN32

// The narrow CRT functions take paths in the ANSI code page, where a
// Cyrillic folder is lost: the wide form takes them all.
File OpenToRead(const std::string &utf8Path)
{
    const int size = static_cast<int>(utf8Path.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), size, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), size, wide.data(), static_cast<int>(wide.size()));
    return File(_wfopen(wide.c_str(), L"rb"));
}

#else

// Without O_NONBLOCK opening a named pipe waits for a writer, for good.
File OpenToRead(const std::string &utf8Path)
{
    const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    File file(::fdopen(fd, "rb"));
    if (!file)
        ::close(fd);
    return file;
}

#endif

} // namespace labpack
