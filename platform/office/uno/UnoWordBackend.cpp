#include "UnoWordBackend.h"
#include "FileUrl.h"
#include "LaunchedProcess.h"
#include "OfficeBridge.h"
#include "OfficePipe.h"
#include "OfficeWait.h"
#include "PipeConnection.h"
#include "UnoContext.h"
#include "UnoFailure.h"
#include "UnoStrings.h"
#include <QFile>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <atomic>
#include <optional>
#include <rtl/ref.hxx>
#include <thread>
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

// Runs UNO calls, turning their failures into the back end's error.
template <class Call>
auto Guard(Call call)
{
    try {
        return call();
    } catch (const lang::DisposedException &) {
        throw LineLost();
    } catch (const uno::Exception &) {
        throw CallFailed();
    }
}

} // namespace

struct UnoWordBackend::State {
    rtl::Reference<PipeConnection> Connection;
    uno::Reference<lang::XComponent> Bridge;
    uno::Reference<uno::XInterface> Office;
    uno::Reference<frame::XDesktop2> Desktop;
    uno::Reference<frame::XTerminateListener> Listener;
    // The empty window SetVisible opened, which Open loads the document into.
    uno::Reference<frame::XFrame> EmptyFrame;
    std::optional<bool> Visible;
    std::optional<QString> Caption;
    std::shared_ptr<LaunchedProcess> Launcher;

    // Shows the remembered window state on a frame of the office.
    void Apply(const uno::Reference<frame::XFrame> &frame) const
    {
        if (!frame.is())
            return;
        if (Caption)
            uno::Reference<frame::XTitle>(frame, uno::UNO_QUERY_THROW)->setTitle(ToOUString(*Caption));
        if (Visible) {
            const uno::Reference<awt::XWindow> window = frame->getContainerWindow();
            window->setVisible(*Visible);
            if (*Visible)
                uno::Reference<awt::XTopWindow>(window, uno::UNO_QUERY_THROW)->toFront();
        }
    }

    uno::Reference<frame::XFrame> CurrentFrame() const
    {
        return EmptyFrame.is() ? EmptyFrame : Desktop->getCurrentFrame();
    }

