#pragma once
// A dictionary kept in one text: entries "key#value" joined by "§" (U+00A7), with no separator
// after the last entry; the empty dictionary is the empty text.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"

namespace Vexlings::Models {

class BinarySerializedDictionaryExtensions {
public:
    static constexpr char KEY_VALUE_SEPARATOR = '#';
    // "§" in UTF-8.
    static constexpr std::string_view ENTRIES_SEPARATOR = "\xC2\xA7";

    // Entries in the dictionary's order. Keys and values go through the converters, or their
    // default text form (invariant culture) when a converter is empty.
    template <class Map>
    static std::string BinarySerialize(const Map& dictionary,
                                       const std::function<std::string(const typename Map::key_type&)>& keyConverter = {},
                                       const std::function<std::string(const typename Map::mapped_type&)>& valueConverter = {}) {
        std::string text;
        std::size_t i = 0;
        for (const auto& [key, value] : dictionary) {
            text += keyConverter ? keyConverter(key) : vx::Format("{0}", key);
            text += KEY_VALUE_SEPARATOR;
            text += valueConverter ? valueConverter(value) : vx::Format("{0}", value);
            if (++i < dictionary.size()) text += ENTRIES_SEPARATOR;
        }
        return text;
    }

    // Dates as their tick counts.
    static std::string BinarySerialize(const std::map<std::int32_t, vx::DateTime>& dictionary);

    // Both converters are required. FormatException for a piece without "#" (the empty text is
    // one), ArgumentException for a key given twice.
    template <class K, class V>
    static std::map<K, V> BinaryDeserialize(std::string_view text, const std::function<K(std::string_view)>& keyConverter,
                                            const std::function<V(std::string_view)>& valueConverter) {
        if (!keyConverter) throw vx::ArgumentNullException("keyConverter");
        if (!valueConverter) throw vx::ArgumentNullException("valueConverter");
        std::map<K, V> dictionary;
        for (std::string_view piece : SplitEntries(text)) {
            const auto [key, value] = SplitEntry(piece);
            if (!dictionary.try_emplace(keyConverter(key), valueConverter(value)).second)
                throw vx::ArgumentException("An item with the same key has already been added.");
        }
        return dictionary;
    }

private:
    static std::vector<std::string_view> SplitEntries(std::string_view text);
    static std::pair<std::string_view, std::string_view> SplitEntry(std::string_view piece);
};

} // namespace Vexlings::Models
