#pragma once
// The office back end on Linux: LibreOffice through its UNO API, reached
// over a named pipe of our own. Every wait on the office ends when the
// office falls silent, and keeps our windows painted.
#include "platform/office/WordBackend.h"
#include <QStringList>
#include <chrono>
#include <memory>
#include <sys/types.h>

class OfficeTurn;

struct UnoOfficeSettings {
    // The same name at every connect of one user, so a started office is
    // found again.
    QString PipeName;
    QString Program = QStringLiteral("soffice");
    // Added after our own flags, e.g. --headless or a private profile;
    // without a profile of theirs the office gets one it can write.
    QStringList ExtraArguments;
    // How long we wait without a sign of life from the office: a call
    // fails after this long without a byte from it (loading the document
    // is the longest call); the start of an office we launched, after
    // this long in which it showed no life (no CPU time, no thread waiting
    // on a disk) and sent no byte ...
    std::chrono::milliseconds SilenceLimit{15000};
    // ... and however busy it is, the start ends after this long ...
    std::chrono::milliseconds StartCap{120000};
    // ... or this long after its launcher has exited (it exits at once
    // when it hands the request to an office already running).
    std::chrono::milliseconds LauncherExitGrace{3000};

    // "blocklab-<uid>" and the soffice on the PATH.
    static UnoOfficeSettings Defaults();
};

// The flags soffice is started with, ours then the extra ones.
QStringList OfficeArguments(const UnoOfficeSettings &settings);

class UnoWordBackend : public WordBackend {
public:
    explicit UnoWordBackend(UnoOfficeSettings settings = UnoOfficeSettings::Defaults());
    ~UnoWordBackend() override;

    void Attach() override;
    // Starts no second office while one accepts on the pipe, answering or
    // not: it could not take the pipe, and a stopped one would hold it.
    void Start() override;
    void Subscribe() override;
    void QueryApplication() override;
    // Both are remembered and applied to the frames the program opens
    // alone: the theory's, found again at a later connect, or else an
    // empty Writer window that SetVisible(true) opens and Open loads the
    // theory into. The user's own frames keep their titles and states.
    void SetVisible(bool visible) override;
    void SetCaption(const QString &caption) override;
    std::unique_ptr<WordDocumentsBackend> Documents() override;
    void Unsubscribe() override;
    void Release() noexcept override;

    // The launcher of the office Start ran, 0 if none; it leads the
    // office's process group. An office Start gave up on is ended.
    pid_t LauncherProcessId() const;

    // The references and remembered settings, shared with the documents
    // object; defined beside the implementation.
    struct State;

private:
    // Runs UNO calls on the office until it falls silent; their failures
    // become OfficeError.
    template <class Work>
    void Call(Work work);
    // Sets up the bridge over the connection and takes the desktop.
    void Handshake();
    // Connects to the office just launched once it listens, and shakes hands.
    void AwaitLaunchedOffice();
    // Waits for this press's turn among the user's programs, once.
    void TakeTurn();

    UnoOfficeSettings FSettings;
    std::unique_ptr<State> FState;
    // Held from the first reach for the office to its release.
    std::unique_ptr<OfficeTurn> FTurn;
};
