#include "tools/pack/Commands.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/TransferJudge.h"
#include "tools/pack/FolderPack.h"

#include <sstream>

namespace packtool {

void Answers(const std::filesystem::path &folder, std::ostream &out)
{
    const labpack::Pack pack = ReadFolderPack(folder).pack;
    // All keys first: a fault in the last scheme prints no half table.
    std::ostringstream table;
    for (std::size_t i = 0; i < pack.schemes.size(); ++i) {
        for (const labpack::KeyRow &row : labpack::DeriveKey(pack, pack.schemes[i]))
            table << i + 1 << '\t' << row.label << '\t' << labpack::StudentNotation(row.inputs) << '\t'
                  << labpack::StudentNotation(row.outputs) << '\n';
        // The transfer the student finds, as the instructor wrote it.
        if (const labpack::Element *asked = labpack::AskedBlock(pack.schemes[i]))
            table << i + 1 << '\t' << "передаточная функция «" << asked->name << "»" << '\t' << asked->transfer.text
                  << '\n';
    }
    out << table.str();
}

} // namespace packtool
