#pragma once
// The text of a preference store's file: the header line "vexlings-prefs 1", then one line a value:
// its kind ("i", "f" or "s"), a tab, the escaped key, a tab and the value (texts escaped), each
// line ended by a line feed.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::PrefsFile {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Contents {
    Values values;
    // The lines that could not be read, as they stand in the file, in file order.
    std::vector<std::string> badLines;
};

// Every intact line's value (a later line of the same key wins) and the lines that are not intact:
// malformed ones, and a last line without its line feed, which a write cut short may have left
// reading as another value ("2.5" as "2"). Lines may end in CR LF; the header may be missing.
Contents Parse(std::string_view text);

std::string Format(const Values& values);

} // namespace Engine::PrefsFile
