/*
 * Loads the bar art by sending four named fields through one adapter, which leaves the keys to
 * ReadEnumKeyedTable and passes along only how a single value is read.
 */
#include "assets/looks/ProgressBarResources.h"

#include "engine/assets/AssetFields.h"
#include "engine/assets/EnumKeyedTable.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

template <class K, class V, class Read>
void ReadTable(Engine::AssetFields& fields, const char* name, std::map<K, V>& table, Read read) {
    fields.Read(name, [&](const Engine::AssetField& f) { Engine::ReadEnumKeyedTable(f, table, read); });
}

} // namespace

void ProgressBarResources::ReadAssetFields(Engine::AssetFields& fields) {
    // Shared by the three tables keyed by bar size; the colour table is keyed by meaning and
    // brings its own reader.
    const auto sprite = [](const Engine::AssetField& f) { return f.AsAsset<Engine::Sprite>(); };
    ReadTable(fields, "FilledBarSprites", FilledBarSprites, sprite);
    ReadTable(fields, "FilledBarSpritesHsv", FilledBarSpritesHsv, sprite);
    ReadTable(fields, "BackgroundBarSprites", BackgroundBarSprites, sprite);
    ReadTable(fields, "BackgroundBarColors", BackgroundBarColors, [](const Engine::AssetField& f) { return f.AsColor(); });
}

} // namespace Vexlings::Game::Battlefield::GUI
