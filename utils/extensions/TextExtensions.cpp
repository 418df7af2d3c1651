/*
 * Moves entries within a string list, puts spaces between joined words and collects capitals. The
 * two text functions walk the characters once and share one test for capitals, A to Z, so bytes
 * outside that range never start a word or count as an initial.
 */
#include "utils/extensions/TextExtensions.h"

#include "base/errors/Exception.h"

#include <algorithm>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

// ASCII only: the texts treated here are identifiers and enumeration names.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

} // namespace

void ChangeElementIndex(std::vector<std::string>& list, std::string_view element, int index, bool allowPartialMatch) {
    auto found = allowPartialMatch
                     ? std::find_if(list.begin(), list.end(),
                                    [&](const std::string& entry) { return entry.find(element) != std::string::npos; })
                     : std::find(list.begin(), list.end(), element);
    if (found == list.end()) return;
    // Checked before the removal, so a bad index loses nothing.
    if (index < 0 || static_cast<std::size_t>(index) > list.size() - 1)
        throw vx::ArgumentOutOfRangeException("index", "Index must be within the bounds of the List.");
    // The text is taken out before erase invalidates the iterator. The index then applies to the
    // shortened list: moving A to 2 in A, B, C leaves B, C and puts A at the end.
    std::string moved = std::move(*found);
    list.erase(found);
    list.insert(list.begin() + index, std::move(moved));
}

std::string AddSpacesToSentence(std::string_view text, bool preserveAcronyms) {
    if (text.empty()) return {};
    std::string spaced;
    spaced.reserve(text.size() * 2);
    spaced += text[0];
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (IsUpper(c)) {
            const char previous = text[i - 1];
            const bool startsWord = previous != ' ' && !IsUpper(previous);
            // In "MyHTMLPage" the P follows L and precedes a, so it gets a space. The size test
            // keeps text[i + 1] in range, so a final capital never ends an acronym.
            const bool endsAcronym =
                preserveAcronyms && IsUpper(previous) && i < text.size() - 1 && !IsUpper(text[i + 1]);
            if (startsWord || endsAcronym) spaced += ' ';
        }
        spaced += c;
    }
    return spaced;
}

std::string GetUppercaseLetters(std::string_view text) {
    std::string letters;
    for (char c : text)
        if (IsUpper(c)) letters += c;
    return letters;
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
