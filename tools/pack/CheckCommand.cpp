/*
 * Checks a pack folder scheme by scheme: derives the key, proves the scheme, then compares both
 * stored pictures with a fresh rendering. The pack is read once before the loop, and a fault there
 * leaves the command as an exception. Inside the loop each PackError is collected as text, so one
 * bad scheme hides neither its other faults nor the schemes after it.
 */
#include "tools/pack/Commands.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/Proof.h"
#include "tools/pack/FolderPack.h"
#include "tools/pack/PackFiles.h"
#include "tools/pack/render/PackPictures.h"

#include <functional>
#include <string>
#include <vector>

namespace packtool {

namespace {

using labpack::PackError;

// "blocklab-pack.txt, строка 12": where the scheme is written.
std::string WrittenAt(const labpack::Pack &pack, const labpack::Scheme &scheme)
{
    return pack.fileName + ", строка " + std::to_string(scheme.line);
}

// The picture in the folder must be what the pack renders, byte for byte.
void ComparePicture(const std::filesystem::path &folder, const labpack::Pack &pack, std::size_t index,
                    const std::string &fileName, const labpack::Diagram &diagram)
{
    const Bytes rendered = packrender::RenderDiagram(pack, diagram);
    const std::filesystem::path path = folder / PathOf(fileName);
    // The rendering's size is the limit: against 1000 rendered bytes, a stored file of 1001 comes
    // back as nullopt just like a missing one, so the existence test below tells the two apart.
    const std::optional<Bytes> stored = ReadFile(path, rendered.size());
    const std::string whose = "схемы " + std::to_string(index + 1) + " (" + WrittenAt(pack, pack.schemes[index]) + ")";
    if (!stored && !std::filesystem::exists(path))
        throw PackError(TextOf(path), 0, "нет рисунка " + whose + "; нарисуйте рисунки: blocklab-pack render");
    if (!stored || *stored != rendered)
        throw PackError(TextOf(path), 0,
                        "рисунок " + whose + " не тот, что рисует набор (изменён вручную или устарел); "
                                             "перерисуйте рисунки: blocklab-pack render");
}

} // namespace

bool Check(const std::filesystem::path &folder, std::ostream &out, std::ostream &errors)
{
    const labpack::Pack pack = ReadFolderPack(folder).pack;
    bool allHeld = true;
    for (std::size_t i = 0; i < pack.schemes.size(); ++i) {
        const labpack::Scheme &scheme = pack.schemes[i];
        // Set by the first step and printed only when no step failed, so the count shown comes
        // from a derived key.
        std::size_t rows = 0;
        const std::vector<std::function<void()>> steps = {
            [&] { rows = labpack::DeriveKey(pack, scheme).size(); },
            [&] { labpack::ProveScheme(pack, scheme); },
            [&] { ComparePicture(folder, pack, i, scheme.sourcePicture, scheme.source); },
            [&] { ComparePicture(folder, pack, i, scheme.equivalentPicture, scheme.equivalent); },
        };
        std::vector<std::string> faults;
        // Each step has its own try, so a failed proof still lets the pictures be compared.
        // Exceptions other than PackError leave Check.
        for (const std::function<void()> &step : steps) {
            try {
                step();
            } catch (const PackError &error) {
                faults.push_back(error.what());
            }
        }
        out << "схема " << i + 1 << " (" << WrittenAt(pack, scheme) << "): ";
        if (faults.empty())
            out << "верна: строк ключа " << rows << ", равносильность доказана, рисунки "
                << scheme.sourcePicture << " и " << scheme.equivalentPicture << " совпадают\n";
        else
            out << "ошибок: " << faults.size() << '\n';
        // Flushed before the faults are written, so on a shared terminal they follow their
        // scheme's line.
        out.flush();
        for (const std::string &fault : faults)
            errors << fault << '\n';
        errors.flush();
        allHeld = allHeld && faults.empty();
    }
    return allHeld;
}

} // namespace packtool
