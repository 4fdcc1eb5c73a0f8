#include "platform/office/uno/UnoWordBackend.h"
#include "platform/office/uno/LaunchedProcess.h"
#include "platform/office/uno/OfficeBridge.h"
#include "platform/office/uno/OfficeDocumentUrl.h"
#include "platform/office/uno/OfficePipe.h"
#include "platform/office/uno/OfficeProfile.h"
#include "platform/office/uno/OfficeTurn.h"
#include "platform/office/uno/OfficeWait.h"
#include "platform/office/uno/PipeConnection.h"
#include "platform/office/uno/OfficeStartJudge.h"
#include "platform/office/uno/UnoContext.h"
#include "platform/office/uno/UnoFailure.h"
#include "platform/office/uno/UnoStrings.h"
#include <QFile>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/FrameSearchFlag.hpp>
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
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <algorithm>
#include <mutex>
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

// The frames the program opens carry this name, so a later connect finds
// them again among the user's own.
const rtl::OUString OwnFrameName("blocklab-theory");

} // namespace

struct UnoWordBackend::State {
    rtl::Reference<PipeConnection> Connection;
    uno::Reference<lang::XComponent> Bridge;
    uno::Reference<uno::XComponentContext> Context;
    uno::Reference<uno::XInterface> Office;
    uno::Reference<frame::XDesktop2> Desktop;
    uno::Reference<frame::XTerminateListener> Listener;
    // The frame the program opened and shows: the theory's, or an empty
    // window while the theory is not loaded. The settings act on it alone;
    // the user's own frames keep their titles and window states.
    uno::Reference<frame::XFrame> OwnFrame;
    std::optional<bool> Visible;
    std::optional<QString> Caption;
    std::shared_ptr<LaunchedProcess> Launcher;

    // Shows the remembered window state on a frame of ours.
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

    // Our frame from this connect or an earlier one, if the office has it.
    uno::Reference<frame::XFrame> FoundFrame()
    {
        if (!OwnFrame.is())
            OwnFrame = Desktop->findFrame(OwnFrameName, frame::FrameSearchFlag::CHILDREN);
        return OwnFrame;
    }

    // Our frame, made as an empty Writer window when there is none and it
    // is to be seen: an office shown is never an invisible one.
    uno::Reference<frame::XFrame> ShownFrame()
    {
        if (FoundFrame().is() || !Visible.value_or(false))
            return OwnFrame;
        Adopt(LoadIntoOwnFrame(rtl::OUString("private:factory/swriter"), {}));
        return OwnFrame;
    }

