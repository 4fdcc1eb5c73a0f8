#include "lab/pack/Proof.h"

#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/Expression.h"
#include "lab/pack/PrimeField.h"
#include "lab/pack/RandomResidues.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace labpack {

namespace {

using Residue = PrimeField::Residue;

// Two different rational functions of the unknowns agree at a random point
// with a chance of about their degree over 2^61: at this many points, never.
constexpr int Points = 24;
// A point where some denominator vanishes is drawn again, this often at most
// in all: the reader refused any transfer undefined everywhere, so a second
// draw is already as rare as a coincidence.
constexpr int Draws = 4 * Points;

// One point: a value for every signal number at a system input and for
// every unknown transfer.
struct Point {
    std::array<Residue, 10> signals{}; // index by signal number
    NameValues unknowns;
};

// A transfer undefined at the point drawn.
struct Undefined {};

const char *DiagramName(const Scheme &scheme, const Diagram &diagram)
{
    return &diagram == &scheme.source ? "исходной" : "эквивалентной";
}

std::string LabelText(const SignalLabel &label)
{
    return StudentNotation({label.Value()});
}

bool HasWire(const Element &element)
{
    return element.kind != ElementKind::Output;
}

class SchemeProof {
public:
    SchemeProof(const Pack &pack, const Scheme &scheme) : FPack(pack), FScheme(scheme) {}

    void Run()
    {
        CheckWiring(FScheme.source);
        CheckWiring(FScheme.equivalent);
        CompareEnds();
        RandomResidues source;
        const std::set<std::string, std::less<>> names = UnknownNames(FScheme);
        int proven = 0;
        for (int draw = 0; draw < Draws && proven < Points; ++draw) {
            Point point;
            for (std::size_t n = 1; n < point.signals.size(); ++n)
                point.signals[n] = source.Next();
            for (const std::string &name : names)
                point.unknowns[name] = source.Next();
            try {
                CompareWires(point);
                ++proven;
            } catch (const Undefined &) {
            }
        }
        if (proven < Points)
            throw PackError(FPack.fileName, FScheme.line,
                            "передаточные функции схемы почти всюду не определены (знаменатель 0): проверьте их");
        if (FProblems.empty())
            return;
        std::string message = "эквивалентная схема не равносильна исходной";
        const char *separator = ": ";
        for (const auto &entry : FProblems) {
            message += separator + entry.second;
            separator = "; ";
        }
        throw PackError(FPack.fileName, FScheme.line, message + Hint());
    }

private:
    // What the reader guarantees, held here too: a fault must not become a crash.
    void CheckWiring(const Diagram &diagram) const
    {
        for (const Element &element : diagram.elements) {
            const bool connected = std::all_of(element.inputs.begin(), element.inputs.end(), [&](const Term &term) {
                return term.source >= 0 && static_cast<std::size_t>(term.source) < diagram.elements.size() &&
                       HasWire(diagram.elements[static_cast<std::size_t>(term.source)]);
            });
            if (!connected || (element.kind == ElementKind::Output && element.inputs.size() != 1))
                throw PackError(FPack.fileName, element.line, "вход элемента «" + element.name + "» ни с чем не соединён");
        }
    }

    // The system's inputs as a set, its outputs as a list in value order.
    void CompareEnds()
    {
        const auto ends = [](const Diagram &diagram, ElementKind kind) {
            std::vector<int> values;
            for (const Element &element : diagram.elements)
                if (element.kind == kind)
                    values.push_back(kind == ElementKind::Input
                                         ? element.label.Value()
                                         : diagram.elements[static_cast<std::size_t>(element.inputs[0].source)]
                                               .label.Value());
            std::sort(values.begin(), values.end());
            if (kind == ElementKind::Input)
                values.erase(std::unique(values.begin(), values.end()), values.end());
            return values;
        };
        for (ElementKind kind : {ElementKind::Input, ElementKind::Output}) {
            const std::vector<int> source = ends(FScheme.source, kind), equivalent = ends(FScheme.equivalent, kind);
            if (source != equivalent)
                FProblems.emplace(kind == ElementKind::Input ? -2 : -1,
                                  std::string(kind == ElementKind::Input ? "входы" : "выходы") +
                                      " различаются: у исходной " + StudentNotation(source) +
                                      ", у эквивалентной " + StudentNotation(equivalent));
        }
    }

