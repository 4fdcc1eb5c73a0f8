/*
 * Guards each office call with a connection check and passes it to the back end, turning an
 * OfficeError into an Exception with a readable message. Connect must succeed before SetVisible,
 * SetCaption or Documents. The shared token in FConnection marks the connected state, and each
 * document collection watches it through a weak pointer, so Disconnect invalidates them all at
 * once.
 */
#include "platform/office/WordApplication.h"
#include "platform/office/BusyCursor.h"

namespace {

[[noreturn]] void ThrowNotConnected()
{
    throw Exception(QStringLiteral("The office application is not connected"));
}

[[noreturn]] void Rethrow(const OfficeError &error)
{
    throw Exception(OfficeErrorMessage(error));
}

// Runs one office call, turning its failure into the layer's exception.
template <class Call>
auto Forward(Call call)
{
    const BusyCursor busy;
    try {
        return call();
    } catch (const OfficeError &error) {
        Rethrow(error);
    }
}

} // namespace

QString OfficeErrorMessage(const OfficeError &error)
{
    QString text = error.Description;
    // "File not found.\r\n" becomes "File not found"; a text of only blanks and stops becomes
    // empty and falls through to the status code.
    while (!text.isEmpty() && (text.back() <= QChar(u' ') || text.back() == QChar(u'.')))
        text.chop(1);
    if (!text.isEmpty())
        return text;
    // Zero-padded to eight hex digits: status 5 reads "OLE error 00000005".
    return QStringLiteral("OLE error %1").arg(error.Status, 8, 16, QChar(u'0'));
}

TWordDocuments::TWordDocuments(std::weak_ptr<const void> connection,
                               std::unique_ptr<WordDocumentsBackend> documents)
    : FConnection(std::move(connection)), FDocuments(std::move(documents))
{
}

void TWordDocuments::Open(const DocumentOpenArgs &Args)
{
    // A later Connect makes a new token, so a collection from an earlier connection stays
    // unusable.
    if (FConnection.expired())
        ThrowNotConnected();
    Forward([&] { FDocuments->Open(Args); });
}

TWordApplication::TWordApplication() : TWordApplication(CreateWordBackend()) {}

TWordApplication::TWordApplication(std::unique_ptr<WordBackend> backend)
    : FBackend(std::move(backend))
{
}

TWordApplication::~TWordApplication() { Disconnect(); }

void TWordApplication::SetAutoQuit(bool value)
{
    if (value)
        throw Exception(QStringLiteral("AutoQuit is not supported: the office is never asked to quit"));
}

void TWordApplication::SetAutoConnect(bool value)
{
    if (value)
        throw Exception(QStringLiteral("AutoConnect is not supported: the component connects when asked to"));
}

void TWordApplication::Connect()
{
    if (Connected())
        return;
    const BusyCursor busy;
    bool reached = false;
    try {
        Reach();
        reached = true;
        try {
            FBackend->Subscribe();
            FSubscribed = true;
        } catch (const OfficeError &) {
            // No event of the office is handled; a missing subscription costs nothing.
        }
        FBackend->QueryApplication();
    } catch (const OfficeError &error) {
        // Disconnect would return at once here, since FConnection is not set yet, so the reference
        // is dropped through Detach directly.
        if (reached)
            Detach();
        Rethrow(error);
    }
    // Set last, so Connected() stays false unless every required step succeeded. The number is
    // never read; only the pointer's lifetime matters.
    FConnection = std::make_shared<int>(0);
}

void TWordApplication::Reach()
{
    try {
        // Any failure to attach leads to a new office; only a failure of Start reaches Connect.
        FBackend->Attach();
    } catch (const OfficeError &) {
        FBackend->Start();
    }
}

void TWordApplication::Disconnect()
{
    if (!Connected())
        return;
    // Expires the collections before the back end lets go of its references.
    FConnection.reset();
    Detach();
}

void TWordApplication::Detach() noexcept
{
    const BusyCursor busy;
    if (FSubscribed) {
        try {
            FBackend->Unsubscribe();
        } catch (const OfficeError &) {
            // The office may already be gone; the reference is dropped anyway.
        }
        FSubscribed = false;
    }
    FBackend->Release();
}

void TWordApplication::RequireConnected() const
{
    if (!Connected())
        ThrowNotConnected();
}

void TWordApplication::SetVisible(bool Visible)
{
    RequireConnected();
    Forward([&] { FBackend->SetVisible(Visible); });
}

void TWordApplication::SetCaption(const QString &Caption)
{
    RequireConnected();
    Forward([&] { FBackend->SetCaption(Caption); });
}

TWordDocuments TWordApplication::Documents()
{
    RequireConnected();
    return TWordDocuments(FConnection, Forward([&] { return FBackend->Documents(); }));
}
