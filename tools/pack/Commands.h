#pragma once
// The commands of blocklab-pack, one file each. A command prints its report
// to out; a fault that stops it is thrown as labpack::PackError, naming the
// file and line.
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace packtool {

// Reads the pack, derives every key, proves every scheme and compares the
// pictures with what the pack renders: one line per scheme on out, every
// fault found on errors. True when every scheme held.
bool Check(const std::filesystem::path &folder, std::ostream &out, std::ostream &errors);

// The derived key, a line per element row: scheme number, grid label,
// inputs, outputs, tab-separated, the lists in the student's notation.
// Every scheme is proven first: when one does not hold, its faults go to
// errors as Check names them, no key is printed, and the result is false.
bool Answers(const std::filesystem::path &folder, std::ostream &out, std::ostream &errors);

// Writes the pack's pictures into its folder.
void Render(const std::filesystem::path &folder, std::ostream &out);

// The variants a command line asks for: one number, written into the target
// folder itself, or a range first..last, each into a folder of the target
// named by its number.
struct VariantNumbers {
    std::uint64_t first = 1;
    std::uint64_t last = 1;
    bool range = false;
};

// Writes the pack's variants into the new folder target (which may exist if
// it is empty), each checked as Check would before it is written.
void Variant(const std::filesystem::path &folder, const VariantNumbers &numbers, const std::filesystem::path &target,
             std::ostream &out);

} // namespace packtool
