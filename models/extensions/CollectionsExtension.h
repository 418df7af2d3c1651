#pragma once
// Get-or-create in a dictionary.

namespace Vexlings::Models::Extensions::CollectionsExtension {

// The value under `key`; a new default value is added under it first when it is missing.
template <class Dictionary, class Key>
auto& GetOrAddNew(Dictionary& dictionary, const Key& key) {
    return dictionary.try_emplace(key).first->second;
}

} // namespace Vexlings::Models::Extensions::CollectionsExtension
