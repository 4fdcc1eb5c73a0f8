#pragma once
// What a picture box shows: one graphic of any kind, or nothing, and the copy
// of it that the box paints.
#include "platform/pictures/Graphic.h"
#include "platform/pictures/PictureInBox.h"

#include <QString>

#include <functional>
#include <memory>

class TPicture {
public:
    TPicture() = default;
    // A copy would share OnChange with its box; pictures move, or share a graphic.
    TPicture(const TPicture &) = delete;
    TPicture &operator=(const TPicture &) = delete;
    TPicture(TPicture &&) = default;
    TPicture &operator=(TPicture &&) = default;

    // The graphic class follows the extension: .bmp a TBitmap, .jpg and .jpeg a
    // TJPEGImage; any other fails with EInvalidGraphic. On any failure the
    // picture keeps the graphic it had.
    void LoadFromFile(const QString &fileName);
    // A picture built into the program: read now, decoded when first painted.
    void LoadBuiltIn(const QString &fileName);

    // Null when the picture is empty. Graphics may be shared between pictures,
    // as one built-in picture shown in several boxes.
    const std::shared_ptr<TGraphic> &Graphic() const { return FGraphic; }
    void SetGraphic(std::shared_ptr<TGraphic> graphic);

    bool Empty() const { return !FGraphic || FGraphic->Empty(); }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // The part of the graphic that the box shows with this layout, brought up
    // to date; the graphic must not be null. Graphics are shared, this copy
    // is the box's own.
    const TPictureInBox &InBox(const PictureLayout &layout) const;

    // Called after every change of the graphic, so its box can repaint.
    std::function<void()> OnChange;

private:
    std::shared_ptr<TGraphic> FGraphic;
    mutable TPictureInBox FInBox;
};
