// The byte stream under the office bridge: whole reads and writes, and a
// peer that went away is an IOException, never a signal.
#include "platform/office/uno/PipeConnection.h"
#include <com/sun/star/io/IOException.hpp>
#include <csignal>
#include <gtest/gtest.h>
#include <rtl/ref.hxx>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The destructor closes only Peer; each test passes Ours to its PipeConnection, and it is not
// closed here.
struct SocketPair {
    int Ours = -1, Peer = -1;
    SocketPair()
    {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        Ours = ends[0];
        Peer = ends[1];
    }
    void ClosePeer()
    {
        ::close(Peer);
        // Keeps the destructor from closing the same number again, which could by then belong to
        // another descriptor.
        Peer = -1;
    }
    ~SocketPair()
    {
        if (Peer >= 0)
            ::close(Peer);
    }
};

css::uno::Sequence<sal_Int8> Bytes(std::initializer_list<sal_Int8> values)
{
    return css::uno::Sequence<sal_Int8>(values.begin(), static_cast<sal_Int32>(values.size()));
}

TEST(PipeConnectionTest, ReadsWhatThePeerWroteWhole)
{
    SocketPair pair;
    const rtl::Reference<PipeConnection> connection(new PipeConnection(pair.Ours, rtl::OUString("test")));
    connection->write(Bytes({1, 2, 3}));
    char echoed[3];
    // MSG_WAITALL waits for all three bytes, since a stream may deliver them in parts.
    ASSERT_EQ(::recv(pair.Peer, echoed, 3, MSG_WAITALL), 3);
    // In two pieces, which read joins into the count asked for.
    ASSERT_EQ(::send(pair.Peer, echoed, 1, 0), 1);
    ASSERT_EQ(::send(pair.Peer, echoed + 1, 2, 0), 2);
    css::uno::Sequence<sal_Int8> data;
    EXPECT_EQ(connection->read(data, 3), 3);
    EXPECT_EQ(data, Bytes({1, 2, 3}));
}

// std::signal returns the previous handler, so the first assertion also fails if SIGPIPE was
// already ignored, which would hide a raised signal.
TEST(PipeConnectionTest, APeerThatWentAwayIsAnIOExceptionNotASignal)
{
    // The default action of SIGPIPE would end this test program.
    ASSERT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL);
    const struct {
        const char *Name;
        std::function<void(PipeConnection &)> Use;
    } cases[] = {
        {"write", [](PipeConnection &c) { c.write(Bytes({1})); }},
        {"read", [](PipeConnection &c) {
             css::uno::Sequence<sal_Int8> data;
             c.read(data, 1);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        SocketPair pair;
        const rtl::Reference<PipeConnection> connection(new PipeConnection(pair.Ours, rtl::OUString("test")));
        // With the peer closed, sending on the socket meets EPIPE while receiving reports end of
        // stream as 0 bytes; both must surface as the same exception.
        pair.ClosePeer();
        EXPECT_THROW(c.Use(*connection), css::io::IOException);
    }
}

TEST(PipeConnectionTest, CutEndsAReadUnderWayOnAnotherThread)
{
    SocketPair pair;
    const rtl::Reference<PipeConnection> connection(new PipeConnection(pair.Ours, rtl::OUString("test")));
    // The peer stays open and silent, so the read has no data or hang-up to end it, only Cut. The
    // pause gives the read time to block first.
    std::thread cutter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        connection->Cut();
    });
    css::uno::Sequence<sal_Int8> data;
    EXPECT_THROW(connection->read(data, 1), css::io::IOException);
    // The thread uses connection by reference, so it must finish before the locals go; destroying
    // it unjoined would also terminate the program.
    cutter.join();
}

} // namespace
