#pragma once
// The byte stream the UNO bridge speaks over: a connected socket of ours,
// so we choose what we connect to and can cut the line from any thread.
// Writes never raise SIGPIPE; a closed peer is an IOException. Whatever a
// peer announces, memory grows only with the bytes that really arrive.
#include <com/sun/star/connection/XConnection.hpp>
#include <cppuhelper/implbase1.hxx>
#include <atomic>
#include <chrono>

class PipeConnection : public cppu::WeakImplHelper1<css::connection::XConnection> {
public:
    // The most the bridge may ask for in one read: it reads a block's
    // header, then the block, whose size the peer announces. The office's
    // blocks for our calls hold one message of a few hundred bytes; a
    // larger announcement is refused as a broken or hostile peer.
    static constexpr sal_Int32 LargestBlock = 1024 * 1024;

    PipeConnection(int socket, const rtl::OUString &description);
    ~PipeConnection() override;

    // Throws IOException for a count beyond LargestBlock.
    sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8> &data, sal_Int32 count) override;
    void SAL_CALL write(const css::uno::Sequence<sal_Int8> &data) override;
    void SAL_CALL flush() override;
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;

    // Ends both directions: reads and writes under way fail at once. The
    // socket stays open until the connection is destroyed.
    void Cut() noexcept;

    // When the last byte came from the peer; the connection's making
    // before any did. Safe from any thread.
    std::chrono::steady_clock::time_point LastHeard() const;

private:
    int FSocket;
    rtl::OUString FDescription;
    std::atomic<std::chrono::steady_clock::rep> FLastHeard;
};
