#pragma once
// A local file as the office names it. The office turns a file URL into a
// path through its own locale's character set, which need not be ours nor
// UTF-8 (a student's office started under "C" or KOI8-R): it is handed the
// path's bytes as the system holds them and translates them into its own
// URL form itself.
#include <QByteArray>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <optional>
#include <rtl/ustring.hxx>

// The office's URL of the file at the path; nothing when its character set
// cannot name the path.
std::optional<rtl::OUString> OfficeFileUrl(const css::uno::Reference<css::uno::XComponentContext> &office,
                                           const QByteArray &path);

// The path, as the system holds it, of a document URL the office gave;
// nothing when it names no local file.
std::optional<QByteArray> OfficeLocalPath(const css::uno::Reference<css::uno::XComponentContext> &office,
                                          const rtl::OUString &url);
