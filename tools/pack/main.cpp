// blocklab-pack: the instructor's tool for scheme packs.
#include "lab/pack/Pack.h"
#include "lab/pack/PackError.h"
#include "tools/pack/Commands.h"
#include "tools/pack/Help.h"
#include "tools/pack/PackFiles.h"

#include <cctype>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

// Exit codes: 1 for a command that failed, 2 for a command line that could not be run; success is
// 0.
constexpr int Failed = 1;
constexpr int Misused = 2;

// A command line the tool cannot run.
struct Misuse {
    std::string message;
};

#ifdef _WIN32
// The arguments in UTF-8 from the wide command line: the narrow one is in
// the ANSI code page and loses a Cyrillic folder's name.
std::vector<std::string> Arguments(int, char **)
{
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Index 0 is the program's own name. If the split failed, wide is null and the list stays
    // empty, which Run reports as a missing command.
    for (int i = 1; wide && i < count; ++i) {
        // With length -1 the size counts the terminating zero: "Ю" takes 2 bytes, so size is 3 and
        // the string gets 2. The second call writes that zero over the string's own terminator.
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
        arguments.push_back(argument);
    }
    // The split arguments are one block that the caller frees; LocalFree accepts null.
    LocalFree(wide);
    return arguments;
}

// The console shows UTF-8 while the tool runs, and its own code page after.
class Utf8Console {
public:
    Utf8Console() : FCodePage(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console()
    {
        // 0 means the code page could not be read, so there is nothing to restore.
        if (FCodePage != 0)
            SetConsoleOutputCP(FCodePage);
    }
    // A copy would restore the code page a second time, while the tool may still be printing.
    Utf8Console(const Utf8Console &) = delete;
    Utf8Console &operator=(const Utf8Console &) = delete;

private:
    UINT FCodePage;
};
#else
std::vector<std::string> Arguments(int argc, char **argv)
{
    return {argv + 1, argv + argc};
}

// Empty, so that main declares the same object on every platform.
struct Utf8Console {};
#endif

// A variant's number, 1..MaxVariant, as written; nullopt for anything else.
std::optional<std::uint64_t> Number(const std::string &text)
{
    const std::string bound = std::to_string(labpack::MaxVariant);
    // The length and digit checks come before std::stoull, which would throw on an overflowing
    // value and accept a sign or leading spaces.
    if (text.empty() || text.size() > bound.size() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::uint64_t number = std::stoull(text);
    if (number < 1 || number > static_cast<std::uint64_t>(labpack::MaxVariant))
        return std::nullopt;
    return number;
}

// "7" or a range "1-25".
packtool::VariantNumbers VariantNumbersOf(const std::string &text)
{
    const std::string bound = std::to_string(labpack::MaxVariant);
    // Searched from position 1, so "-5" counts as a single wrong number and not as a range with an
    // empty start.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        const std::optional<std::uint64_t> number = Number(text);
        if (!number)
            throw Misuse{"номер варианта — целое число от 1 до " + bound + ", а не «" + text + "»"};
        return {*number, *number, false};
    }
    const std::optional<std::uint64_t> first = Number(text.substr(0, dash)), last = Number(text.substr(dash + 1));
    if (!first || !last || *first > *last)
        throw Misuse{"диапазон вариантов — два номера от 1 до " + bound +
                     " через дефис, первый не больше второго (например, 1-25), а не «" + text + "»"};
    // "5-5" is still a range: its variant goes into a subfolder named 5.
    return {*first, *last, true};
}

int Run(const std::vector<std::string> &arguments)
{
    std::vector<std::string> words;
    bool optionsEnd = false;
    for (const std::string &argument : arguments) {
        // "-1" is a (wrong) variant number, not an option.
        const bool option = argument.size() >= 2 && argument[0] == '-' && !std::isdigit(static_cast<unsigned char>(argument[1]));
        // A lone "-" is a word, and after "--" so is everything, which lets a folder's name begin
        // with a dash.
        if (optionsEnd || !option)
            words.push_back(argument);
        else if (argument == "--")
            optionsEnd = true;
        else if (argument == "-h" || argument == "--help") {
            std::cout << packtool::HelpText();
            return 0;
        } else if (argument == "--version") {
            std::cout << "blocklab-pack " BLOCKLAB_VERSION "\n";
            return 0;
        } else
            throw Misuse{"неизвестный параметр «" + argument + "»"};
    }
    // Checked only after the arguments are gone through, so --help works beside a wrong command.
    if (words.empty())
        throw Misuse{"не названа команда"};
    const std::string &command = words[0];
    const bool variant = command == "variant";
    if (!variant && command != "check" && command != "answers" && command != "render")
        throw Misuse{"неизвестная команда «" + command + "»"};
    if (words.size() != (variant ? 4u : 2u))
        throw Misuse{variant ? "команде variant нужны ПАПКА, НОМЕР и НОВАЯ_ПАПКА"
                             : "команде " + command + " нужна одна ПАПКА"};
    const std::filesystem::path folder = packtool::PathOf(words[1]);
    if (command == "check")
        return packtool::Check(folder, std::cout, std::cerr) ? 0 : Failed;
    if (command == "answers")
        return packtool::Answers(folder, std::cout, std::cerr) ? 0 : Failed;
    // Render and Variant report failure by throwing, where Check and Answers return false.
    if (command == "render")
        packtool::Render(folder, std::cout);
    else
        packtool::Variant(folder, VariantNumbersOf(words[2]), packtool::PathOf(words[3]), std::cout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared outside the try, so the console is still set to UTF-8 when the handlers print.
    [[maybe_unused]] const Utf8Console console;
    try {
        return Run(Arguments(argc, argv));
    } catch (const Misuse &misuse) {
        std::cerr << "blocklab-pack: " << misuse.message << "\nСправка: blocklab-pack --help\n";
        return Misused;
    } catch (const labpack::PackError &error) {
        std::cerr << error.what() << '\n';
        return Failed;
    } catch (const std::exception &error) {
        std::cerr << "blocklab-pack: " << error.what() << '\n';
        return Failed;
    }
}
