/*
 * Keeps one shared, ordered list of named layers and answers lookups between name, id and drawing
 * position by scanning it. Ids stay fixed while a name remains listed; positions are worked out
 * anew whenever the list is replaced.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Loop.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <mutex>

namespace Engine {
namespace {

constexpr const char* kDefaultName = "Default";

struct LayerTable {
    std::vector<SortingLayer> layers{{SortingLayer::kDefaultId, kDefaultName, 0}};
    int nextId = 1;
};

// The first call registers a reset hook that puts back the lone default layer and restarts ids at
// 1.
LayerTable& Table() {
    static LayerTable table;
    static std::once_flag hook;
    std::call_once(hook, [] { Loop::AddResetHook([] { Table() = LayerTable{}; }); });
    return table;
}

const SortingLayer* FindById(int id) {
    for (const SortingLayer& l : Table().layers)
        if (l.id == id) return &l;
    return nullptr;
}

const SortingLayer* FindByName(std::string_view name) {
    for (const SortingLayer& l : Table().layers)
        if (l.name == name) return &l;
    return nullptr;
}

} // namespace

std::vector<SortingLayer> SortingLayer::layers() { return Table().layers; }

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    std::vector<std::string> ordered = names;
    // Names are checked before the table is touched, so a throw leaves the old layers in place.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i].empty()) throw vx::ArgumentException("A sorting layer needs a name.", "names");
        if (std::find(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(i), ordered[i]) !=
            ordered.begin() + static_cast<std::ptrdiff_t>(i))
            throw vx::ArgumentException("The sorting layer \"" + ordered[i] + "\" is listed twice.", "names");
    }
    if (std::find(ordered.begin(), ordered.end(), kDefaultName) == ordered.end()) ordered.insert(ordered.begin(), kDefaultName);

    LayerTable& table = Table();
    std::vector<SortingLayer> next;
    next.reserve(ordered.size());
    for (const std::string& name : ordered) {
        const SortingLayer* existing = FindByName(name);
        // On a fresh table, {"Back", "Default", "UI"} gets the ids 1, 0, 2. Setting {"UI"} next
        // keeps its id 2 at position 1, and "Back" listed again later gets 3, since dropped ids
        // aren't reused before a reset.
        int id = existing ? existing->id : table.nextId++;
        next.push_back({id, name, static_cast<int>(next.size())});
    }
    table.layers = std::move(next);
}

int SortingLayer::NameToID(std::string_view name) {
    const SortingLayer* l = FindByName(name);
    return l ? l->id : kDefaultId;
}

std::string SortingLayer::IDToName(int id) {
    const SortingLayer* l = FindById(id);
    return l ? l->name : std::string();
}

bool SortingLayer::IsValid(int id) { return FindById(id) != nullptr; }

int SortingLayer::GetLayerValueFromID(int id) {
    const SortingLayer* l = FindById(id);
    // Default can stand anywhere in the list, so its position is looked up, not taken as 0.
    if (!l) l = FindById(kDefaultId);
    return l ? l->value : 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

} // namespace Engine
