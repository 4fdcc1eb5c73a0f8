#pragma once
// A local path as a file URL the office accepts, made from the path's bytes
// as the file system holds them: every byte but the unreserved ones and '/'
// percent-encoded, so the URL is the same whatever the locale and no part of
// the path reads as URL syntax.
#include <QByteArray>
#include <QString>

inline QString FileUrl(const QByteArray &path)
{
    return QStringLiteral("file://") + QString::fromLatin1(path.toPercentEncoding("/"));
}
