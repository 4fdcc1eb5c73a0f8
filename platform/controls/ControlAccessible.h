#pragma once
// What screen readers see of the controls without a window: each label and
// picture box is a child of its parent's window, named by its caption or,
// without one, by its name. Shapes and frames are decoration and stay out.
#include <QAccessibleWidget>

class ControlHost;
class TGraphicControl;

class GraphicControlAccessible : public QAccessibleInterface {
public:
    explicit GraphicControlAccessible(TGraphicControl &control) : FControl(control) {}

    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    TGraphicControl &FControl;
};

// A container's window with its painted controls before its child windows,
// in the order they are painted.
class ControlHostAccessible : public QAccessibleWidget {
public:
    explicit ControlHostAccessible(ControlHost *host);

    // Makes Qt ask us for the interface of every ControlHost.
    static void Install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;

private:
    std::vector<TGraphicControl *> Exposed() const;
};
