/*
 * Converts paths to and from UTF-8 and moves whole files between disk and memory. Failed writes
 * become a PackError whose reason WriteFaultReason picks from the system's error code.
 */
#include "tools/pack/PackFiles.h"

#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace packtool {

std::filesystem::path PathOf(const std::string &utf8)
{
    // The char8_t string makes the path constructor read the bytes as UTF-8; a plain std::string
    // would be taken in the platform's narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextOf(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::optional<Bytes> ReadFile(const std::filesystem::path &path, std::size_t limit)
{
    const std::optional<std::string> bytes = labpack::ReadBoundedFile(TextOf(path), limit);
    // A file of exactly limit bytes is accepted, one byte more gives nullopt.
    if (!bytes || bytes->size() > limit)
        return std::nullopt;
    return Bytes(bytes->begin(), bytes->end());
}

void WriteFile(const std::filesystem::path &path, const Bytes &bytes)
{
    // A link, a named pipe or a device under the name is replaced, not
    // written through: a pipe would hold the open until something reads it,
    // and a link would carry the file out of the pack's folder.
    std::error_code error;
    // Looks at the name itself, not at what a link points to, so even a dangling link is found and
    // removed.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status) && !std::filesystem::remove(path, error))
        throw labpack::PackError(TextOf(path), 0, "файл не записывается: " + WriteFaultReason(error));
    // Cleared so that a code left by an earlier call is not reported; if the stream fails without
    // setting errno, the general reason at the end of WriteFaultReason is used.
    errno = 0;
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    // Stream failures stick, so this one test after close covers the open, the write and the final
    // flush.
    if (!stream)
        throw labpack::PackError(TextOf(path), 0,
                                 "файл не записывается: " + WriteFaultReason({errno, std::generic_category()}));
}

std::string WriteFaultReason(std::error_code error)
{
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "нет прав на запись в эту папку; выберите папку, в которую можно писать";
    if (error == std::errc::read_only_file_system)
        return "диск только для чтения";
    if (error == std::errc::no_space_on_device)
        return "на диске нет места";
    if (error == std::errc::not_a_directory)
        return "на пути стоит файл, а не папка";
    if (error == std::errc::is_a_directory)
        return "на месте файла стоит папка";
    return "нет прав на запись, диск полон или файл открыт другой программой";
}

} // namespace packtool
