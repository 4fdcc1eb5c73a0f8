#pragma once
// The office back end on Linux: LibreOffice through its UNO API, reached
// over a named pipe of our own. Every wait on the office has a limit and
// keeps our windows painted.
#include "WordBackend.h"
#include <QStringList>
#include <chrono>
#include <memory>
#include <sys/types.h>

struct UnoOfficeSettings {
    // The same name at every connect of one user, so a started office is
    // found again.
    QString PipeName;
    QString Program = QStringLiteral("soffice");
    // Added after our own flags, e.g. --headless or a private profile.
    QStringList ExtraArguments;
    // How long a started office may take to listen on the pipe ...
    std::chrono::milliseconds StartTimeout{20000};
    // ... and how long after its launcher has exited (it exits at once
    // when it hands the request to an office already running).
    std::chrono::milliseconds LauncherExitGrace{3000};
    // How long any one call may wait for the office's answer; loading the
    // document is the longest.
    std::chrono::milliseconds AnswerTimeout{15000};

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
    void Start() override;
    void Subscribe() override;
    void QueryApplication() override;
    // Both are remembered and applied to the office's current frame and
    // to the frame of every document Open loads. An office with no frame
    // gets an empty Writer window on SetVisible(true), so an office shown
    // is never an invisible one.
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
    // Runs UNO calls on the office within the answer limit; their failures
    // become OfficeError.
    template <class Work>
    void Call(Work work);
    // Sets up the bridge over a connected socket and takes the desktop.
    void Handshake(int socket);
    void WaitUntilListening();

    UnoOfficeSettings FSettings;
    std::unique_ptr<State> FState;
};
