#pragma once
// The byte stream the UNO bridge speaks over: a connected socket of ours,
// so we choose what we connect to and can cut the line from any thread.
// Writes never raise SIGPIPE; a closed peer is an IOException.
#include <com/sun/star/connection/XConnection.hpp>
#include <cppuhelper/implbase1.hxx>

class PipeConnection : public cppu::WeakImplHelper1<css::connection::XConnection> {
public:
    PipeConnection(int socket, const rtl::OUString &description);
    ~PipeConnection() override;

    sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8> &data, sal_Int32 count) override;
    void SAL_CALL write(const css::uno::Sequence<sal_Int8> &data) override;
    void SAL_CALL flush() override;
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;

    // Ends both directions: reads and writes under way fail at once. The
    // socket stays open until the connection is destroyed.
    void Cut() noexcept;

private:
    int FSocket;
    rtl::OUString FDescription;
};
