/*
 * Fills three tables keyed by news category with one shared loop, which parses the category while
 * the caller's read function turns the field into a colour, a string or an asset reference.
 */
#include "assets/looks/NewsResources.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::Menu {

namespace {

template <class V, class Read>
void ReadByCategory(Engine::AssetFields& fields, const char* name, std::map<Models::NewsCategory, V>& table, Read read) {
    fields.Read(name, [&](const Engine::AssetField& f) {
        for (const auto& [key, value] : f.Entries()) {
            Models::NewsCategory category{};
            // The failure is raised on the entry itself and names the key, not just the table.
            if (!vx::TryParseEnum(key, category, false)) value.Fail("'" + key + "' is not a news category");
            // A category listed twice keeps its last value.
            table[category] = read(value);
        }
    });
}

} // namespace

void NewsResources::ReadAssetFields(Engine::AssetFields& fields) {
    ReadByCategory(fields, "CategoryColors", CategoryColors, [](const Engine::AssetField& v) { return v.AsColor(); });
    ReadByCategory(fields, "CategoryNames", CategoryNames, [](const Engine::AssetField& v) { return v.AsString(); });
    ReadByCategory(fields, "Templates", Templates, [](const Engine::AssetField& v) { return v.AsAsset<Engine::SceneObject>(); });
}

} // namespace Vexlings::Game::Menu
