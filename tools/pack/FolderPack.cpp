/*
 * Turns a folder into a parsed pack plus its source text, telling a missing folder, a path that is
 * not a folder and a missing pack file apart by message.
 */
#include "tools/pack/FolderPack.h"

#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "tools/pack/PackFiles.h"

#include <optional>
#include <system_error>
#include <utility>

namespace packtool {

FolderPack ReadFolderPack(const std::filesystem::path &folder)
{
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as no folder and ends in
    // a PackError, not a filesystem_error.
    if (!std::filesystem::is_directory(folder, error))
        throw labpack::PackError(TextOf(folder), 0,
                                 std::filesystem::exists(folder, error)
                                     ? "это не папка: укажите папку набора, в которой лежит файл " +
                                           std::string(labpack::PackFileName)
                                     : "папки нет");
    const std::string fileName = TextOf(folder / labpack::PackFileName);
    std::optional<std::string> text = labpack::ReadPackText(fileName);
    if (!text)
        throw labpack::PackError(fileName, 0, "файла нет");
    labpack::Pack pack = labpack::ReadPack(fileName, *text);
    return {std::move(*text), std::move(pack)};
}

} // namespace packtool
