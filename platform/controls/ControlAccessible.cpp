/*
 * Puts controls that have no widget into Qt's accessibility tree. Qt's factory hook gives a
 * ControlHost a ControlHostAccessible, which lists the owner's exposed graphic controls first and
 * the widget children after them. Each graphic control answers through an interface of its own,
 * which finds its parent again through the host widget. The exposed list is rebuilt for every
 * query, so indices follow the current controls and roles.
 */
#include "platform/controls/ControlAccessible.h"
#include "platform/controls/ControlHost.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/WinControl.h"
#include <algorithm>

QWindow *GraphicControlAccessible::window() const
{
    QWidget *host = FControl.Parent()->ClientWidget();
    return host->window()->windowHandle();
}

QAccessibleInterface *GraphicControlAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(FControl.Parent()->ClientWidget());
}

QString GraphicControlAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    return FControl.Caption().isEmpty() ? FControl.Name() : FControl.Caption();
}

QRect GraphicControlAccessible::rect() const
{
    QWidget *host = FControl.Parent()->ClientWidget();
    // The bounds are relative to the host, so only the corner is mapped to the screen; the size
    // carries over.
    return QRect(host->mapToGlobal(FControl.BoundsRect().topLeft()), FControl.BoundsRect().size());
}

QAccessible::Role GraphicControlAccessible::role() const
{
    return FControl.AccessibleRole();
}

QAccessible::State GraphicControlAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !FControl.Visible();
    state.disabled = !FControl.Enabled();
    return state;
}

namespace {

QAccessibleInterface *CreateForHost(const QString &className, QObject *object)
{
    if (className == QLatin1String(ControlHost::staticMetaObject.className()))
        return new ControlHostAccessible(static_cast<ControlHost *>(object));
    // Null declines the object, and Qt goes on to other factories or the base class's name.
    return nullptr;
}

} // namespace

void ControlHostAccessible::Install()
{
    // Each ControlHost constructor calls Install; the static's initialiser registers the factory
    // only the first time.
    static const bool installed = [] {
        QAccessible::installFactory(CreateForHost);
        return true;
    }();
    (void)installed;
}

ControlHostAccessible::ControlHostAccessible(ControlHost *host) : QAccessibleWidget(host, QAccessible::Pane) {}

std::vector<TGraphicControl *> ControlHostAccessible::Exposed() const
{
    std::vector<TGraphicControl *> exposed;
    for (TControl *c : static_cast<ControlHost *>(widget())->Owner().Controls())
        if (auto *graphic = dynamic_cast<TGraphicControl *>(c); graphic && graphic->AccessibleRole() != QAccessible::NoRole)
            exposed.push_back(graphic);
    return exposed;
}

int ControlHostAccessible::childCount() const
{
    return static_cast<int>(Exposed().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface *ControlHostAccessible::child(int index) const
{
    const auto exposed = Exposed();
    const int painted = static_cast<int>(exposed.size());
    if (index < 0)
        return nullptr;
    // With two exposed controls, indices 0 and 1 are painted ones and index 3 is widget child 1.
    // indexOfChild must keep the same numbering.
    if (index < painted)
        return exposed[static_cast<std::size_t>(index)]->AccessibleInterface();
    return QAccessibleWidget::child(index - painted);
}

int ControlHostAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto exposed = Exposed();
    // Comparing may create interfaces, since AccessibleInterface makes one on first request.
    const auto it = std::find_if(exposed.begin(), exposed.end(),
                                 [child](TGraphicControl *c) { return c->AccessibleInterface() == child; });
    if (it != exposed.end())
        return static_cast<int>(it - exposed.begin());
    const int inWidgets = QAccessibleWidget::indexOfChild(child);
    // The -1 must pass unshifted: with two exposed controls it would become 1, a painted control's
    // index.
    return inWidgets < 0 ? -1 : inWidgets + static_cast<int>(exposed.size());
}

QString ControlHostAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const TWinControl &owner = static_cast<ControlHost *>(widget())->Owner();
    return owner.Caption().isEmpty() ? owner.Name() : owner.Caption();
}
