#pragma once
// A local path as a file URL the office accepts: every byte that is not
// plain ASCII-safe percent-encoded (blanks, Cyrillic, '#', '%').
#include <QString>
#include <QUrl>

inline QString FileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}
