#include "lab/content/LabContent.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/Proof.h"

#include <exception>
#include <system_error>

namespace labcontent {

namespace {

// A file name of the pack, UTF-8, as a path on every system.
std::filesystem::path Utf8Path(const std::string &name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

void RequirePicture(const labpack::Pack &pack, const labpack::Scheme &scheme, const std::filesystem::path &folder,
                    const std::string &picture)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / Utf8Path(picture), error))
        throw labpack::PackError(pack.fileName, scheme.line, "нет файла рисунка «" + picture + "»");
}

labcore::Scheme SchemeOf(const labpack::Pack &pack, const labpack::Scheme &scheme,
                         const std::filesystem::path &folder)
{
    RequirePicture(pack, scheme, folder, scheme.sourcePicture);
    RequirePicture(pack, scheme, folder, scheme.equivalentPicture);
    labpack::ProveScheme(pack, scheme);
    labcore::Scheme result{scheme.sourcePicture, scheme.equivalentPicture, scheme.operation, {}};
    for (const labpack::KeyRow &row : labpack::DeriveKey(pack, scheme))
        result.rows.push_back({row.label, labpack::ExpectedText(row.inputs), labpack::ExpectedText(row.outputs)});
    return result;
}

} // namespace

labcore::SchemeList SchemesOfPack(const labpack::Pack &pack, const std::filesystem::path &folder)
{
    labcore::SchemeList list;
    list.check = pack.check == labpack::CheckKind::Exact ? labcore::AnswerCheck::Exact : labcore::AnswerCheck::List;
    for (const labpack::Scheme &scheme : pack.schemes)
        list.schemes.push_back(SchemeOf(pack, scheme, folder));
    return list;
}

LabContent ContentOfFolder(const std::filesystem::path &folder)
{
    const std::filesystem::path file = folder / labpack::PackFileName;
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found)
        return {labcore::BuiltInSchemes(), {}};
    try {
        return {SchemesOfPack(labpack::ReadPackFolder(folder), folder), {}};
    } catch (const labpack::PackError &fault) {
        return {{}, fault.what()};
    } catch (const std::exception &fault) {
        const std::u8string name = file.u8string();
        return {{}, labpack::PackError(std::string(name.begin(), name.end()), 0, fault.what()).what()};
    }
}

LabContent ContentOfWorkingDirectory()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return ContentOfFolder(error ? std::filesystem::path(".") : folder);
}

} // namespace labcontent
