/*
 * Copies by explicit length, so embedded zero characters survive; the casts rely on both sides
 * using 16-bit units.
 */
#pragma once
// Conversions between Qt's and UNO's UTF-16 strings.
#include <QString>
#include <rtl/ustring.hxx>

inline QString ToQString(const rtl::OUString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

inline rtl::OUString ToOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), text.size());
}
