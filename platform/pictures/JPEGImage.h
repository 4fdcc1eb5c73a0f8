#pragma once
// A picture read from a JPEG file (.jpg, .jpeg), decoded at full size in
// 24-bit colour.
#include "platform/pictures/Graphic.h"

class TJPEGImage : public TGraphic {
public:
    TJPEGImage() = default;

protected:
    // Throws EInvalidGraphic for bad, truncated or empty data.
    QImage Decode(const QByteArray &data) const override;
};
