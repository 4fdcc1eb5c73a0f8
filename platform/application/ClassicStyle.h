#pragma once
// Qt's built-in "Windows" style, the classic look, with one thing left out: a
// menu bar's extension button, shown only when the bar's items overflow it,
// has no icon. Reading that icon, as the menu bar does when it is made, loads
// Qt's image plugins and decoders for a button these windows never show.
class QStyle;

// Null when Qt has no "Windows" style.
QStyle *CreateClassicStyle();
