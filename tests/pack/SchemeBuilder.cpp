/*
 * Builds a Diagram in memory, one element a call, for tests that need one without pack text. The
 * adding methods each fill an Element and pass it to Add, which stamps the next line number and
 * returns the element's index. Terms refer to elements by that index, so elements are only
 * appended, never moved or removed. A loop is closed last: its term is given some source at first
 * and Connect replaces it once the real one has an index.
 */
#include "tests/pack/SchemeBuilder.h"

namespace packtest {

using namespace labpack;

// Only the last character is read as the number, so "-x2" gives {2, true} and "x12" would give 2.
// The text must not be empty, since front() and back() don't check.
SignalLabel Label(const std::string &text)
{
    const bool negated = text.front() == '-';
    return {text.back() - '0', negated};
}

Term Plus(int source)
{
    return {source, false};
}

Term Minus(int source)
{
    return {source, true};
}

int DiagramBuilder::Add(Element element)
{
    element.line = FLine++;
    FDiagram.elements.push_back(std::move(element));
    return static_cast<int>(FDiagram.elements.size()) - 1;
}

int DiagramBuilder::Input(const std::string &label)
{
    Element element;
    element.kind = ElementKind::Input;
    element.name = label;
    element.label = Label(label);
    return Add(element);
}

int DiagramBuilder::Junction(const std::string &name, std::vector<Term> terms, const std::string &label)
{
    Element element;
    element.kind = ElementKind::Junction;
    element.name = name;
    element.inputs = std::move(terms);
    element.label = Label(label);
    return Add(element);
}

int DiagramBuilder::Block(const std::string &name, const std::string &transfer, int source, const std::string &label)
{
    Element element;
    element.kind = ElementKind::Block;
    element.name = name;
    element.transfer.text = transfer;
    if (transfer.front() == 'W') {
        const bool inverse = transfer.ends_with("(-1)");
        element.transfer.kind = inverse ? Transfer::Kind::Inverse : Transfer::Kind::Unknown;
        // "W1(-1)" is cut at its bracket to W1. "W1" has none, so find() gives npos and substr()
        // keeps it whole.
        element.transfer.name = transfer.substr(0, transfer.find('('));
    } else {
        element.transfer.kind = Transfer::Kind::Constant;
        const std::size_t slash = transfer.find('/');
        element.transfer.numerator = std::stoll(transfer.substr(0, slash));
        if (slash != std::string::npos)
            element.transfer.denominator = std::stoll(transfer.substr(slash + 1));
    }
    element.inputs = {Plus(source)};
    element.label = Label(label);
    return Add(element);
}

int DiagramBuilder::Output(int source)
{
    Element element;
    element.kind = ElementKind::Output;
    // at() throws for an index not yet added, so an output can only follow its source.
    element.name = "выход " + FDiagram.elements.at(static_cast<std::size_t>(source)).name;
    element.inputs = {Plus(source)};
    return Add(element);
}

void DiagramBuilder::Connect(int element, std::size_t term, int source)
{
    FDiagram.elements.at(static_cast<std::size_t>(element)).inputs.at(term).source = source;
}

} // namespace packtest
