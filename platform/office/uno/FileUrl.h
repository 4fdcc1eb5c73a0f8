#pragma once
// A local path as a file URL the office accepts: blanks, non-ASCII letters,
// '#' and '%' percent-encoded, so no part of the path reads as URL syntax.
#include <QString>
#include <QUrl>

inline QString FileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}
