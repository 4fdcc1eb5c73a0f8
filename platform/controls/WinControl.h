#pragma once
// A control with a window of its own, built on a QWidget (its handle). It is
// the parent of other controls: those without a window it paints itself, in
// creation order, below those that have one.
#include "platform/controls/Control.h"
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <vector>

class ControlHost;

class TWinControl : public TControl {
public:
    ~TWinControl() override;

    QWidget *Handle() const { return FHandle; }
    // Where the children's windows live; for a form, its client area.
    virtual QWidget *ClientWidget() const { return FHandle; }

    const std::vector<TControl *> &Controls() const { return FControls; }

    // Position among the siblings in the keyboard order; 0 comes first.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool stop);

    // The controls with a window below this one, depth first in tab order.
    std::vector<TWinControl *> TabSequence() const;

    void Invalidate() override;
    // The window that paints this control's face and its children without
    // a window, when its client area is one (forms and panels).
    ControlHost *FaceHost() const;
    // What this control paints under `rect` of its client area changed: a
    // child without a window moved, or changed how it looks.
    void FaceChanged(const QRect &rect);
    // Keeps what the client area paints in an image, so a repaint copies it
    // (see TKeptFace).
    void SetKeepsFace(bool keep);

    // Paints the control's own face; containers fill it with their colour.
    virtual void PaintWindow(QPainter &painter);
    // What of `face` no visible opaque child without a window paints over:
    // a fill beneath those children is hidden, so faces spare it.
    QRegion FaceLeftBare(const QRect &face) const;
    // Paints this control's children that have no window, in creation order.
    void PaintControls(QPainter &painter, const QRect &dirty);
    // Gives every alClient child the whole client area.
    void AlignControls();

protected:
    // The handle becomes a child window of the parent's client area.
    TWinControl(TWinControl *AParent, QWidget *handle);

    void BoundsChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void FontChanged() override;
    void NameChanged() override;
    void CaptionChanged() override;

    // A child was added, moved or resized; forms keep their scroll range by it.
    virtual void ChildBoundsChanged() {}
    void UpdateAccessibleName();

private:
    friend class TControl;
    void InsertControl(TControl *control);
    void RemoveControl(TControl *control);
    void ApplyFontToChildren();

    QPointer<QWidget> FHandle;
    std::vector<TControl *> FControls;
    int FTabOrder = 0;
    bool FTabStop = true;
};
