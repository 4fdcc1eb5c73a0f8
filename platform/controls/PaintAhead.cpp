#include "PaintAhead.h"
#include "GraphicControl.h"
#include "WinControl.h"
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {

void CollectSteps(TWinControl &container, std::vector<std::function<void()>> &steps)
{
    for (TControl *control : container.Controls()) {
        if (auto *child = dynamic_cast<TWinControl *>(control)) {
            CollectSteps(*child, steps);
            continue;
        }
        auto *graphic = dynamic_cast<TGraphicControl *>(control);
        if (!graphic)
            continue;
        steps.push_back([host = QPointer<QWidget>(container.Handle()), &container, graphic] {
            // The container's handle lives as long as the container does.
            if (!host)
                return;
            const auto &controls = container.Controls();
            if (std::find(controls.begin(), controls.end(), graphic) == controls.end())
                return;
            if (!graphic->Visible() || graphic->BoundsRect().isEmpty())
                return;
            // The format of a window's buffer on an ordinary screen: glyphs are
            // cached per rendering format, so the later paint finds them.
            QImage scratch(graphic->BoundsRect().size(), QImage::Format_RGB32);
            QPainter painter(&scratch);
            graphic->Paint(painter);
        });
    }
}

} // namespace

std::vector<std::function<void()>> PaintAheadSteps(TWinControl &window)
{
    std::vector<std::function<void()>> steps;
    CollectSteps(window, steps);
    return steps;
}
