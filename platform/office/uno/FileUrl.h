#pragma once
// A local path as an external file URL, made from the path's bytes as the
// file system holds them: every byte but the unreserved ones and '/'
// percent-encoded, so the URL is the same whatever the locale and no part of
// the path reads as URL syntax. The office reads such bytes in its own
// character set (see OfficeDocumentUrl.h).
#include <QByteArray>
#include <QString>

inline QString FileUrl(const QByteArray &path)
{
    return QStringLiteral("file://") + QString::fromLatin1(path.toPercentEncoding("/"));
}
