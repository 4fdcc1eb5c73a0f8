#include "platform/controls/GraphicControl.h"
#include "platform/controls/ControlAccessible.h"

TGraphicControl::~TGraphicControl()
{
    // What it painted goes with it.
    Invalidate();
    if (FAccessibleId)
        QAccessible::deleteAccessibleInterface(FAccessibleId);
}

QAccessibleInterface *TGraphicControl::AccessibleInterface()
{
    if (!FAccessibleId)
        FAccessibleId = QAccessible::registerAccessibleInterface(new GraphicControlAccessible(*this));
    return QAccessible::accessibleInterface(FAccessibleId);
}

void TGraphicControl::CaptionChanged()
{
    // A status line that changes is announced, e.g. a verdict.
    if (FAccessibleId) {
        QAccessibleEvent event(AccessibleInterface(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
