#include "UnoWordBackend.h"
#include "FileUrl.h"
#include "LaunchedProcess.h"
#include "UnoContext.h"
#include "UnoStrings.h"
#include <QCursor>
#include <QGuiApplication>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <cppuhelper/implbase1.hxx>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace css;

namespace {

constexpr std::uint32_t E_FAIL_STATUS = 0x80004005;
constexpr std::uint32_t E_NOINTERFACE_STATUS = 0x80004002;
constexpr std::uint32_t DISP_E_TYPEMISMATCH_STATUS = 0x80020005;

[[noreturn]] void Fail(const uno::Exception &e)
{
    throw OfficeError{E_FAIL_STATUS, ToQString(e.Message)};
}

// Runs UNO calls, turning their failures into the back end's error.
template <class Call>
auto Guard(Call call)
{
    try {
        return call();
    } catch (const uno::Exception &e) {
        Fail(e);
    }
}

// The wait cursor while a starting office is awaited, restored on every path.
class WaitCursor {
public:
    WaitCursor() : FShown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    {
        if (FShown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (FShown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool FShown;
};

// The program handles no event of the office; the subscription only
// mirrors what an automation client holds. It never vetoes termination.
class TerminateListener : public cppu::WeakImplHelper1<frame::XTerminateListener> {
public:
    void SAL_CALL queryTermination(const lang::EventObject &) override {}
    void SAL_CALL notifyTermination(const lang::EventObject &) override {}
    void SAL_CALL disposing(const lang::EventObject &) override {}
};

uno::Reference<uno::XInterface> ResolveDesktop(const QString &pipeName)
{
    const uno::Reference<uno::XComponentContext> local = UnoClientContext();
    const uno::Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
    const uno::Reference<uno::XComponentContext> remote(
        resolver->resolve(ToOUString(
            QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName))),
        uno::UNO_QUERY_THROW);
    return remote->getServiceManager()->createInstanceWithContext(
        rtl::OUString("com.sun.star.frame.Desktop"), remote);
}

} // namespace

struct UnoWordBackend::State {
    uno::Reference<uno::XInterface> Office;
    uno::Reference<frame::XDesktop2> Desktop;
    uno::Reference<frame::XTerminateListener> Listener;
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

    void ApplyToCurrentFrame() const
    {
        if (Desktop.is())
            Guard([&] { Apply(Desktop->getCurrentFrame()); });
    }
};

namespace {

class UnoDocuments : public WordDocumentsBackend {
public:
    explicit UnoDocuments(const UnoWordBackend::State &state)
        : FState(state)
    {
    }

    void Open(const DocumentOpenArgs &args) override
    {
        const std::optional<QString> path = args[DocumentOpenParameter::FileName].ToString();
        if (!path)
            throw OfficeError{DISP_E_TYPEMISMATCH_STATUS, QStringLiteral("FileName is not a string")};
        uno::Sequence<beans::PropertyValue> properties;
        if (!args[DocumentOpenParameter::ReadOnly].IsOmitted()) {
            const std::optional<bool> readOnly = args[DocumentOpenParameter::ReadOnly].ToBool();
            if (!readOnly)
                throw OfficeError{DISP_E_TYPEMISMATCH_STATUS, QStringLiteral("ReadOnly is not a Boolean")};
            const beans::PropertyValue property(rtl::OUString("ReadOnly"), -1, uno::Any(*readOnly),
                                                beans::PropertyState_DIRECT_VALUE);
            properties = uno::Sequence<beans::PropertyValue>(&property, 1);
        }
        Guard([&] {
            const uno::Reference<frame::XComponentLoader> loader(FState.Desktop, uno::UNO_QUERY_THROW);
            const uno::Reference<lang::XComponent> document = loader->loadComponentFromURL(
                ToOUString(FileUrl(*path)), rtl::OUString("_default"), 0, properties);
            const uno::Reference<frame::XModel> model(document, uno::UNO_QUERY);
            if (!model.is())
                throw OfficeError{E_FAIL_STATUS, QStringLiteral("The office could not open %1").arg(*path)};
            FState.Apply(model->getCurrentController()->getFrame());
        });
    }

private:
    const UnoWordBackend::State &FState;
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
    return QStringList{QStringLiteral("--accept=pipe,name=%1;urp;").arg(settings.PipeName),
                       QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                       QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck")}
           + settings.ExtraArguments;
}

UnoWordBackend::UnoWordBackend(UnoOfficeSettings settings)
    : FSettings(std::move(settings)), FState(std::make_unique<State>())
{
}

UnoWordBackend::~UnoWordBackend() { Release(); }

void UnoWordBackend::Attach()
{
    FState->Office = Guard([&] { return ResolveDesktop(FSettings.PipeName); });
}

void UnoWordBackend::Start()
{
    WaitCursor wait;
    FState->Launcher = LaunchedProcess::Launch(FSettings.Program, OfficeArguments(FSettings));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + FSettings.StartTimeout;
    std::optional<Clock::time_point> launcherGone;
    for (;;) {
        try {
            Attach();
            return;
        } catch (const OfficeError &) {
            // Not listening yet.
        }
        const Clock::time_point now = Clock::now();
        if (!launcherGone && FState->Launcher->Exited())
            launcherGone = now;
        if (now >= deadline || (launcherGone && now - *launcherGone >= FSettings.LauncherExitGrace))
            throw OfficeError{E_FAIL_STATUS,
                              QStringLiteral("The office started as %1 did not answer on pipe %2")
                                  .arg(FSettings.Program, FSettings.PipeName)};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void UnoWordBackend::Subscribe()
{
    Guard([&] {
        const uno::Reference<frame::XDesktop> desktop(FState->Office, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XTerminateListener> listener(new TerminateListener);
        desktop->addTerminateListener(listener);
        FState->Listener = listener;
    });
}

void UnoWordBackend::QueryApplication()
{
    FState->Desktop.set(FState->Office, uno::UNO_QUERY);
    if (!FState->Desktop.is())
        throw OfficeError{E_NOINTERFACE_STATUS, QStringLiteral("The office offers no desktop")};
}

void UnoWordBackend::SetVisible(bool visible)
{
    FState->Visible = visible;
    FState->ApplyToCurrentFrame();
}

void UnoWordBackend::SetCaption(const QString &caption)
{
    FState->Caption = caption;
    FState->ApplyToCurrentFrame();
}

std::unique_ptr<WordDocumentsBackend> UnoWordBackend::Documents()
{
    if (!FState->Desktop.is())
        throw OfficeError{E_NOINTERFACE_STATUS, QStringLiteral("The office offers no desktop")};
    return std::make_unique<UnoDocuments>(*FState);
}

void UnoWordBackend::Unsubscribe()
{
    Guard([&] {
        const uno::Reference<frame::XDesktop> desktop(FState->Office, uno::UNO_QUERY_THROW);
        desktop->removeTerminateListener(FState->Listener);
        FState->Listener.clear();
    });
}

void UnoWordBackend::Release() noexcept
{
    // Dropping references to a vanished office may throw inside the bridge.
    try {
        FState->Listener.clear();
        FState->Desktop.clear();
        FState->Office.clear();
    } catch (const uno::Exception &) {
    }
    FState->Visible.reset();
    FState->Caption.reset();
}

pid_t UnoWordBackend::LauncherProcessId() const
{
    return FState->Launcher ? FState->Launcher->ProcessId() : 0;
}
