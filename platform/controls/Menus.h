#pragma once
// The menu bar of a form and its items. Captions have no access letters.
#include "platform/base/Object.h"
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TForm;

class TMenuItem : public TObject {
public:
    explicit TMenuItem(QString caption);
    ~TMenuItem() override;

    const QString &Caption() const { return FCaption; }
    TNotifyEvent OnClick;

    // Adds a drop-down item below this one; the item owns it.
    TMenuItem *Add(std::unique_ptr<TMenuItem> item);
    const std::vector<std::unique_ptr<TMenuItem>> &Items() const { return FItems; }

    // Chooses the item as the user would.
    void Click();

private:
    friend class TMainMenu;
    // Adds the item to a menu bar or a drop-down menu.
    template <class Container> void Build(Container *container);

    QString FCaption;
    std::vector<std::unique_ptr<TMenuItem>> FItems;
    QAction *FAction = nullptr;
};

class TMainMenu : public TObject {
public:
    TMainMenu();
    ~TMainMenu() override;

    TMenuItem *Add(std::unique_ptr<TMenuItem> item);
    const std::vector<std::unique_ptr<TMenuItem>> &Items() const { return FItems; }

    // The menu bar for a form's window, built from the items it holds now;
    // the window owns it.
    QMenuBar *CreateMenuBar(QWidget *window);

private:
    std::vector<std::unique_ptr<TMenuItem>> FItems;
};
