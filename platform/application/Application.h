#pragma once
// The application object: title, icon, the forms it owns, the main form, the
// message loop and the default error report.
#include "platform/application/ApplicationForm.h"
#include "platform/base/Object.h"
#include <QIcon>
#include <QString>
#include <memory>
#include <vector>

// The title of a program whose executable is at path: the file name without
// its folder, cut at its first full stop, the first character as it stands and
// the rest in lower case.
QString TitleFromExecutable(const QString &path);

// The default error report appends a full stop to a message whose last
// character comes after the full stop in code order.
QString ErrorReportText(const QString &message);

class TApplication : public TObject {
public:
    // Needs a QApplication; gives it the classic look and the font mapping.
    TApplication();
    ~TApplication() override;

    void Initialize() {}

    // The first form created becomes the main form; all are owned here.
    template <class Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AddForm(std::move(form));
    }

    // Shows the main form and runs the message loop until it closes.
    void Run();
    void Terminate();

    TApplicationForm *MainForm() const { return FMainForm; }
    const QString &Title() const { return FTitle; }
    void SetIcon(const QIcon &icon);

    // The default error report: stop icon, the title as caption, one OK.
    void ShowException(const QString &message);

private:
    void AddForm(std::unique_ptr<TApplicationForm> form);

    QString FTitle;
    std::vector<std::unique_ptr<TApplicationForm>> FForms;
    TApplicationForm *FMainForm = nullptr;
};

extern TApplication *Application;
