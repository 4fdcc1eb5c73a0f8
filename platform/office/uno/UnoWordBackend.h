#pragma once
// The office back end on Linux: LibreOffice through its UNO API, reached
// over a named pipe of our own. Every wait on the office ends when the
// office falls silent, and keeps our windows painted.
#include "platform/office/WordBackend.h"
#include "platform/office/uno/UnoOfficeSettings.h"
#include <memory>
#include <sys/types.h>

class OfficeTurn;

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
    pid_t LauncherProcessId() const { return FLauncher; }

private:
    // The references to the office, defined beside the implementation.
    struct State;

    // Runs UNO calls on the office until it falls silent; their failures
    // become OfficeError.
    template <class Work>
    void Call(Work work);
    // Sets up the bridge over the connection and takes the desktop.
    void Handshake();
    // Waits for this press's turn among the user's programs, once.
    void TakeTurn();
    // Ends the office this press started if a call failed and it shows
    // nothing: one whose word processor is missing, say, would run on
    // unseen, and the student could neither use it nor end it.
    void EndUnseenOffice() noexcept;

    UnoOfficeSettings FSettings;
    std::unique_ptr<State> FState;
    pid_t FLauncher = 0;
    bool FStartedHere = false;
    bool FFailedHere = false;
    // Held from the first reach for the office to its release.
    std::unique_ptr<OfficeTurn> FTurn;
};
