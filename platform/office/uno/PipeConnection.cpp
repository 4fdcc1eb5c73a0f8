#include "PipeConnection.h"
#include <com/sun/star/io/IOException.hpp>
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
    : FSocket(socket), FDescription(description)
{
}

PipeConnection::~PipeConnection() { ::close(FSocket); }

sal_Int32 PipeConnection::read(css::uno::Sequence<sal_Int8> &data, sal_Int32 count)
{
    data.realloc(count);
    sal_Int32 done = 0;
    while (done < count) {
        const ssize_t got = ::recv(FSocket, data.getArray() + done, count - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowLost("the office connection failed");
        if (got == 0)
            break;
        done += static_cast<sal_Int32>(got);
    }
    if (done < count)
        ThrowLost("the office closed the connection");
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

void PipeConnection::flush() {}

void PipeConnection::close() { Cut(); }

rtl::OUString PipeConnection::getDescription() { return FDescription; }

void PipeConnection::Cut() noexcept { ::shutdown(FSocket, SHUT_RDWR); }
