#pragma once
// A picture read from a Windows bitmap file (.bmp).
#include "Graphic.h"

class TBitmap : public TGraphic {
public:
    TBitmap() = default;

protected:
    // Our header checks first, then Qt's decoder; the result is 32-bit RGB.
    QImage Decode(const QByteArray &data) const override;
};
