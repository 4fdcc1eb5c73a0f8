#pragma once
// A font as window definitions give it: face name, size in points, style, colour.
// Sizes are points at 96 dpi, so 8 pt draws 11 pixels high.
#include "platform/base/Colors.h"
#include <QFont>
#include <QString>

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;
    bool Bold = false;
    TColor Color = clWindowText;

    QFont ToQFont() const;
    bool operator==(const TFont &) const = default;
};

// Maps the classic Windows face names onto installed metric-compatible faces.
void InstallFontSubstitutions();
