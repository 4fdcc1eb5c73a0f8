/*
 * Measures how few edits separate a mistyped word from each candidate, and maps Latin letters onto
 * their Cyrillic twins. NearestWord cuts both words into UTF-8 characters with Letters before
 * Distance compares them, so a Cyrillic letter of two bytes counts as one edit. LookAlike uses
 * neither and gives a form in which names can be compared.
 */
#include "lab/pack/NearestWord.h"

#include <algorithm>
#include <vector>

namespace labpack {

namespace {

constexpr std::size_t MaxDistance = 2;

// Optimal string alignment distance: a swap of neighbours counts once.
std::size_t Distance(const std::vector<std::string_view> &a, const std::vector<std::string_view> &b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            // With the swap tested next, "вхдо" against "вход" comes to d[2][2] + 1 = 1, where two
            // changes would make it 2.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

std::vector<std::string_view> Letters(std::string_view text)
{
    std::vector<std::string_view> letters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        letters.push_back(text.substr(i, length));
        i += length;
    }
    return letters;
}

std::string NearestWord(std::string_view word, std::span<const std::string_view> candidates)
{
    const std::vector<std::string_view> letters = Letters(word);
    if (letters.size() > 32) // no keyword is near a word that long; the table stays small
        return {};
    std::string nearest;
    // One past the limit, with a strict comparison: a distance of 3 never wins, and of equally
    // near candidates the first listed stays.
    std::size_t best = MaxDistance + 1;
    for (const std::string_view candidate : candidates)
        if (const std::size_t distance = Distance(letters, Letters(candidate)); distance < best) {
            best = distance;
            nearest = candidate;
        }
    return nearest;
}

std::string LookAlike(std::string_view word)
{
    // A letter's position here is its index into Cyrillic, so both lists must keep the same length
    // and order: "H" at 4 gives Cyrillic[4], "Н".
    constexpr std::string_view Latin = "ABCEHKMOPTXaceopxy";
    constexpr std::string_view Cyrillic[] = {"А", "В", "С", "Е", "Н", "К", "М", "О", "Р",
                                             "Т", "Х", "а", "с", "е", "о", "р", "х", "у"};
    std::string out;
    for (const char c : word) {
        const std::size_t at = Latin.find(c);
        out += at == std::string_view::npos ? std::string(1, c) : std::string(Cyrillic[at]);
    }
    return out;
}

} // namespace labpack
