#include "lab/pack/AnswerKey.h"

#include "lab/pack/PackError.h"

#include <algorithm>

namespace labpack {

namespace {

// The signed signal a term brings to its element: the junction's sign times
// the sign of the referenced wire's label.
int TermValue(const Diagram &diagram, const Term &term)
{
    const int value = diagram.elements.at(static_cast<std::size_t>(term.source)).label.Value();
    return term.subtracted ? -value : value;
}

// "у сумматора «С1»": whose list it is, as a message says it.
std::string Whose(const Element &element)
{
    switch (element.kind) {
    case ElementKind::Input: return "у входа системы «" + element.name + "»";
    case ElementKind::Output: return "у выхода системы «" + element.name + "»";
    case ElementKind::Junction: return "у сумматора «" + element.name + "»";
    case ElementKind::Block: break;
    }
    return "у звена «" + element.name + "»";
}

// The list test accepts every answer for an empty list, and finds a value
// typed once as often as the list names it: such a key would accept a wrong
// answer.
void RequireTellable(const Pack &pack, const ElementRow &row, const Element &element,
                     const std::vector<int> &values, const char *side)
{
    if (values.empty())
        throw PackError(pack.fileName, row.line,
                        Whose(element) + " нет " + side +
                            " сигналов: пустой список проверка примет при любом ответе");
    for (auto it = values.begin(); it != values.end(); ++it)
        if (std::find(it + 1, values.end(), *it) != values.end())
            throw PackError(pack.fileName, row.line,
                            Whose(element) + " сигнал " + StudentNotation({*it}) +
                                " дважды среди " + side +
                                ": проверка списком не отличит ответ, где он назван один раз");
}

} // namespace

std::vector<KeyRow> DeriveKey(const Pack &pack, const Scheme &scheme)
{
    const Diagram &diagram = scheme.equivalent;
    std::vector<KeyRow> key;
    for (const ElementRow &row : scheme.rows) {
        if (row.element < 0 || static_cast<std::size_t>(row.element) >= diagram.elements.size())
            throw PackError(pack.fileName, row.line, "строка таблицы не называет элемента эквивалентной схемы");
        const Element &element = diagram.elements[static_cast<std::size_t>(row.element)];
        KeyRow keyRow{row.label, {}, {}};
        for (const Term &term : element.inputs)
            keyRow.inputs.push_back(TermValue(diagram, term));
        if (element.kind != ElementKind::Output)
            keyRow.outputs.push_back(element.label.Value());
        RequireTellable(pack, row, element, keyRow.inputs, "входящих");
        RequireTellable(pack, row, element, keyRow.outputs, "выходящих");
        key.push_back(std::move(keyRow));
    }
    return key;
}

namespace {

std::string JoinValues(const std::vector<int> &values, const char *letter)
{
    std::string text;
    for (int value : values) {
        if (!text.empty())
            text += ", ";
        if (value < 0)
            text += '-';
        text += letter + std::to_string(value < 0 ? -value : value);
    }
    return text;
}

} // namespace

std::string ExpectedText(const std::vector<int> &values)
{
    return JoinValues(values, "");
}

std::string StudentNotation(const std::vector<int> &values)
{
    return JoinValues(values, "x");
}

} // namespace labpack
