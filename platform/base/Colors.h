/*
 * Holds a colour either as a fixed RGB value or as a palette role. A role is turned into a colour
 * only when a QColor is asked for, so the constants below can be built at compile time, before an
 * application exists.
 */
#pragma once
// Colours as the window definitions name them. The system colours follow the
// application palette, so they change with it like the system's would.
#include <QGuiApplication>
#include <QColor>
#include <QPalette>

class TColor {
public:
    constexpr TColor(int r, int g, int b) : FRgb(qRgb(r, g, b)) {}

    static constexpr TColor System(QPalette::ColorRole role) { return TColor(role); }

    QColor ToQColor() const
    {
        // The Active group is used whatever the window's state, so losing focus does not change
        // the colour.
        if (FSystem)
            return QGuiApplication::palette().color(QPalette::Active, FRole);
        return QColor::fromRgb(FRgb);
    }
    // Compares what is stored, not what is drawn: clWindow and clWhite differ even under a white
    // palette base.
    bool operator==(const TColor &) const = default;

private:
    constexpr explicit TColor(QPalette::ColorRole role) : FSystem(true), FRole(role) {}
    bool FSystem = false;
    QPalette::ColorRole FRole = QPalette::NoRole;
    QRgb FRgb = 0;
};

inline constexpr TColor clBtnFace = TColor::System(QPalette::Button);
inline constexpr TColor clBtnShadow = TColor::System(QPalette::Dark);
inline constexpr TColor clBtnHighlight = TColor::System(QPalette::Light);
inline constexpr TColor clWindow = TColor::System(QPalette::Base);
inline constexpr TColor clWindowText = TColor::System(QPalette::WindowText);
inline constexpr TColor clHighlight = TColor::System(QPalette::Highlight);
inline constexpr TColor clHighlightText = TColor::System(QPalette::HighlightedText);
inline constexpr TColor clWindowFrame = TColor::System(QPalette::Shadow);

inline constexpr TColor clBlack(0, 0, 0);
inline constexpr TColor clWhite(255, 255, 255);
inline constexpr TColor clBlue(0, 0, 255);
inline constexpr TColor clNavy(0, 0, 128);
inline constexpr TColor clSilver(192, 192, 192);
