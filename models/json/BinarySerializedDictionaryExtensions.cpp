/*
 * Writes dates as ticks through the shared template, and cuts dictionary text into entries, then
 * into keys and values, for BinaryDeserialize.
 */
#include "models/json/BinarySerializedDictionaryExtensions.h"

namespace Vexlings::Models {

std::string BinarySerializedDictionaryExtensions::BinarySerialize(const std::map<std::int32_t, vx::DateTime>& dictionary) {
    // Passing three arguments selects the template; this overload takes only one.
    return BinarySerialize(dictionary, {}, [](const vx::DateTime& value) { return std::to_string(value.Ticks()); });
}

std::vector<std::string_view> BinarySerializedDictionaryExtensions::SplitEntries(std::string_view text) {
    // The pieces are views into text, which must outlive them.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        // An empty text or a trailing separator yields an empty piece, which SplitEntry refuses.
        const std::size_t at = text.find(ENTRIES_SEPARATOR, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + ENTRIES_SEPARATOR.size();
    }
}

std::pair<std::string_view, std::string_view> BinarySerializedDictionaryExtensions::SplitEntry(std::string_view piece) {
    const std::size_t at = piece.find(KEY_VALUE_SEPARATOR);
    if (at == std::string_view::npos) throw vx::FormatException("Dictionary entry without '#': \"" + std::string(piece) + "\"");
    // For "1#a#b" the key is "1" and the value ends up as "a".
    std::string_view value = piece.substr(at + 1);
    // Only the part before a further "#" is the value.
    value = value.substr(0, value.find(KEY_VALUE_SEPARATOR));
    return {piece.substr(0, at), value};
}

} // namespace Vexlings::Models
