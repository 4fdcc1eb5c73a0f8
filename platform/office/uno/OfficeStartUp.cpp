/*
 * Launches an office on a named pipe and waits until it answers. StartOffice goes on only if no
 * office accepts on the pipe yet, then launches one and leaves the wait to AwaitLaunchedOffice.
 * That runs three closures under AwaitOffice: a worker that connects and shakes hands, a judge
 * that looks for signs of life, and a step that abandons the worker. They share the line and the
 * abandoned flag under one mutex. An exception during the wait ends the office's process group.
 */
#include "platform/office/uno/OfficeStartUp.h"
#include "platform/office/OfficeError.h"
#include "platform/office/uno/LaunchedProcess.h"
#include "platform/office/uno/OfficePipe.h"
#include "platform/office/uno/OfficeWait.h"
#include "platform/office/uno/OfficeProfile.h"
#include "platform/office/uno/OfficeStartJudge.h"
#include "platform/office/uno/UnoContext.h"
#include "platform/office/uno/UnoFailure.h"
#include "platform/office/uno/UnoStrings.h"
#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

QStringList OfficeArguments(const UnoOfficeSettings &settings)
{
    return QStringList{QStringLiteral("--accept=%1;urp;").arg(OfficePipeDescription(settings.PipeName)),
                       QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                       QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck")}
           + settings.ExtraArguments;
}

rtl::Reference<PipeConnection> OfficeConnection(int socket, const QString &pipeName)
{
    return new PipeConnection(socket, ToOUString(OfficePipeDescription(pipeName)));
}

namespace {

// Connects to the office just launched once it listens, and shakes hands.
void AwaitLaunchedOffice(const UnoOfficeSettings &settings, const LaunchedProcess &launcher,
                         const std::function<void(const rtl::Reference<PipeConnection> &)> &handshake)
{
    using Clock = std::chrono::steady_clock;
    // Shared by the worker that connects and the judge that may cut the line.
    std::mutex lineGuard;
    bool abandoned = false;
    rtl::Reference<PipeConnection> line;
    // Written by the worker and read only after AwaitOffice has joined it, so it needs no lock.
    std::optional<OfficeError> failure;
    const auto work = [&] {
        UnoClientContext(); // made while the office starts
        // When the launcher was first seen to have ended. That alone does not fail the start: with
        // a grace of 2 s, a launcher seen gone at 1 s leaves the tries going on until 3 s.
        std::optional<Clock::time_point> launcherGone;
        std::optional<int> socket;
        while (!socket) {
            try {
                socket = ConnectOfficePipe(settings.PipeName);
                break;
            } catch (const OfficeError &error) {
                // Any other OfficeError counts as not listening yet and leads to another try.
                if (error.Status == OfficeStatus::AccessDenied)
                    throw;
            }
            const Clock::time_point now = Clock::now();
            if (!launcherGone && launcher.Exited())
                launcherGone = now;
            if (launcherGone && now - *launcherGone >= settings.LauncherExitGrace) {
                failure = OfficeError{OfficeStatus::Failed,
                                      QStringLiteral("The office started as %1 ended without answering on pipe %2")
                                          .arg(settings.Program, settings.PipeName)};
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
            // The flag is checked and the line set under one lock, so an abandon comes either
            // before, and the socket is closed here, or after, and it finds a line to cut.
            const std::lock_guard lock(lineGuard);
            if (abandoned) {
                ::close(*socket);
                return;
            }
            line = OfficeConnection(*socket, settings.PipeName);
        }
        // Runs without the lock: a handshake that hangs would otherwise keep the judge and the
        // abandon step from reaching the line.
        GuardUno([&] { handshake(line); });
    };
    // Alive and working: its processes show life, or bytes come on its pipe.
    const Clock::time_point launched = Clock::now();
    Clock::time_point lastSign = launched;
    std::optional<ProcessGroupSample> lastSample;
    const auto working = [&] {
        const Clock::time_point now = Clock::now();
        // The first sample is only stored, as life shows in the difference between two. When there
        // is no sample, the last sign stays as it was.
        if (std::optional<ProcessGroupSample> sample = SampleProcessGroup(launcher.ProcessId())) {
            if (lastSample && ShowsLife(*lastSample, *sample))
                lastSign = now;
            lastSample = std::move(sample);
        }
        {
            const std::lock_guard lock(lineGuard);
            if (line.is())
                lastSign = std::max(lastSign, line->LastHeard());
        }
        // Both limits must hold. With a cap of 60 s and a silence limit of 10 s, an office last
        // heard at 25 s is given up at about 35 s, a busy one at about 60 s.
        return now - launched < settings.StartCap && now - lastSign < settings.StartSilenceLimit;
    };
    const auto abandon = [&] {
        const std::lock_guard lock(lineGuard);
        abandoned = true;
        if (line.is())
            line->Cut();
    };
    if (!AwaitOffice(work, working, abandon))
        throw OfficeError{OfficeStatus::TimedOut, QStringLiteral("The office started as %1 stopped working before it answered on pipe %2")
                                                      .arg(settings.Program, settings.PipeName)};
    if (failure)
        throw *failure;
}

} // namespace

void StartOffice(const UnoOfficeSettings &settings, pid_t &launcher,
                 const std::function<void(const rtl::Reference<PipeConnection> &)> &handshake)
{
    RefuseForeignPipe(settings.PipeName);
    if (OfficeAccepts(settings.PipeName))
        throw OfficeError{OfficeStatus::Failed,
                          QStringLiteral("An office accepts on pipe %1 but does not answer; no second one is started")
                              .arg(settings.PipeName)};
    QStringList arguments = OfficeArguments(settings);
    // Looks at the extra arguments too, so a profile named in the settings keeps the chosen one
    // out.
    if (!NameProfile(arguments))
        arguments += ProfileArguments(ProfilePlaces::FromEnvironment());
    const std::unique_ptr<LaunchedProcess> office = LaunchedProcess::Launch(settings.Program, arguments);
    // Set before the wait, so the caller has the process id even while the handshake runs or when
    // the start fails.
    launcher = office->ProcessId();
    try {
        AwaitLaunchedOffice(settings, *office, handshake);
    } catch (...) {
        office->EndGroup();
        throw;
    }
}
