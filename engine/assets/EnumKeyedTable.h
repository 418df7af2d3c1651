#pragma once
// A content table keyed by an enumeration: an object whose keys are the names of the enumeration's
// values, each entry read by the caller's reader. A key that names no value fails the field.

#include "engine/assets/AssetFields.h"

#include "base/types/Enum.h"

#include <map>
#include <utility>

namespace Engine {

// The entries join what `table` holds; nothing of it changes when one of them fails.
template <class K, class V, class Read>
void ReadEnumKeyedTable(const AssetField& field, std::map<K, V>& table, Read read) {
    std::map<K, V> readTable;
    for (const auto& [key, value] : field.Entries()) {
        K parsed{};
        if (!vx::TryParseEnum(key, parsed, false)) value.Fail("'" + key + "' is not a key of this table");
        readTable[parsed] = read(value);
    }
    readTable.merge(table);
    table = std::move(readTable);
}

} // namespace Engine
