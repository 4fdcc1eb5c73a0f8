#include "tools/pack/Commands.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/Proof.h"
#include "lab/pack/TransferJudge.h"
#include "tools/pack/FolderPack.h"

#include <sstream>
#include <string>
#include <vector>

namespace packtool {

bool Answers(const std::filesystem::path &folder, std::ostream &out, std::ostream &errors)
{
    const labpack::Pack pack = ReadFolderPack(folder).pack;
    // All keys first, each scheme proven: a key is printed only when every
    // scheme holds, so no wrong key and no half table reaches a student.
    std::ostringstream table;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < pack.schemes.size(); ++i) {
        const labpack::Scheme &scheme = pack.schemes[i];
        // The key's fault and the proof's, each reported as check reports it.
        try {
            for (const labpack::KeyRow &row : labpack::DeriveKey(pack, scheme))
                table << i + 1 << '\t' << row.label << '\t' << labpack::StudentNotation(row.inputs) << '\t'
                      << labpack::StudentNotation(row.outputs) << '\n';
            // The transfer the student finds, as the instructor wrote it.
            if (const labpack::Element *asked = labpack::AskedBlock(scheme))
                table << i + 1 << '\t' << "передаточная функция «" << asked->name << "»" << '\t'
                      << asked->transfer.text << '\n';
        } catch (const labpack::PackError &error) {
            faults.push_back(error.what());
        }
        try {
            labpack::ProveScheme(pack, scheme);
        } catch (const labpack::PackError &error) {
            faults.push_back(error.what());
        }
    }
    for (const std::string &fault : faults)
        errors << fault << '\n';
    if (faults.empty())
        out << table.str();
    return faults.empty();
}

} // namespace packtool
