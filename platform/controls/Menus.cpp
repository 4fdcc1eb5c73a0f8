/*
 * Holds a tree of menu items and builds Qt menus from it, recursing through submenus. Once built,
 * an item's Click triggers its action, whose signal leads to OnClick; before that, Click
 * dispatches OnClick directly.
 */
#include "platform/controls/Menus.h"
#include "platform/application/Dispatch.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(QString caption) : FCaption(std::move(caption)) {}

TMenuItem::~TMenuItem() = default;

TMenuItem *TMenuItem::Add(std::unique_ptr<TMenuItem> item)
{
    FItems.push_back(std::move(item));
    // The item stays at its address as the list grows, since only the owning pointers move.
    return FItems.back().get();
}

void TMenuItem::Click()
{
    if (FAction)
        FAction->trigger();
    else
        DispatchEvent(OnClick, this);
}

template <class Container> void TMenuItem::Build(Container *container)
{
    if (FItems.empty()) {
        FAction = container->addAction(FCaption);
    } else {
        QMenu *menu = container->addMenu(FCaption);
        FAction = menu->menuAction();
        for (auto &item : FItems)
            item->Build(menu);
    }
    // The container is the connection's context, so deleting it also ends the connection.
    QObject::connect(FAction, &QAction::triggered, container, [this] { DispatchEvent(OnClick, this); });
}

TMainMenu::TMainMenu() = default;
TMainMenu::~TMainMenu() = default;

TMenuItem *TMainMenu::Add(std::unique_ptr<TMenuItem> item)
{
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

QMenuBar *TMainMenu::CreateMenuBar(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    for (auto &item : FItems)
        item->Build(bar);
    return bar;
}