    // Loads into our frame, which the office itself finds by its name or
    // makes: programs that ask at the same moment end in the one frame.
    uno::Reference<frame::XFrame> LoadIntoOwnFrame(const rtl::OUString &url,
                                                   const uno::Sequence<beans::PropertyValue> &arguments) const
    {
        const uno::Reference<frame::XComponentLoader> loader(Desktop, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XModel> model(
            loader->loadComponentFromURL(url, OwnFrameName,
                                         frame::FrameSearchFlag::CHILDREN | frame::FrameSearchFlag::CREATE, arguments),
            uno::UNO_QUERY);
        try {
            if (model.is())
                return model->getCurrentController()->getFrame();
        } catch (const lang::DisposedException &) {
            // Another program's load has just replaced ours in the frame.
        }
        const uno::Reference<frame::XFrame> frame = Desktop->findFrame(OwnFrameName, frame::FrameSearchFlag::CHILDREN);
        if (!frame.is() || !frame->getController().is())
            throw uno::Exception(rtl::OUString("no document was loaded"), {});
        return frame;
    }

    // A window of ours the user has written in is left to the user: the
    // theory goes into a frame of its own.
    void LeaveWrittenFrameToTheUser()
    {
        if (FoundFrame().is() && !OwnFrameEmpty()) {
            OwnFrame->setName(rtl::OUString());
            OwnFrame.clear();
        }
    }

    void Adopt(const uno::Reference<frame::XFrame> &frame)
    {
        frame->setName(OwnFrameName);
        OwnFrame = frame;
    }

    // Our frame while it holds an empty window nobody has written in.
    bool OwnFrameEmpty() const
    {
        if (!OwnFrame.is())
            return false;
        const uno::Reference<frame::XController> controller = OwnFrame->getController();
        const uno::Reference<frame::XModel> model(controller.is() ? controller->getModel() : nullptr);
        if (!model.is())
            return true;
        const uno::Reference<util::XModifiable> modifiable(model, uno::UNO_QUERY);
        return model->getURL().isEmpty() && !(modifiable.is() && modifiable->isModified());
    }

    // The frame the document at the path is already loaded in, if any.
    uno::Reference<frame::XFrame> FrameHolding(const QByteArray &path) const
    {
        const uno::Reference<container::XEnumeration> components = Desktop->getComponents()->createEnumeration();
        while (components->hasMoreElements()) {
            const uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
            if (model.is() && OfficeLocalPath(Context, model->getURL()) == path)
                if (const uno::Reference<frame::XController> controller = model->getCurrentController(); controller.is())
                    return controller->getFrame();
        }
        return nullptr;
    }

    // Closes our frame if it holds an empty window; says whether it did.
    bool CloseOwnEmptyFrame() const
    {
        if (!OwnFrameEmpty())
            return false;
        try {
            uno::Reference<util::XCloseable>(OwnFrame, uno::UNO_QUERY_THROW)->close(true);
            return true;
        } catch (const util::CloseVetoException &) {
            return false;
        }
    }

    // After a failed load: no empty window is left under the theory's caption.
    void DropOwnEmptyFrame() const noexcept
    {
        try {
            CloseOwnEmptyFrame();
        } catch (const uno::Exception &) {
        }
    }

    // The theory's frame becomes ours; an empty window of ours that it did
    // not go into is closed, one the user wrote in is left to the user.
    void TheoryShownIn(const uno::Reference<frame::XFrame> &frame)
    {
        if (OwnFrame.is() && OwnFrame != frame && !CloseOwnEmptyFrame())
            OwnFrame->setName(rtl::OUString());
        Adopt(frame);
        Apply(frame);
    }

    void Release() noexcept
    {
        // Dropping references to a vanished office may throw inside the bridge.
        try {
            Listener.clear();
            OwnFrame.clear();
            Desktop.clear();
            Office.clear();
            Context.clear();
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
    // Silence counts from the question or from the office's last byte.
    const auto asked = std::chrono::steady_clock::now();
    const auto answering = [&] {
        return std::chrono::steady_clock::now() - std::max(asked, connection->LastHeard()) < FSettings.SilenceLimit;
    };
    if (!AwaitOffice([&] { Guard(work); }, answering, [&] { connection->Cut(); }))
        throw AnswerTimedOut(FSettings.SilenceLimit);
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
                // A theory already loaded is shown where it is; else it
                // goes into our empty window or a new one, never in place
                // of a document of the user's.
                const QByteArray localPath = QFile::encodeName(*path);
                uno::Reference<frame::XFrame> shown = FState.FrameHolding(localPath);
                if (!shown.is()) {
                    const std::optional<rtl::OUString> url = OfficeFileUrl(FState.Context, localPath);
                    if (!url)
                        throw uno::Exception(rtl::OUString("the office's character set cannot name the path"), {});
                    FState.LeaveWrittenFrameToTheUser();
                    shown = FState.LoadIntoOwnFrame(*url, uno::Sequence<beans::PropertyValue>(&readOnly, 1));
                }
                FState.TheoryShownIn(shown);
            } catch (const lang::DisposedException &) {
                throw LineLost();
            } catch (const uno::Exception &) {
                FState.DropOwnEmptyFrame();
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

namespace {

rtl::Reference<PipeConnection> OfficeConnection(int socket, const QString &pipeName)
{
    return new PipeConnection(socket, ToOUString(OfficePipeDescription(pipeName)));
}

} // namespace

void UnoWordBackend::Handshake()
{
    const OfficeBridge bridge = BridgeOver(FState->Connection);
    FState->Bridge.set(bridge.Bridge, uno::UNO_QUERY_THROW);
    FState->Context = bridge.Office;
    FState->Office = bridge.Office->getServiceManager()->createInstanceWithContext(
        rtl::OUString("com.sun.star.frame.Desktop"), bridge.Office);
}

void UnoWordBackend::TakeTurn()
{
    if (!FTurn) {
        FTurn = std::make_unique<OfficeTurn>(FSettings.PipeName);
        FTurn->Await(FSettings.StartCap);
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
        RefuseForeignPipe(FSettings.PipeName);
        TakeTurn();
        if (OfficeAccepts(FSettings.PipeName))
            throw OfficeError{OfficeStatus::Failed,
                              QStringLiteral("An office accepts on pipe %1 but does not answer; no second one is started")
                                  .arg(FSettings.PipeName)};
        QStringList arguments = OfficeArguments(FSettings);
        if (!NameProfile(arguments))
            arguments += ProfileArguments(ProfilePlaces::FromEnvironment());
        FState->Launcher = LaunchedProcess::Launch(FSettings.Program, arguments);
        try {
            AwaitLaunchedOffice();
        } catch (const OfficeError &) {
            FState->Release();
            FState->Launcher->EndGroup();
            throw;
        }
    } catch (const OfficeError &) {
        FTurn.reset(); // a failed start ends the press
        throw;
    }
}

void UnoWordBackend::AwaitLaunchedOffice()
{
    using Clock = std::chrono::steady_clock;
    const std::shared_ptr<LaunchedProcess> launcher = FState->Launcher;
    // Shared by the worker that connects and the judge that may cut the line.
    std::mutex lineGuard;
    bool abandoned = false;
    rtl::Reference<PipeConnection> line;
    std::optional<OfficeError> failure;
    const auto work = [&] {
        UnoClientContext(); // made while the office starts
        std::optional<Clock::time_point> launcherGone;
        std::optional<int> socket;
        while (!socket) {
            try {
                socket = ConnectOfficePipe(FSettings.PipeName);
                break;
            } catch (const OfficeError &error) {
                if (error.Status == OfficeStatus::AccessDenied)
                    throw;
            }
            const Clock::time_point now = Clock::now();
            if (!launcherGone && launcher->Exited())
                launcherGone = now;
            if (launcherGone && now - *launcherGone >= FSettings.LauncherExitGrace) {
                failure = OfficeError{OfficeStatus::Failed,
                                      QStringLiteral("The office started as %1 ended without answering on pipe %2")
                                          .arg(FSettings.Program, FSettings.PipeName)};
                return;
            }
            {
                const std::lock_guard lock(lineGuard);
                if (abandoned)
                    return; // reported by the judge
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        {
            const std::lock_guard lock(lineGuard);
            if (abandoned) {
                ::close(*socket);
                return;
            }
            line = FState->Connection = OfficeConnection(*socket, FSettings.PipeName);
        }
        Guard([&] { Handshake(); });
    };
    // Alive and working: its processes show life, or bytes come on its pipe.
    const Clock::time_point launched = Clock::now();
    Clock::time_point lastSign = launched;
    std::optional<ProcessGroupSample> lastSample;
    const auto working = [&] {
        const Clock::time_point now = Clock::now();
        if (std::optional<ProcessGroupSample> sample = SampleProcessGroup(launcher->ProcessId())) {
            if (lastSample && ShowsLife(*lastSample, *sample))
                lastSign = now;
            lastSample = std::move(sample);
        }
        {
            const std::lock_guard lock(lineGuard);
            if (line.is())
                lastSign = std::max(lastSign, line->LastHeard());
        }
        return now - launched < FSettings.StartCap && now - lastSign < FSettings.SilenceLimit;
    };
    const auto abandon = [&] {
        const std::lock_guard lock(lineGuard);
        abandoned = true;
        if (line.is())
            line->Cut();
    };
    if (!AwaitOffice(work, working, abandon))
        throw OfficeError{OfficeStatus::TimedOut, QStringLiteral("The office started as %1 stopped working before it answered on pipe %2")
                                                      .arg(FSettings.Program, FSettings.PipeName)};
    if (failure)
        throw *failure;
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
    Call([&] { FState->Apply(FState->FoundFrame()); });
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

void UnoWordBackend::Release() noexcept
{
    FState->Release();
    FTurn.reset();
}

pid_t UnoWordBackend::LauncherProcessId() const
{
    return FState->Launcher ? FState->Launcher->ProcessId() : 0;
}
