#pragma once
// Answers every message box that opens while it lives: records its caption,
// text, icon and buttons, runs an optional hook while the box is still up,
// then presses its first button.
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

struct RecordedBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

class MessageBoxRecorder {
public:
    MessageBoxRecorder();

    std::vector<RecordedBox> boxes;
    // Runs while the box is open, e.g. to look at the window beneath it.
    std::function<void(const RecordedBox &)> whileOpen;

    QStringList Texts() const;

private:
    void Poll();
    QTimer FTimer;
};
