/*
 * Connects to a LibreOffice over a named pipe and passes the program's requests to it through UNO.
 * Attach or Start comes first and fills State; QueryApplication must follow before Documents,
 * because it sets the desktop that Documents checks. Later requests run through Call, which ends a
 * silent wait and turns UNO exceptions into OfficeError. A failed call also marks FFailedHere,
 * which Release reads to decide whether an office started here should be ended.
 */
#include "platform/office/uno/UnoWordBackend.h"
#include "platform/office/uno/OfficeBridge.h"
#include "platform/office/uno/OfficePipe.h"
#include "platform/office/uno/OfficeStartUp.h"
#include "platform/office/uno/OfficeTurn.h"
#include "platform/office/uno/OfficeWait.h"
#include "platform/office/uno/OwnFrames.h"
#include "platform/office/uno/PipeConnection.h"
#include "platform/office/uno/UnoFailure.h"
#include <QFile>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <algorithm>
#include <optional>
#include <rtl/ref.hxx>
#include <unistd.h>

using namespace css;

namespace {

// The program handles no event of the office; the subscription only
// mirrors what an automation client holds. It never vetoes termination.
class TerminateListener : public cppu::WeakImplHelper1<frame::XTerminateListener> {
public:
    void SAL_CALL queryTermination(const lang::EventObject &) override {}
    void SAL_CALL notifyTermination(const lang::EventObject &) override {}
    void SAL_CALL disposing(const lang::EventObject &) override {}
};

} // namespace

struct UnoWordBackend::State {
    rtl::Reference<PipeConnection> Connection;
    uno::Reference<lang::XComponent> Bridge;
    uno::Reference<uno::XInterface> Office;
    uno::Reference<frame::XTerminateListener> Listener;
    OwnFrames Frames;

    // The bridge is disposed after the references that run over it are dropped. The connection
    // that carries it goes last, outside the try, so it is let go even when an earlier step
    // throws.
    void Release() noexcept
    {
        // Dropping references to a vanished office may throw inside the bridge.
        try {
            Listener.clear();
            Frames.Clear();
            Office.clear();
            if (Bridge.is())
                Bridge->dispose();
            Bridge.clear();
        } catch (const uno::Exception &) {
        }
        Connection.clear();
    }
};

template <class Work>
void UnoWordBackend::Call(Work work)
{
    const rtl::Reference<PipeConnection> connection = FState->Connection;
    if (!connection.is())
        throw OfficeError{OfficeStatus::Failed, QStringLiteral("The office has not been reached")};
    // Silence counts from the question or from the office's last byte.
    const auto asked = std::chrono::steady_clock::now();
    // The later time counts: with the default limit of 15 s, a call asked at 0 s whose last byte
    // came at 10 s may go on until 25 s. A byte older than the question cannot make a new call
    // look silent at once.
    const auto answering = [&] {
        return std::chrono::steady_clock::now() - std::max(asked, connection->LastHeard()) < FSettings.CallSilenceLimit;
    };
    try {
        if (!AwaitOffice([&] { GuardUno(work); }, answering, [&] { connection->Cut(); }))
            throw AnswerTimedOut(FSettings.CallSilenceLimit);
    } catch (const OfficeError &) {
        // The timeout above is thrown inside this try, so it is marked too; a call without a
        // connection is not.
        FFailedHere = true;
        throw;
    }
}

namespace {

// A file the user cannot write opens read-only, as Word opens it, whatever
// ReadOnly asks: an office refuses to open it for editing.
bool OpenReadOnly(const QString &path, const OleVariant &readOnly)
{
    if (readOnly.IsOmitted())
        return access(QFile::encodeName(path).constData(), W_OK) != 0;
    const std::optional<bool> requested = readOnly.ToBool();
    if (!requested)
        throw OfficeError{OfficeStatus::TypeMismatch, QStringLiteral("ReadOnly is not a Boolean")};
    return *requested || access(QFile::encodeName(path).constData(), W_OK) != 0;
}

// Keeps a reference to the back end's frames and a caller bound to it, so it must not outlive the
// UnoWordBackend that made it.
class UnoDocuments : public WordDocumentsBackend {
public:
    using Caller = std::function<void(const std::function<void()> &)>;
    UnoDocuments(OwnFrames &frames, Caller call) : FFrames(frames), FCall(std::move(call)) {}

    void Open(const DocumentOpenArgs &args) override
    {
        const std::optional<QString> path = args[DocumentOpenParameter::FileName].ToString();
        if (!path)
            throw OfficeError{OfficeStatus::TypeMismatch, QStringLiteral("FileName is not a string")};
        const bool readOnly = OpenReadOnly(*path, args[DocumentOpenParameter::ReadOnly]);
        // The inner guard names the path in its error, and that OfficeError passes the outer guard
        // in Call unchanged. The arguments are checked before this, so a wrong type is not marked
        // as an office failure.
        FCall([&] {
            GuardUno([&] { FFrames.ShowDocument(*path, readOnly); }, [&] { return OpenFailed(*path); });
        });
    }

private:
    OwnFrames &FFrames;
    Caller FCall;
};

} // namespace

