#pragma once
// The Word automation component: connects to the office on demand, passes
// the viewer's calls on to it and lets go again, never quitting it.
#include "platform/base/Exception.h"
#include "platform/office/OleVariant.h"
#include "platform/office/WordBackend.h"
#include <QString>
#include <memory>

// How the component reaches the office. The program knows one way.
enum TConnectKind {
    ckRunningOrNew, // the running office, else a new one
};

class TWordApplication;

// Application.Documents, valid while the component stays connected.
class TWordDocuments {
public:
    // Documents.Open; the document it opens is released before it returns.
    void Open(const DocumentOpenArgs &Args);

private:
    friend class TWordApplication;
    TWordDocuments(std::weak_ptr<const void> connection,
                   std::unique_ptr<WordDocumentsBackend> documents);

    std::weak_ptr<const void> FConnection;
    std::unique_ptr<WordDocumentsBackend> FDocuments;
};

class TWordApplication {
public:
    TWordApplication();
    explicit TWordApplication(std::unique_ptr<WordBackend> backend);
    ~TWordApplication();
    TWordApplication(const TWordApplication &) = delete;
    TWordApplication &operator=(const TWordApplication &) = delete;

    // The component connects only when asked to, so only False is accepted.
    bool AutoConnect() const { return false; }
    void SetAutoConnect(bool value);
    TConnectKind ConnectKind() const { return ckRunningOrNew; }
    void SetConnectKind(TConnectKind) {}
    // The back ends have no way to quit the office, so only False is accepted.
    bool AutoQuit() const { return false; }
    void SetAutoQuit(bool value);

    // Nothing when connected; otherwise reaches the office as ConnectKind
    // says. Throws Exception worded after the office's failure.
    void Connect();
    // Drops the subscription and the reference; nothing when not connected.
    void Disconnect();
    bool Connected() const { return FConnection != nullptr; }

    void SetVisible(bool Visible);
    void SetCaption(const QString &Caption);
    TWordDocuments Documents();

private:
    void RequireConnected() const;
    void Reach();
    void Detach() noexcept;

    std::unique_ptr<WordBackend> FBackend;
    bool FSubscribed = false;
    // Alive exactly while connected; TWordDocuments watches it.
    std::shared_ptr<const void> FConnection;
};

// The message of a failed office call: the description without trailing
// blanks, control characters and full stops, or "OLE error %.8x".
QString OfficeErrorMessage(const OfficeError &error);