    // The frame the settings act on; an office with none gets an empty
    // Writer window when it is to be seen.
    uno::Reference<frame::XFrame> ShownFrame()
    {
        uno::Reference<frame::XFrame> frame = CurrentFrame();
        if (frame.is() || !Visible.value_or(false))
            return frame;
        const uno::Reference<frame::XComponentLoader> loader(Desktop, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XModel> model(
            loader->loadComponentFromURL(rtl::OUString("private:factory/swriter"), rtl::OUString("_blank"), 0, {}),
            uno::UNO_QUERY_THROW);
        EmptyFrame = model->getCurrentController()->getFrame();
        return EmptyFrame;
    }

    void Release() noexcept
    {
        // Dropping references to a vanished office may throw inside the bridge.
        try {
            Listener.clear();
            EmptyFrame.clear();
            Desktop.clear();
            Office.clear();
            if (Bridge.is())
                Bridge->dispose();
            Bridge.clear();
        } catch (const uno::Exception &) {
        }
        Connection.clear();
        Visible.reset();
        Caption.reset();
    }
};

template <class Work>
void UnoWordBackend::Call(Work work)
{
    const rtl::Reference<PipeConnection> connection = FState->Connection;
    if (!connection.is())
        throw OfficeError{OfficeStatus::Failed, QStringLiteral("The office has not been reached")};
    if (!AwaitOffice([&] { Guard(work); }, FSettings.AnswerTimeout, [&] { connection->Cut(); }))
        throw AnswerTimedOut(FSettings.AnswerTimeout);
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

class UnoDocuments : public WordDocumentsBackend {
public:
    using Caller = std::function<void(const std::function<void()> &)>;
    UnoDocuments(UnoWordBackend::State &state, Caller call) : FState(state), FCall(std::move(call)) {}

    void Open(const DocumentOpenArgs &args) override
    {
        const std::optional<QString> path = args[DocumentOpenParameter::FileName].ToString();
        if (!path)
            throw OfficeError{OfficeStatus::TypeMismatch, QStringLiteral("FileName is not a string")};
        const beans::PropertyValue readOnly(rtl::OUString("ReadOnly"), -1,
                                            uno::Any(OpenReadOnly(*path, args[DocumentOpenParameter::ReadOnly])),
                                            beans::PropertyState_DIRECT_VALUE);
        FCall([&] {
            try {
                // Into the empty window shown for the office, else where
                // the office puts documents.
                const uno::Reference<frame::XComponentLoader> loader =
                    FState.EmptyFrame.is()
                        ? uno::Reference<frame::XComponentLoader>(FState.EmptyFrame, uno::UNO_QUERY_THROW)
                        : uno::Reference<frame::XComponentLoader>(FState.Desktop, uno::UNO_QUERY_THROW);
                const uno::Reference<frame::XModel> model(
                    loader->loadComponentFromURL(ToOUString(FileUrl(QFile::encodeName(*path))),
                                                 rtl::OUString::createFromAscii(FState.EmptyFrame.is() ? "_self" : "_default"), 0,
                                                 uno::Sequence<beans::PropertyValue>(&readOnly, 1)),
                    uno::UNO_QUERY);
                if (!model.is())
                    throw uno::Exception(rtl::OUString("no document was loaded"), {});
                FState.EmptyFrame.clear();
                FState.Apply(model->getCurrentController()->getFrame());
            } catch (const lang::DisposedException &) {
                throw LineLost();
            } catch (const uno::Exception &) {
                throw OpenFailed(*path);
            }
        });
    }

private:
    UnoWordBackend::State &FState;
    Caller FCall;
};

} // namespace

UnoOfficeSettings UnoOfficeSettings::Defaults()
{
    UnoOfficeSettings settings;
    settings.PipeName = QStringLiteral("blocklab-%1").arg(getuid());
    return settings;
}

QStringList OfficeArguments(const UnoOfficeSettings &settings)
{
    return QStringList{QStringLiteral("--accept=%1;urp;").arg(OfficePipeDescription(settings.PipeName)),
                       QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                       QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck")}
           + settings.ExtraArguments;
}

UnoWordBackend::UnoWordBackend(UnoOfficeSettings settings)
    : FSettings(std::move(settings)), FState(std::make_unique<State>())
{
}

UnoWordBackend::~UnoWordBackend() { Release(); }

void UnoWordBackend::Handshake(int socket)
{
    FState->Connection = new PipeConnection(
        socket, ToOUString(OfficePipeDescription(FSettings.PipeName)));
    Call([&] {
        const OfficeBridge bridge = BridgeOver(FState->Connection);
        FState->Bridge.set(bridge.Bridge, uno::UNO_QUERY_THROW);
        FState->Office = bridge.Office->getServiceManager()->createInstanceWithContext(
            rtl::OUString("com.sun.star.frame.Desktop"), bridge.Office);
    });
}

void UnoWordBackend::Attach()
{
    FState->Release();
    Handshake(ConnectOfficePipe(FSettings.PipeName));
}

void UnoWordBackend::Start()
{
    FState->Release();
    RefuseForeignPipe(FSettings.PipeName);
    FState->Launcher = LaunchedProcess::Launch(FSettings.Program, OfficeArguments(FSettings));
    try {
        WaitUntilListening();
    } catch (const OfficeError &) {
        FState->Release();
        FState->Launcher->EndGroup();
        throw;
    }
}

void UnoWordBackend::WaitUntilListening()
{
    using Clock = std::chrono::steady_clock;
    const std::shared_ptr<LaunchedProcess> launcher = FState->Launcher;
    std::atomic<bool> abandoned = false;
    std::optional<int> socket;
    std::optional<OfficeError> failure;
    const bool inTime = AwaitOffice(
        [&] {
            UnoClientContext(); // made while the office starts
            std::optional<Clock::time_point> launcherGone;
            while (!abandoned) {
                try {
                    socket = ConnectOfficePipe(FSettings.PipeName);
                    return;
                } catch (const OfficeError &error) {
                    if (error.Status == OfficeStatus::AccessDenied)
                        throw;
                }
                const Clock::time_point now = Clock::now();
                if (!launcherGone && launcher->Exited())
                    launcherGone = now;
                if (launcherGone && now - *launcherGone >= FSettings.LauncherExitGrace)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (abandoned)
                return; // the limit passed: reported as such
            failure = OfficeError{OfficeStatus::Failed,
                                  QStringLiteral("The office started as %1 did not answer on pipe %2")
                                      .arg(FSettings.Program, FSettings.PipeName)};
        },
        FSettings.StartTimeout, [&] { abandoned = true; });
    if (!inTime) {
        if (socket) // connected just as the limit passed
            ::close(*socket);
        throw OfficeError{OfficeStatus::TimedOut, QStringLiteral("The office started as %1 did not listen on pipe %2 in time")
                                                      .arg(FSettings.Program, FSettings.PipeName)};
    }
    if (failure)
        throw *failure;
    Handshake(*socket);
}

void UnoWordBackend::Subscribe()
{
    Call([&] {
        const uno::Reference<frame::XDesktop> desktop(FState->Office, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XTerminateListener> listener(new TerminateListener);
        desktop->addTerminateListener(listener);
        FState->Listener = listener;
    });
}

void UnoWordBackend::QueryApplication()
{
    Call([&] { FState->Desktop.set(FState->Office, uno::UNO_QUERY); });
    if (!FState->Desktop.is())
        throw OfficeError{OfficeStatus::NoInterface, QStringLiteral("The office offers no desktop")};
}

void UnoWordBackend::SetVisible(bool visible)
{
    FState->Visible = visible;
    Call([&] { FState->Apply(FState->ShownFrame()); });
}

void UnoWordBackend::SetCaption(const QString &caption)
{
    FState->Caption = caption;
    Call([&] { FState->Apply(FState->CurrentFrame()); });
}

std::unique_ptr<WordDocumentsBackend> UnoWordBackend::Documents()
{
    if (!FState->Desktop.is())
        throw OfficeError{OfficeStatus::NoInterface, QStringLiteral("The office offers no desktop")};
    return std::make_unique<UnoDocuments>(*FState, [this](const std::function<void()> &work) { Call(work); });
}

void UnoWordBackend::Unsubscribe()
{
    Call([&] {
        const uno::Reference<frame::XDesktop> desktop(FState->Office, uno::UNO_QUERY_THROW);
        desktop->removeTerminateListener(FState->Listener);
        FState->Listener.clear();
    });
}

void UnoWordBackend::Release() noexcept { FState->Release(); }

pid_t UnoWordBackend::LauncherProcessId() const
{
    return FState->Launcher ? FState->Launcher->ProcessId() : 0;
}
