/*
 * Turns preference values into text and back, one value a line under a header line. Parse sorts
 * the input into values and lines it can't accept, so that damage in one line does not cost the
 * others. Format writes what Parse reads: escaping keeps tabs and line ends out of keys and texts,
 * which lets the reader split on them blindly.
 */
#include "engine/prefs/PrefsFile.h"

#include <charconv>
#include <optional>
#include <utility>

namespace Engine::PrefsFile {
namespace {

// Recognised on the first line alone and only as an exact match; anywhere else it counts as a bad
// line.
constexpr std::string_view kHeader = "vexlings-prefs 1";

// The backslash is escaped as well, or a text holding a real backslash and a "t" would come back
// as a tab.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Strict: an unknown escape or a backslash at the very end rejects the whole text instead of
// guessing.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole field: "12x", an empty field and an int out of range are all
    // refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Writes the shortest text that reads back as the same float, whatever the locale: 0.1f gives
// "0.1".
std::string FormatFloat(float v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

// One value line: kind, tab, key, tab, value. Escaped texts hold no tab, so the fields are plain.
std::optional<std::pair<std::string, Value>> ParseLine(std::string_view line) {
    const std::size_t t1 = line.find('\t');
    // The kind is exactly one character, which also makes line[0] valid below. In "i", tab,
    // "coins", tab, "5" the tabs are at 1 and 7, so the key is the 5 characters from 2.
    if (t1 != 1) return std::nullopt;
    const std::size_t t2 = line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) return std::nullopt;
    std::optional<std::string> key = Unescape(line.substr(t1 + 1, t2 - t1 - 1));
    if (!key) return std::nullopt;
    const std::string_view raw = line.substr(t2 + 1);
    switch (line[0]) {
    case 'i':
        if (auto v = ParseNumber<int>(raw)) return std::pair<std::string, Value>(std::move(*key), *v);
        return std::nullopt;
    case 'f':
        if (auto v = ParseNumber<float>(raw)) return std::pair<std::string, Value>(std::move(*key), *v);
        return std::nullopt;
    case 's':
        if (auto v = Unescape(raw)) return std::pair<std::string, Value>(std::move(*key), std::move(*v));
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace

Contents Parse(std::string_view text) {
    Contents contents;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const bool complete = end != std::string_view::npos;
        const std::string_view raw = text.substr(0, complete ? end : text.size());
        text.remove_prefix(complete ? end + 1 : text.size());
        // Escaped texts hold no carriage return: one before the line feed came from an editor.
        std::string_view line = raw;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool header = first && line == kHeader;
        first = false;
        if (header || (complete && line.empty())) continue;
        // A last line without its line feed may have been cut short, with 120 left as 12, so it is
        // kept as bad even if it would parse.
        if (complete) {
            if (auto value = ParseLine(line)) {
                // When a key appears twice, the later line wins.
                contents.values.insert_or_assign(std::move(value->first), std::move(value->second));
                continue;
            }
        }
        // Keeps the line as it was read, carriage return included.
        contents.badLines.emplace_back(raw);
    }
    return contents;
}

std::string Format(const Values& values) {
    std::string content(kHeader);
    content += '\n';
    for (const auto& [key, value] : values) {
        // The letter preserves the type: the float 1 is also written as "1", and only "f" tells it
        // from an int.
        if (auto* i = std::get_if<int>(&value)) content += "i\t" + Escape(key) + "\t" + std::to_string(*i);
        else if (auto* f = std::get_if<float>(&value)) content += "f\t" + Escape(key) + "\t" + FormatFloat(*f);
        else content += "s\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value));
        // The last line needs its line feed too, or Parse would take it as cut short.
        content += '\n';
    }
    return content;
}

} // namespace Engine::PrefsFile
