#include "lab/content/LabContent.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/Proof.h"

#include <exception>
#include <optional>

namespace labcontent {

namespace {

labcore::Scheme SchemeOf(const labpack::Pack &pack, const labpack::Scheme &scheme)
{
    labpack::ProveScheme(pack, scheme);
    labcore::Scheme result{scheme.sourcePicture, scheme.equivalentPicture, scheme.operation, {}};
    for (const labpack::KeyRow &row : labpack::DeriveKey(pack, scheme))
        result.rows.push_back({row.label, labpack::ExpectedText(row.inputs), labpack::ExpectedText(row.outputs)});
    return result;
}

} // namespace

labcore::SchemeList SchemesOfPack(const labpack::Pack &pack)
{
    labcore::SchemeList list;
    list.check = pack.check == labpack::CheckKind::Exact ? labcore::AnswerCheck::Exact : labcore::AnswerCheck::List;
    for (const labpack::Scheme &scheme : pack.schemes)
        list.schemes.push_back(SchemeOf(pack, scheme));
    return list;
}

LabContent ContentOfWorkingDirectory(const std::string &packFilePath)
{
    try {
        const std::optional<std::string> text = labpack::ReadPackText(packFilePath);
        if (!text)
            return {labcore::BuiltInSchemes(), {}};
        return {SchemesOfPack(labpack::ReadPack(packFilePath, *text)), {}};
    } catch (const labpack::PackError &fault) {
        return {{}, fault.what()};
    } catch (const std::exception &fault) {
        return {{}, labpack::PackError(packFilePath, 0, fault.what()).what()};
    }
}

} // namespace labcontent
