#pragma once
// The exercise core keeps its texts in UTF-8; the windows show QStrings.
#include <QString>
#include <string_view>

inline QString CoreText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
