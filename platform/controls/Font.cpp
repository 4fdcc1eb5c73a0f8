/*
 * Turns a TFont into a QFont and names substitute families for two fonts.
 */
#include "Font.h"
#include <cmath>

QFont TFont::ToQFont() const
{
    QFont font(Name);
    // Points to pixels at 96 per inch, rounded: 8 gives 10.67, so 11.
    font.setPixelSize(static_cast<int>(std::lround(Size * 96.0 / 72.0)));
    font.setBold(Bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}
