#pragma once
// A file opened by its UTF-8 path with the C library on every platform: the
// standard streams and file system code would page 0.4 MiB more of the
// standard library into the program for its few reads.
#include <cstdio>
#include <memory>
#include <string>

namespace labpack {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The regular file at utf8Path, opened to read bytes; null with errno set
// when it cannot be, ENOENT when nothing lies there. Opening never waits: a
// named pipe or a device in the file's place (which Windows folders cannot
// hold) is refused, not read.
File OpenToRead(const std::string &utf8Path);

} // namespace labpack
