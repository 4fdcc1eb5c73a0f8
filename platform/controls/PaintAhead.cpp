#include "platform/controls/PaintAhead.h"
#include "platform/controls/ControlHost.h"
#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/Image.h"
#include "platform/controls/WinControl.h"
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {

// Whether the control is still one of the container's; the container's handle
// lives as long as the container does.
bool StillIn(const QPointer<QWidget> &host, const TWinControl &container, const TControl *control)
{
    if (!host)
        return false;
    const auto &controls = container.Controls();
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

void CollectSteps(TWinControl &container, std::vector<std::function<void()>> &steps)
{
    const QPointer<QWidget> host(container.Handle());
    // A kept face is painted into its image in one step, after its pictures
    // are decoded.
    const QPointer<ControlHost> keeper = container.FaceHost();
    const bool kept = keeper && keeper->KeptFace();
    for (TControl *control : container.Controls()) {
        if (auto *child = dynamic_cast<TWinControl *>(control)) {
            CollectSteps(*child, steps);
            continue;
        }
        auto *graphic = dynamic_cast<TGraphicControl *>(control);
        if (!graphic)
            continue;
        // Decoding a picture is a step of its own, before fitting it to its box.
        if (auto *image = dynamic_cast<TImage *>(graphic))
            steps.push_back([host, &container, image] {
                if (StillIn(host, container, image))
                    image->Picture().Width();
            });
        if (kept)
            continue;
        steps.push_back([host, &container, graphic] {
            if (!StillIn(host, container, graphic) || !graphic->Visible() || graphic->BoundsRect().isEmpty())
                return;
            // The format of a window's buffer on an ordinary screen: glyphs are
            // cached per rendering format, so the later paint finds them.
            // Filled, as drawing may read what lies beneath.
            QImage scratch(graphic->BoundsRect().size(), QImage::Format_RGB32);
            scratch.fill(Qt::white);
            QPainter painter(&scratch);
            graphic->Paint(painter);
        });
    }
    if (kept)
        steps.push_back([keeper] {
            if (keeper)
                keeper->UpdateKeptFace();
        });
}

} // namespace

std::vector<std::function<void()>> PaintAheadSteps(TForm &window)
{
    std::vector<std::function<void()>> steps;
    steps.push_back([handle = QPointer<QWidget>(window.Handle()), &window] {
        // A hidden window is laid out when it shows; until then its client
        // area, and a picture aligned to it, may have another size. Rendering
        // a region outside it, with what showing does first done, lays it out
        // as showing would and paints nothing.
        if (!handle)
            return;
        window.PrepareToShow();
        QImage nothing(1, 1, QImage::Format_RGB32);
        handle->render(&nothing, QPoint(), QRegion(-1, -1, 1, 1));
    });
    CollectSteps(window, steps);
    return steps;
}
