/*
 * Translates between local path bytes and the office's document URLs, with an external
 * percent-encoded file URL as the middle form in both directions.
 */
#include "platform/office/uno/OfficeDocumentUrl.h"
#include "platform/office/uno/FileUrl.h"
#include "platform/office/uno/UnoStrings.h"
#include <com/sun/star/uri/ExternalUriReferenceTranslator.hpp>

using namespace css;

namespace {

const QString FileScheme = QStringLiteral("file://");

uno::Reference<uri::XExternalUriReferenceTranslator>
Translator(const uno::Reference<uno::XComponentContext> &office)
{
    return uri::ExternalUriReferenceTranslator::create(office);
}

} // namespace

std::optional<rtl::OUString> OfficeFileUrl(const uno::Reference<uno::XComponentContext> &office,
                                           const QByteArray &path)
{
    const rtl::OUString url = Translator(office)->translateToInternal(ToOUString(FileUrl(path)));
    if (url.isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QByteArray> OfficeLocalPath(const uno::Reference<uno::XComponentContext> &office,
                                          const rtl::OUString &url)
{
    const QString external = ToQString(Translator(office)->translateToExternal(url));
    // Another scheme, or an empty translation, ends here.
    if (!external.startsWith(FileScheme))
        return std::nullopt;
    return QByteArray::fromPercentEncoding(external.mid(FileScheme.size()).toLatin1());
}
