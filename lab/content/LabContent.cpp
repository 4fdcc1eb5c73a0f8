#include "lab/content/LabContent.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/Proof.h"
#include "lab/pack/TransferJudge.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#ifdef _WIN32
#include <windows.h>
#endif

namespace labcontent {

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A file of the working directory by its UTF-8 name, opened with the C
// library: the standard streams and file system code would page 0.4 MiB more
// of the standard library into the program for these few reads.
File OpenHere(const std::string &name)
{
#ifdef _WIN32
    const int size = static_cast<int>(name.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(), static_cast<int>(wide.size()));
    return File(_wfopen(wide.c_str(), L"rb"));
#else
    return File(std::fopen(name.c_str(), "rb"));
#endif
}

void RequirePicture(const labpack::Pack &pack, const labpack::Scheme &scheme, const std::string &picture)
{
    if (!OpenHere(picture))
        throw labpack::PackError(pack.fileName, scheme.line, "нет файла рисунка «" + picture + "»");
}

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
                if (typed.find_first_not_of(" \t") == std::string_view::npos)
                    return {labcore::TransferVerdict::Malformed, "Введите передаточную функцию " + name + "."};
                labpack::TransferJudgement judgement = labpack::JudgeTransfer(*kept, typed);
                return {CoreVerdict(judgement.verdict), std::move(judgement.message)};
            }};
}

labcore::Scheme SchemeOf(const labpack::Pack &pack, const labpack::Scheme &scheme)
{
    RequirePicture(pack, scheme, scheme.sourcePicture);
    RequirePicture(pack, scheme, scheme.equivalentPicture);
    labpack::ProveScheme(pack, scheme);
    labcore::Scheme result{scheme.sourcePicture, scheme.equivalentPicture, scheme.operation, {}};
    for (const labpack::KeyRow &row : labpack::DeriveKey(pack, scheme))
        result.rows.push_back({row.label, labpack::ExpectedText(row.inputs), labpack::ExpectedText(row.outputs)});
    if (const labpack::Element *block = labpack::AskedBlock(scheme))
        result.asked = AskedTransferOf(scheme, *block);
    return result;
}

// The open pack file's text, one byte past the reader's bound at most, so
// that the reader refuses a larger file in its own words.
std::string TextOf(std::FILE *file, const std::string &packFileName)
{
    std::string text(labpack::MaxPackFileBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    if (std::ferror(file))
        throw labpack::PackError(packFileName, 0, "файл не читается");
    return text;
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

LabContent ContentOfWorkingDirectory(const std::string &packFileName)
{
    const File file = OpenHere(labpack::PackFileName);
    if (!file && errno == ENOENT)
        return {labcore::BuiltInSchemes(), {}};
    try {
        if (!file)
            throw labpack::PackError(packFileName, 0, "файл не читается");
        return {SchemesOfPack(labpack::ReadPack(packFileName, TextOf(file.get(), packFileName))), {}};
    } catch (const labpack::PackError &fault) {
        return {{}, fault.what()};
    } catch (const std::exception &fault) {
        return {{}, labpack::PackError(packFileName, 0, fault.what()).what()};
    }
}

} // namespace labcontent
