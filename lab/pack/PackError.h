#pragma once
// A fault in a pack, named by file and line, worded for the instructor
// (in Russian). Whatever threw it, nothing half-read is used.
#include <stdexcept>
#include <string>

namespace labpack {

class PackError : public std::runtime_error {
public:
    // line 0: the fault concerns the whole file (empty, not UTF-8, too large).
    PackError(std::string fileName, int line, std::string message)
        : std::runtime_error(Compose(fileName, line, message)),
          FFileName(std::move(fileName)), FLine(line), FMessage(std::move(message))
    {
    }

    const std::string &FileName() const { return FFileName; }
    int Line() const { return FLine; }
    const std::string &Message() const { return FMessage; } // without file and line

private:
    // "blocklab-pack.txt, строка 12: неизвестный элемент «W7»"
    static std::string Compose(const std::string &fileName, int line, const std::string &message)
    {
        std::string text = fileName;
        if (line > 0)
            text += ", строка " + std::to_string(line);
        return text + ": " + message;
    }

    std::string FFileName;
    int FLine;
    std::string FMessage;
};

} // namespace labpack