    // Why a proof that fails may fail where the text reads right: a name
    // the equivalent diagram brings in is an unknown the source has not
    // ("W12" for W1·W2), and a block named by an unknown ("звено W1 W2:")
    // has the rest of the words for its transfer.
    std::string Hint() const
    {
        const std::set<std::string, std::less<>> known = UnknownNames(FScheme.source);
        const std::set<std::string, std::less<>> all = UnknownNames(FScheme);
        for (const Diagram *diagram : {&FScheme.source, &FScheme.equivalent})
            for (const Element &element : diagram->elements)
                if (element.kind == ElementKind::Block && element.name != element.transfer.text &&
                    all.contains(element.name))
                    return " (звено строки " + std::to_string(element.line) + " названо «" + element.name +
                           "», как неизвестная, а его функция — «" + element.transfer.text +
                           "»; произведение пишется со знаком: W1·W2)";
        for (const Element &element : FScheme.equivalent.elements)
            if (element.kind == ElementKind::Block)
                for (const std::string &name : Names(element.transfer.expression))
                    if (!known.contains(name))
                        return " (обозначения «" + name + "» строки " + std::to_string(element.line) +
                               " в исходной схеме нет: каждое обозначение — своя неизвестная; произведение "
                               "пишется W1·W2)";
        return {};
    }

    static Residue TransferValue(const Element &element, const Point &point)
    {
        const std::optional<Residue> value = Evaluate(element.transfer.expression, point.unknowns);
        if (!value)
            throw Undefined{};
        return *value;
    }

    // Every element's value at the point: its wire's, or for an output, the
    // wire it shows. Each wire is an unknown of one equation.
    std::vector<Residue> Solve(const Diagram &diagram, const Point &point) const
    {
        const std::size_t count = diagram.elements.size();
        PrimeField::Matrix matrix(count, std::vector<Residue>(count, 0));
        std::vector<Residue> rhs(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            const Element &element = diagram.elements[i];
            matrix[i][i] = 1;
            for (const Term &term : element.inputs) {
                const std::size_t source = static_cast<std::size_t>(term.source);
                Residue factor = element.kind == ElementKind::Block ? TransferValue(element, point) : 1;
                if (term.subtracted)
                    factor = PrimeField::Negate(factor);
                matrix[i][source] = PrimeField::Subtract(matrix[i][source], factor);
            }
            if (element.kind == ElementKind::Input) {
                const Residue value = point.signals.at(static_cast<std::size_t>(element.label.number));
                rhs[i] = element.label.negated ? PrimeField::Negate(value) : value;
            }
        }
        std::optional<std::vector<Residue>> values = PrimeField::Solve(std::move(matrix), std::move(rhs));
        if (!values)
            throw PackError(FPack.fileName, diagram.line,
                            std::string("сигналы ") + DiagramName(FScheme, diagram) +
                                " схемы не определяются однозначно: петля, в которой сигнал равен сам себе");
        return *values;
    }

    // A wire's signal as its label names it: the wire's value, sign undone.
    static Residue Signal(const std::vector<Residue> &values, const Element &element, std::size_t index)
    {
        return element.label.negated ? PrimeField::Negate(values[index]) : values[index];
    }

    // The first wire of each signal number in a diagram.
    static std::map<int, std::size_t> FirstWires(const Diagram &diagram)
    {
        std::map<int, std::size_t> first;
        for (std::size_t i = 0; i < diagram.elements.size(); ++i)
            if (HasWire(diagram.elements[i]))
                first.emplace(diagram.elements[i].label.number, i);
        return first;
    }

    void CompareWires(const Point &point)
    {
        const Diagram *diagrams[] = {&FScheme.source, &FScheme.equivalent};
        std::vector<Residue> values[2];
        std::map<int, std::size_t> first[2];
        for (int d = 0; d < 2; ++d) {
            values[d] = Solve(*diagrams[d], point);
            first[d] = FirstWires(*diagrams[d]);
            const std::vector<Element> &elements = diagrams[d]->elements;
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (!HasWire(elements[i]))
                    continue;
                const std::size_t j = first[d].at(elements[i].label.number);
                if (Signal(values[d], elements[i], i) != Signal(values[d], elements[j], j))
                    FProblems.emplace(elements[i].label.number,
                                      "в " + std::string(DiagramName(FScheme, *diagrams[d])) + " схеме " +
                                          Described(elements[j]) + " и " + Described(elements[i]) +
                                          " не согласуются");
            }
        }
        for (const auto &[number, i] : first[1]) {
            const auto source = first[0].find(number);
            if (source == first[0].end())
                continue;
            const Element &equivalent = FScheme.equivalent.elements[i];
            const Element &original = FScheme.source.elements[source->second];
            if (Signal(values[1], equivalent, i) != Signal(values[0], original, source->second))
                FProblems.emplace(number, Described(equivalent) + " эквивалентной схемы не согласуется с " +
                                              Described(original) + " исходной");
        }
    }

    // "x4 (строка 20)"
    static std::string Described(const Element &element)
    {
        return LabelText(element.label) + " (строка " + std::to_string(element.line) + ")";
    }

    const Pack &FPack;
    const Scheme &FScheme;
    // By signal number, the first problem found with it; the ends' first.
    std::map<int, std::string> FProblems;
};

} // namespace

void ProveScheme(const Pack &pack, const Scheme &scheme)
{
    SchemeProof(pack, scheme).Run();
}

} // namespace labpack
