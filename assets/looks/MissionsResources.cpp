/*
 * Fills the mission art table from its content fields. ReadAssetFields pairs each field name with
 * the member it fills, directly for single sprites and colours, and through two helper templates
 * for keyed tables and lists. The callbacks write straight into the members, so a member whose
 * callback does not run keeps its starting value.
 */
#include "assets/looks/MissionsResources.h"

#include "engine/assets/AssetFields.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

// K is deduced from the map, and the unqualified TryParse lets a key type bring its own overload
// through argument-dependent lookup.
template <class K, class V>
void ReadMap(Engine::AssetFields& fields, const char* name, std::map<K, vx::ObjectRef<V>>& map) {
    fields.Read(name, [&](const Engine::AssetField& f) {
        for (const auto& [key, value] : f.Entries()) {
            K parsed{};
            if (!TryParse(key, parsed, false)) value.Fail("'" + key + "' is not a key of this table");
            // Assignment through [] means that a repeated key keeps the last entry.
            map[parsed] = value.template AsAsset<V>();
        }
    });
}

template <class V>
void ReadList(Engine::AssetFields& fields, const char* name, std::vector<vx::ObjectRef<V>>& list) {
    // Appends in content order without clearing the list, so an item's position in the content is
    // its slot number.
    fields.Read(name, [&](const Engine::AssetField& f) {
        for (const Engine::AssetField& item : f.Items()) list.push_back(item.template AsAsset<V>());
    });
}

} // namespace

void MissionsResources::ReadAssetFields(Engine::AssetFields& fields) {
    // Each pair holds the member's address, which lets five fields of one type share a callback.
    for (const auto& entry : {std::pair{"AnimalTarget", &AnimalTarget}, std::pair{"FortressTarget", &FortressTarget},
                              std::pair{"OpponentTarget", &OpponentTarget}, std::pair{"SelfTarget", &SelfTarget},
                              std::pair{"AnySpecialMoveCondition", &AnySpecialMoveCondition}})
        fields.Read(entry.first, [target = entry.second](const Engine::AssetField& f) { *target = f.AsAsset<Engine::Sprite>(); });
    ReadMap(fields, "ElementalCondition", ElementalCondition);
    ReadMap(fields, "CompletionSounds", CompletionSounds);
    ReadMap(fields, "IngameStatusChangeSounds", IngameStatusChangeSounds);
    ReadList(fields, "MissionReferences", MissionReferences);
    ReadList(fields, "MissionReferenceIcons", MissionReferenceIcons);
    fields.Read("DailyColor", [&](const Engine::AssetField& f) { DailyColor = f.AsColor(); });
    fields.Read("WeeklyColor", [&](const Engine::AssetField& f) { WeeklyColor = f.AsColor(); });
    ReadMap(fields, "TrackingUIs", TrackingUIs);
}

} // namespace Vexlings::Game::Menu
