#pragma once
// Starts an office program detached from us: its own session, standard
// streams on /dev/null, none of our descriptors. A thread of its own waits
// for the launcher, so it never lingers as a zombie.
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <sys/types.h>

class LaunchedProcess {
public:
    // Throws OfficeError when the program cannot be run at all.
    static std::shared_ptr<LaunchedProcess> Launch(const QString &program,
                                                   const QStringList &arguments);
    // The launcher; it leads the process group the office runs in.
    pid_t ProcessId() const { return FPid; }
    bool Exited() const { return FExited.load(); }
    // Ends every process of the launcher's group: asked first, killed if
    // still there a few seconds later. Returns at once.
    void EndGroup() const noexcept;

    explicit LaunchedProcess(pid_t pid) : FPid(pid) {}

private:
    pid_t FPid;
    std::atomic<bool> FExited = false;
};