UnoWordBackend::UnoWordBackend(UnoOfficeSettings settings)
    : FSettings(std::move(settings)), FState(std::make_unique<State>())
{
}

UnoWordBackend::~UnoWordBackend() { Release(); }

void UnoWordBackend::Handshake()
{
    const OfficeBridge bridge = BridgeOver(FState->Connection);
    FState->Bridge.set(bridge.Bridge, uno::UNO_QUERY_THROW);
    FState->Frames.Context = bridge.Office;
    FState->Office = bridge.Office->getServiceManager()->createInstanceWithContext(
        rtl::OUString("com.sun.star.frame.Desktop"), bridge.Office);
}

void UnoWordBackend::TakeTurn()
{
    // A turn taken by an Attach that failed is still held here, so a Start after it does not wait
    // a second time.
    if (!FTurn) {
        FTurn = std::make_unique<OfficeTurn>(FSettings.PipeName);
        FTurn->Await(FSettings.TurnWaitLimit);
    }
}

void UnoWordBackend::Attach()
{
    FState->Release();
    TakeTurn();
    FState->Connection = OfficeConnection(ConnectOfficePipe(FSettings.PipeName), FSettings.PipeName);
    Call([&] { Handshake(); });
}

void UnoWordBackend::Start()
{
    FState->Release();
    try {
        TakeTurn();
        // Handshake is called directly here, so the silence limit in Call does not apply and a
        // failure does not set FFailedHere.
        StartOffice(FSettings, FLauncher, [&](const rtl::Reference<PipeConnection> &line) {
            FState->Connection = line;
            Handshake();
        });
        FStartedHere = true;
    } catch (...) {
        FState->Release();
        FTurn.reset(); // a failed start ends the press
        throw;
    }
}

void UnoWordBackend::Subscribe()
{
    Call([&] {
        const uno::Reference<frame::XDesktop> desktop(FState->Office, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XTerminateListener> listener(new TerminateListener);
        desktop->addTerminateListener(listener);
        // Kept only once the office has accepted it; Unsubscribe must pass this same reference to
        // remove it.
        FState->Listener = listener;
    });
}

void UnoWordBackend::QueryApplication()
{
    // UNO_QUERY leaves the reference null where UNO_QUERY_THROW would throw, so a missing
    // interface is reported as NoInterface and not as a failed call.
    Call([&] { FState->Frames.Desktop.set(FState->Office, uno::UNO_QUERY); });
    if (!FState->Frames.Desktop.is())
        throw OfficeError{OfficeStatus::NoInterface, QStringLiteral("The office offers no desktop")};
}

void UnoWordBackend::SetVisible(bool visible)
{
    FState->Frames.Visible = visible;
    Call([&] { FState->Frames.ApplyToShown(); });
}

void UnoWordBackend::SetCaption(const QString &caption)
{
    FState->Frames.Caption = caption;
    Call([&] { FState->Frames.ApplyToFound(); });
}

std::unique_ptr<WordDocumentsBackend> UnoWordBackend::Documents()
{
    if (!FState->Frames.Desktop.is())
        throw OfficeError{OfficeStatus::NoInterface, QStringLiteral("The office offers no desktop")};
    return std::make_unique<UnoDocuments>(FState->Frames, [this](const std::function<void()> &work) { Call(work); });
}

void UnoWordBackend::Unsubscribe()
{
    Call([&] {
        const uno::Reference<frame::XDesktop> desktop(FState->Office, uno::UNO_QUERY_THROW);
        desktop->removeTerminateListener(FState->Listener);
        FState->Listener.clear();
    });
}

void UnoWordBackend::EndUnseenOffice() noexcept
{
    // Both are needed: an office that was already running, or one started here with no failure
    // marked, is left alone.
    const bool unseenAfterFailure = FStartedHere && FFailedHere;
    FStartedHere = FFailedHere = false;
    if (!unseenAfterFailure)
        return;
    try {
        Call([&] {
            const uno::Reference<frame::XDesktop2> desktop(FState->Office, uno::UNO_QUERY_THROW);
            // An office that holds a document or even an empty frame stays; only one with neither
            // is terminated.
            if (!desktop->getComponents()->createEnumeration()->hasMoreElements()
                && !uno::Reference<container::XIndexAccess>(desktop->getFrames(), uno::UNO_QUERY_THROW)->getCount())
                desktop->terminate();
        });
    } catch (const OfficeError &) {
        // Gone or silent: nothing more can be asked of it.
    }
}

void UnoWordBackend::Release() noexcept
{
    // Comes first because it still needs the connection and the desktop. The turn is given up
    // last, after this program has let go of the office. A second Release finds FStartedHere false
    // and asks nothing of the office.
    EndUnseenOffice();
    FState->Release();
    FTurn.reset();
}
