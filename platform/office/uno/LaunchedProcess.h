#pragma once
// Starts an office program detached from us: its own session, standard
// streams on /dev/null, none of our descriptors. The launcher leads the
// process group the office runs in, and is left unreaped until its owner
// lets it go and no EndGroup is at work: a process's number is not given
// to another while it is unreaped, so the group we signal is certainly
// ours. A thread of its own reaps it then, so it never lingers longer.
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/types.h>

class LaunchedProcess {
public:
    // Throws OfficeError when the program cannot be run at all.
    static std::unique_ptr<LaunchedProcess> Launch(const QString &program, const QStringList &arguments);
    // Lets the launcher be reaped once it has exited and the group is ended.
    ~LaunchedProcess();
    LaunchedProcess(const LaunchedProcess &) = delete;
    LaunchedProcess &operator=(const LaunchedProcess &) = delete;

    pid_t ProcessId() const;
    bool Exited() const;
    // Ends every process of the launcher's group: asked first, killed if
    // still there a few seconds later. Returns at once.
    void EndGroup() const noexcept;

private:
    // What the reaping thread shares with the owner and EndGroup.
    struct Leader;

    explicit LaunchedProcess(std::shared_ptr<Leader> leader) : FLeader(std::move(leader)) {}

    std::shared_ptr<Leader> FLeader;
};
