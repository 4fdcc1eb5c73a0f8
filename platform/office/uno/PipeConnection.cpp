/*
 * Carries the bridge's bytes over a socket it owns; read and write loop until the full count is
 * through, or throw IOException. Each piece received stamps FLastHeard, which a waiting thread
 * reads to tell silence from slow work. Cutting only shuts the socket down and leaves the
 * descriptor to the destructor, so its number cannot be reused under a thread still in recv or
 * send.
 */
#include "platform/office/uno/PipeConnection.h"
#include <com/sun/star/io/IOException.hpp>
#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowLost(const char *what)
{
    throw css::io::IOException(rtl::OUString::createFromAscii(what));
}

} // namespace

PipeConnection::PipeConnection(int socket, const rtl::OUString &description)
    : FSocket(socket), FDescription(description),
      FLastHeard(std::chrono::steady_clock::now().time_since_epoch().count())
{
}

PipeConnection::~PipeConnection() { ::close(FSocket); }

sal_Int32 PipeConnection::read(css::uno::Sequence<sal_Int8> &data, sal_Int32 count)
{
    if (count < 0 || count > LargestBlock)
        ThrowLost("the office announced a block larger than any it sends");
    // The buffer grows with what has arrived: never more than a piece
    // beyond twice that.
    constexpr sal_Int32 piece = 64 * 1024;
    data.realloc(0);
    sal_Int32 done = 0;
    while (done < count) {
        // For a count of 300000 the buffer grows to 65536, 131072, 262144 and then 300000 bytes,
        // each step taken only once the previous size is full.
        if (done == data.getLength())
            data.realloc(done + std::min(count - done, std::max(piece, done)));
        const ssize_t got = ::recv(FSocket, data.getArray() + done, data.getLength() - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowLost("the office connection failed");
        // Zero means the peer has closed its end: the request is for at least one byte here, so it
        // cannot be an empty read.
        if (got == 0)
            break;
        FLastHeard = std::chrono::steady_clock::now().time_since_epoch().count();
        done += static_cast<sal_Int32>(got);
    }
    if (done < count)
        ThrowLost("the office closed the connection");
    data.realloc(done);
    return done;
}

void PipeConnection::write(const css::uno::Sequence<sal_Int8> &data)
{
    sal_Int32 done = 0;
    while (done < data.getLength()) {
        const ssize_t sent = ::send(FSocket, data.getConstArray() + done, data.getLength() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            ThrowLost("the office connection is closed");
        done += static_cast<sal_Int32>(sent);
    }
}

// Nothing is buffered here: write has handed its bytes to the kernel by the time it returns.
void PipeConnection::flush() {}

void PipeConnection::close() { Cut(); }

rtl::OUString PipeConnection::getDescription() { return FDescription; }

void PipeConnection::Cut() noexcept { ::shutdown(FSocket, SHUT_RDWR); }

std::chrono::steady_clock::time_point PipeConnection::LastHeard() const
{
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(FLastHeard.load()));
}
