#pragma once
// Diagrams built in code for the key's and the proof's tests, one element a
// call, each on a line of its own number so that messages can be matched.
#include "lab/pack/Pack.h"

#include <string>
#include <vector>

namespace packtest {

// "x2", "-x2".
labpack::SignalLabel Label(const std::string &text);

class DiagramBuilder {
public:
    explicit DiagramBuilder(int firstLine) : FLine(firstLine) {}

    // Each returns the element's index, for later terms to refer to.
    int Input(const std::string &label);
    // terms by element index: {Plus(0), Minus(3)}.
    int Junction(const std::string &name, std::vector<labpack::Term> terms, const std::string &label);
    // transfer: "W1", "W1(-1)" or a number "-1", "1/2" in lowest terms.
    int Block(const std::string &name, const std::string &transfer, int source, const std::string &label);
    int Output(int source);

    // Sets a term's source after the fact: a loop's feedback comes from a
    // wire written later.
    void Connect(int element, std::size_t term, int source);

    labpack::Diagram Build() const { return FDiagram; }

private:
    int Add(labpack::Element element);

    labpack::Diagram FDiagram;
    int FLine;
};

labpack::Term Plus(int source);
labpack::Term Minus(int source);

} // namespace packtest
