/*
 * Holds pairs of opening and closing markup in one process-wide map, keyed by lower-cased name.
 */
#include "engine/ui/text/RichTextStyleSheet.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Engine {
namespace {

// "Title" and "TITLE" both become "title", so they share one entry.
std::string Key(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Built on first use, so it can be filled even during static initialization.
std::map<std::string, RichTextStyleSheet::Style>& Styles() {
    static std::map<std::string, RichTextStyleSheet::Style> styles;
    return styles;
}

} // namespace

void RichTextStyleSheet::Register(std::string_view name, std::string opening, std::string closing) {
    Styles()[Key(name)] = Style{std::move(opening), std::move(closing)};
}

void RichTextStyleSheet::Unregister(std::string_view name) { Styles().erase(Key(name)); }

// Returns a copy, so the result outlives a later Unregister or Clear.
std::optional<RichTextStyleSheet::Style> RichTextStyleSheet::Find(std::string_view name) {
    auto it = Styles().find(Key(name));
    if (it == Styles().end()) return std::nullopt;
    return it->second;
}

void RichTextStyleSheet::Clear() { Styles().clear(); }

} // namespace Engine
