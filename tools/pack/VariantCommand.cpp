/*
 * Turns one pack into numbered variants that differ from it in their signal numbers and variant
 * line. The source is read, its keys are derived and its schemes proved, and only then is the
 * target checked and the loop over the numbers begun. Each variant's text is rewritten in memory,
 * read back, compared with the source, proved and drawn before its folder is created, so a
 * rejected variant writes nothing. In a range the variants finished before a failure stay on disk.
 */
#include "tools/pack/Commands.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/Proof.h"
#include "tools/pack/FolderPack.h"
#include "tools/pack/PackFiles.h"
#include "tools/pack/VariantRenumbering.h"
#include "tools/pack/VariantText.h"
#include "tools/pack/render/PackPictures.h"

#include <string>
#include <system_error>
#include <vector>

namespace packtool {

namespace {

using labpack::Pack;
using labpack::PackError;
using Key = std::vector<labpack::KeyRow>;

// A variant goes into a folder of its own: never over a pack or anything else.
void RequireEmptyFolder(const std::filesystem::path &target)
{
    // The error_code overloads report trouble by their result instead of throwing: is_empty gives
    // false on failure, so a folder that cannot be listed is refused like a full one.
    std::error_code error;
    if (!std::filesystem::exists(target, error))
        return;
    if (!std::filesystem::is_directory(target, error))
        throw PackError(TextOf(target), 0, "это файл, а не папка: вариант пишется только в новую или пустую папку");
    if (!std::filesystem::is_empty(target, error))
        throw PackError(TextOf(target), 0, "папка уже есть и не пуста: вариант пишется только в новую или пустую папку");
}

// The variant as read must be its source with the signals renumbered: a
// word of the text that the renumbering took for a signal, or missed, shows
// here, in the key or in a wire.
void RequireRenumbered(const Pack &source, const std::vector<Key> &keys, const Pack &variant,
                       const std::vector<SignalPermutation> &permutations, std::uint64_t number)
{
    const auto fault = [&](int line) {
        return PackError(variant.fileName, line, "перенумерованный текст читается не как исходный набор");
    };
    if (variant.variant != static_cast<int>(number) || variant.schemes.size() != source.schemes.size())
        throw fault(0);
    for (std::size_t i = 0; i < source.schemes.size(); ++i) {
        const labpack::Scheme &scheme = source.schemes[i], &renumbered = variant.schemes[i];
        const SignalPermutation &permutation = permutations[i];
        const Key key = labpack::DeriveKey(variant, renumbered);
        // Rows are compared before their count, so a changed row is reported at its own line.
        // Mapped keeps the order: with 1 -> 3 and 2 -> 1, inputs {1, -2} must read back as {3,
        // -1}.
        for (std::size_t r = 0; r < key.size() && r < keys[i].size(); ++r)
            if (key[r].inputs != permutation.Mapped(keys[i][r].inputs) ||
                key[r].outputs != permutation.Mapped(keys[i][r].outputs))
                throw fault(renumbered.rows[r].line);
        if (key.size() != keys[i].size())
            throw fault(renumbered.line);
        for (const auto &[diagram, copy] : {std::pair(&scheme.source, &renumbered.source),
                                            std::pair(&scheme.equivalent, &renumbered.equivalent)}) {
            if (diagram->elements.size() != copy->elements.size())
                throw fault(copy->line);
            for (std::size_t e = 0; e < diagram->elements.size(); ++e) {
                const labpack::Element &element = diagram->elements[e], &renamed = copy->elements[e];
                if (element.kind != renamed.kind || renamed.label.negated != element.label.negated ||
                    (element.kind != labpack::ElementKind::Output &&
                     renamed.label.number != permutation(element.label.number)))
                    throw fault(renamed.line);
            }
        }
    }
}

Bytes BytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// One variant written into target, checked as check would before any of
// its files is.
void WriteVariant(const Pack &source, const std::vector<Key> &keys, const std::string &sourceText,
                  const std::vector<SignalPermutation> &permutations, std::uint64_t number,
                  const std::filesystem::path &target, std::ostream &out)
{
    const std::string variantText = WithVariantLine(RenumberedText(sourceText, permutations), number);
    const std::filesystem::path targetFile = target / labpack::PackFileName;
    // Parsed from memory under the name the file is going to have; nothing is on disk yet.
    const Pack variant = labpack::ReadPack(TextOf(targetFile), variantText);
    RequireRenumbered(source, keys, variant, permutations, number);
    for (const labpack::Scheme &scheme : variant.schemes)
        labpack::ProveScheme(variant, scheme);
    const std::vector<packrender::PictureFile> pictures = packrender::RenderPack(variant);

    std::error_code error;
    // An existing empty folder makes create_directories return false without an error, so the
    // error code is what tells failure.
    std::filesystem::create_directories(target, error);
    if (error)
        throw PackError(TextOf(target), 0, "папка не создаётся: " + WriteFaultReason(error));
    WriteFile(targetFile, BytesOf(variantText));
    for (const packrender::PictureFile &picture : pictures)
        WriteFile(target / PathOf(picture.fileName), picture.bytes);
    out << "вариант " << number << " записан в " << TextOf(target) << "; схем " << variant.schemes.size()
        << ", все доказаны, рисунки нарисованы\n";
    out.flush();
}

} // namespace

void Variant(const std::filesystem::path &folder, const VariantNumbers &numbers, const std::filesystem::path &target,
             std::ostream &out)
{
    const FolderPack read = ReadFolderPack(folder);
    const Pack &source = read.pack;
    std::vector<Key> keys;
    for (const labpack::Scheme &scheme : source.schemes) {
        // Keys stand in the order of source.schemes, the index that the permutations and
        // RequireRenumbered share.
        keys.push_back(labpack::DeriveKey(source, scheme));
        labpack::ProveScheme(source, scheme);
    }
    // Checked once, before the loop: after a range's first variant the target is no longer empty.
    RequireEmptyFolder(target);

    // One object serves the whole range, since Of() carries on from the last number; a range from
    // 20 first works through variants 1 to 19.
    VariantRenumbering renumbering(keys);
    // Range 1-25 fills target/1 to target/25, a single number target itself.
    for (std::uint64_t number = numbers.first; number <= numbers.last; ++number)
        WriteVariant(source, keys, read.text, renumbering.Of(number), number,
                     numbers.range ? target / std::to_string(number) : target, out);
}

} // namespace packtool
