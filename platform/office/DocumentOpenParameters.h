#pragma once
// Documents.Open's parameters in the office's order. Free of Qt, so the
// COM client shares it.
#include <cstddef>

enum class DocumentOpenParameter : std::size_t {
    FileName,
    ConfirmConversions,
    ReadOnly,
    AddToRecentFiles,
    PasswordDocument,
    PasswordTemplate,
    Revert,
    WritePasswordDocument,
    WritePasswordTemplate,
    Format,
    Encoding,
    Visible,
    OpenAndRepair,
    DocumentDirection,
    NoEncodingDialog,
};

inline constexpr std::size_t DocumentOpenParameterCount =
    static_cast<std::size_t>(DocumentOpenParameter::NoEncodingDialog) + 1;
