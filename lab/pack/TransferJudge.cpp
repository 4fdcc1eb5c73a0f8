#include "lab/pack/TransferJudge.h"

#include "lab/pack/Expression.h"
#include "lab/pack/NearestWord.h"
#include "lab/pack/Quoted.h"
#include "lab/pack/RandomResidues.h"

namespace labpack {

namespace {

using NameSet = std::set<std::string, std::less<>>;

// Which way look-alike letters were swapped in a name typed for the scheme's:
// a Cyrillic letter is two bytes, a Latin one one.
std::string SwappedLetters(const std::string &typed, const std::string &scheme)
{
    bool cyrillicForLatin = false, latinForCyrillic = false;
    const std::vector<std::string_view> a = Letters(typed), b = Letters(scheme);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            (a[i].size() > b[i].size() ? cyrillicForLatin : latinForCyrillic) = true;
    return cyrillicForLatin && latinForCyrillic ? "русские и латинские буквы перепутаны"
           : cyrillicForLatin                   ? "русские буквы вместо латинских"
                                                : "латинские буквы вместо русских";
}

// Why a name the scheme has not is no answer: most often a letter of one
// alphabet typed for one of the other that looks the same.
std::string UnknownName(const std::string &name, const NameSet &known)
{
    for (const std::string &candidate : known)
        if (LookAlike(candidate) == LookAlike(name))
            return "в обозначении " + Quoted(name) + " " + SwappedLetters(name, candidate) + ": в схеме " +
                   Quoted(candidate);
    std::string list;
    for (const std::string &candidate : known)
        list += (list.empty() ? "" : ", ") + candidate;
    return "обозначения " + Quoted(name) + " в схеме нет" + (list.empty() ? "" : ": в ней " + list);
}

} // namespace

const Element *AskedBlock(const Scheme &scheme)
{
    for (const Element &element : scheme.equivalent.elements)
        if (element.kind == ElementKind::Block && element.transfer.asked)
            return &element;
    return nullptr;
}

TransferJudgement JudgeTransfer(const Scheme &scheme, std::string_view typed)
{
    const Expression &expected = AskedBlock(scheme)->transfer.expression;
    Expression answer;
    try {
        answer = ParseExpression(typed);
    } catch (const ExpressionError &error) {
        return {TransferVerdict::Malformed, std::string("Передаточная функция не понята: ") + error.what()};
    }
    const NameSet known = UnknownNames(scheme);
    for (const std::string &name : Names(answer))
        if (!known.contains(name))
            return {TransferVerdict::Malformed, "Передаточная функция не понята: " + UnknownName(name, known)};
    // Equal rational functions agree everywhere both are defined; unequal
    // ones at a random point with a chance of about their degree over 2^61.
    constexpr int Points = 12, Draws = 4 * Points;
    RandomResidues random;
    NameValues values;
    int compared = 0;
    for (int draw = 0; draw < Draws && compared < Points; ++draw) {
        for (const std::string &name : known)
            values[name] = random.Next();
        const std::optional<Residue> want = Evaluate(expected, values), got = Evaluate(answer, values);
        if (!want || !got)
            continue; // a denominator 0 at this point: draw another
        if (*want != *got)
            return {TransferVerdict::Wrong, {}};
        ++compared;
    }
    // An answer undefined wherever it is tried, "1/(W1-W1)", equals nothing.
    return {compared == Points ? TransferVerdict::Right : TransferVerdict::Wrong, {}};
}

} // namespace labpack
