/*
 * Reads and writes the window's buffer directly, so a drawing can be put back by copying. A caller
 * tries Replay first and, when it returns false, draws between Before and After. Before holds the
 * pixels beneath as pending and After turns them into the memory together with the result, so a
 * drawing that cannot be captured leaves the earlier memory as it was. All three go through Where,
 * which turns the logical rectangle into device pixels or refuses.
 */
#include "PaintMemo.h"
#include <QPaintEngine>
#include <QRegion>
#include <cstring>

namespace {

// The image the painter writes and where `rect` lies in it, or no image when
// the memo cannot read it: another kind of device, a scale or rotation, a
// composition that is not the plain one, a rectangle reaching outside.
struct Place {
    const QImage *device = nullptr;
    // In the image's own pixels, after the painter's move is applied.
    QRect deviceRect;
};

Place Where(QPainter &painter, const QRect &rect)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return {};
    const auto *device = static_cast<const QImage *>(engine->paintDevice());
    const QTransform &transform = painter.deviceTransform();
    // A move by a fraction of a pixel is refused too: 10.0 passes, 10.5 does not, as the rectangle
    // would not fall on whole pixels.
    if (transform.type() > QTransform::TxTranslate || transform.dx() != qRound(transform.dx()) ||
        transform.dy() != qRound(transform.dy()))
        return {};
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0 ||
        device->depth() != 32 || device->devicePixelRatio() != 1.0)
        return {};
    const QRect deviceRect = rect.translated(qRound(transform.dx()), qRound(transform.dy()));
    // Must lie wholly inside the image, since SamePixels reads its rows without further range
    // checks.
    if (deviceRect.isEmpty() || !device->rect().contains(deviceRect))
        return {};
    return {device, deviceRect};
}

// Whether the painter's clips leave every pixel of the rectangle to paint.
bool WhollyPainted(QPainter &painter, const Place &place)
{
    // An empty system clip means none is set, so the whole image counts as paintable.
    const QRegion system = painter.paintEngine()->systemClip();
    QRegion painted = system.isEmpty() ? QRegion(place.device->rect()) : system;
    if (painter.hasClipping())
        painted &= painter.deviceTransform().map(painter.clipRegion());
    return (QRegion(place.deviceRect) - painted).isEmpty();
}

bool SamePixels(const QImage &device, const QRect &deviceRect, const QImage &remembered)
{
    // Four bytes a pixel, as Where admits only 32-bit images: a rectangle 10 wide at left 3
    // compares 40 bytes from byte 12 of each row.
    const auto bytes = static_cast<size_t>(deviceRect.width()) * 4;
    for (int y = 0; y < deviceRect.height(); ++y)
        if (std::memcmp(device.constScanLine(deviceRect.top() + y) + static_cast<size_t>(deviceRect.left()) * 4,
                        remembered.constScanLine(y), bytes) != 0)
            return false;
    return true;
}

} // namespace

bool PaintMemoPixels::Replay(QPainter &painter, const QRect &rect) const
{
    if (FLeft.isNull())
        return false;
    const Place place = Where(painter, rect);
    // The cheap comparisons come first; the format must match before SamePixels may compare raw
    // bytes.
    if (!place.device || place.deviceRect != FDeviceRect || place.device->format() != FLeft.format() ||
        painter.renderHints() != FHints || !SamePixels(*place.device, FDeviceRect, FBeneath))
        return false;
    // The remembered pixels replace those beneath, within the painter's clips.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rect.topLeft(), FLeft);
    // Where accepted the painter only in this mode, so this restores what the caller had.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

void PaintMemoPixels::Before(QPainter &painter, const QRect &rect)
{
    // Dropped first, so that After cannot pair this drawing with pixels from an earlier one.
    FPendingBeneath = QImage();
    const Place place = Where(painter, rect);
    if (place.device && WhollyPainted(painter, place)) {
        FPendingBeneath = place.device->copy(place.deviceRect);
        FPendingHints = painter.renderHints();
    }
}

bool PaintMemoPixels::After(QPainter &painter, const QRect &rect)
{
    if (FPendingBeneath.isNull())
        return false;
    const Place place = Where(painter, rect);
    if (!place.device)
        return false;
    // Taken over only now that the result can be read as well; the pending image is left null for
    // the next round.
    FBeneath = std::exchange(FPendingBeneath, QImage());
    FLeft = place.device->copy(place.deviceRect);
    FDeviceRect = place.deviceRect;
    FHints = FPendingHints;
    return true;
}
