#pragma once
// A picture read from a Windows bitmap file (.bmp).
#include "platform/pictures/Graphic.h"

class TBitmap : public TGraphic {
public:
    TBitmap() = default;

protected:
    // Our header checks first, then Qt's decoder. Pictures with a colour table
    // stay one byte a pixel or less (Format_Indexed8, Format_Mono); the others
    // become 32-bit RGB.
    QImage Decode(const QByteArray &data) const override;
};
