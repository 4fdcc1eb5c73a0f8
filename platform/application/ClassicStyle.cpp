/*
 * Wraps Qt's "Windows" style in a proxy that answers one icon query itself and forwards the
 * others.
 */
#include "platform/application/ClassicStyle.h"
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

class ClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return QIcon();
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

QStyle *CreateClassicStyle()
{
    QStyle *windows = QStyleFactory::create(QStringLiteral("Windows"));
    // The proxy takes ownership of the base style, so the caller has just one object to manage.
    return windows ? new ClassicStyle(windows) : nullptr;
}
