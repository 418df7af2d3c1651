#pragma once
// The text and list family of the program-wide helpers: enumeration names turned into sentences
// shown to users, upper-case initials, and looking up and moving list entries.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vexlings::Game::Utils::ExtensionMethods {

// The first index whose element equals `value`; none when there is none, or when `value` is an
// absent pointer.
template <class T>
std::optional<int> IndexOf(std::span<const T> array, const T& value) {
    if constexpr (std::is_pointer_v<T> || requires { typename T::element_type; }) {
        if (value == nullptr) return std::nullopt;
    }
    for (std::size_t i = 0; i < array.size(); ++i)
        if (value == array[i]) return static_cast<int>(i);
    return std::nullopt;
}
template <class T>
std::optional<int> IndexOf(const std::vector<T>& array, const T& value) {
    return IndexOf(std::span<const T>(array), value);
}

// Moves the first occurrence of `element` to `index` (counted after its removal); with
// `allowPartialMatch` the entry moved is the first one that contains `element`. The list is left
// unchanged when there is no such entry. ArgumentOutOfRangeException "index" for an index outside the
// list, before anything is moved.
void ChangeElementIndex(std::vector<std::string>& list, std::string_view element, int index,
                        bool allowPartialMatch = false);

// A space before each capital that starts a word: "HelloWorld" → "Hello World", "MyHTMLPage" →
// "My HTML Page" ("My HTMLPage" without `preserveAcronyms`).
std::string AddSpacesToSentence(std::string_view text, bool preserveAcronyms = true);

// The upper-case letters of the text, in order.
std::string GetUppercaseLetters(std::string_view text);

} // namespace Vexlings::Game::Utils::ExtensionMethods
