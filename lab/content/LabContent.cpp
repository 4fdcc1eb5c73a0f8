/*
 * Turns a pack's text into the scheme list the lab window runs, or into a message saying why it
 * cannot. The text is read and parsed, then each scheme is proven, given its derived key rows and,
 * where it asks a block, a judge for the typed transfer. Faults travel as exceptions up to
 * ContentOfWorkingDirectory, which turns them into text, so its result holds either schemes or a
 * fault.
 */
#include "lab/content/LabContent.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/Proof.h"
#include "lab/pack/TransferJudge.h"

#include <exception>
#include <memory>
#include <optional>

namespace labcontent {

namespace {

labcore::TransferVerdict CoreVerdict(labpack::TransferVerdict verdict)
{
    switch (verdict) {
    case labpack::TransferVerdict::Right:
        return labcore::TransferVerdict::Right;
    case labpack::TransferVerdict::Wrong:
        return labcore::TransferVerdict::Wrong;
    case labpack::TransferVerdict::Malformed:
        break;
    }
    // Stands after the switch so that every path returns a verdict.
    return labcore::TransferVerdict::Malformed;
}

// The asked block as the student meets it: by its name ("W" for a block the
// pack names only by its transfer, which is the key), and judged against a
// copy of the scheme kept with the judge, as the pack read is not.
labcore::AskedTransfer AskedTransferOf(const labpack::Scheme &scheme, const labpack::Element &block)
{
    const std::string name = block.name == block.transfer.text ? "W" : block.name;
    auto kept = std::make_shared<const labpack::Scheme>(scheme);
    return {name, [kept, name](std::string_view typed) -> labcore::TransferJudgement {
                // Empty text and text of only spaces or tabs get a prompt naming the block and
                // never reach the judge.
                if (typed.find_first_not_of(" \t") == std::string_view::npos)
                    return {labcore::TransferVerdict::Malformed, "Введите передаточную функцию " + name + "."};
                labpack::TransferJudgement judgement = labpack::JudgeTransfer(*kept, typed);
                return {CoreVerdict(judgement.verdict), std::move(judgement.message)};
            }};
}

labcore::Scheme SchemeOf(const labpack::Pack &pack, const labpack::Scheme &scheme)
{
    // Proof comes first: a scheme that fails it throws before any key row is derived.
    labpack::ProveScheme(pack, scheme);
    labcore::Scheme result{scheme.sourcePicture, scheme.equivalentPicture, scheme.operation, {}};
    for (const labpack::KeyRow &row : labpack::DeriveKey(pack, scheme))
        result.rows.push_back({row.label, labpack::ExpectedText(row.inputs), labpack::ExpectedText(row.outputs)});
    // Without an asked block the field stays empty, and the window hides the transfer pane.
    if (const labpack::Element *block = labpack::AskedBlock(scheme))
        result.asked = AskedTransferOf(scheme, *block);
    return result;
}

} // namespace

labcore::SchemeList SchemesOfPack(const labpack::Pack &pack)
{
    labcore::SchemeList list;
    list.check = pack.check == labpack::CheckKind::Exact ? labcore::AnswerCheck::Exact : labcore::AnswerCheck::List;
    // One failing scheme throws out of the loop, so the whole pack is refused, not just that
    // scheme.
    for (const labpack::Scheme &scheme : pack.schemes)
        list.schemes.push_back(SchemeOf(pack, scheme));
    return list;
}

LabContent ContentOfWorkingDirectory(const std::string &packFilePath)
{
    try {
        const std::optional<std::string> text = labpack::ReadPackText(packFilePath);
        // Only an absent text brings the built-in schemes; a pack that is there but faulty never
        // falls back to them.
        if (!text)
            return {labcore::BuiltInSchemes(), {}};
        return {SchemesOfPack(labpack::ReadPack(packFilePath, *text)), {}};
    } catch (const labpack::PackError &fault) {
        return {{}, fault.what()};
    } catch (const std::exception &fault) {
        // This PackError is never thrown: it only words the message with the pack's path.
        return {{}, labpack::PackError(packFilePath, 0, fault.what()).what()};
    }
}

} // namespace labcontent
