/*
 * Keeps one entry per race key and turns skins and races into such keys. The other lookups end in
 * the GetAssets that takes a key, which makes missing entries and fills both maps;
 * ConsiderUnloaded takes an entry out of both. Initialize should come before other requests,
 * because new "Naked" entries take GenericRace as their parent.
 */
#include "assets/database/RacesDictionary.h"

#include "assets/database/RaceAssets.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"

namespace Vexlings::Game::AssetsDatabase {

namespace {
// Registers the hook during static initialization; the comma expression just gives the constant
// its value. The two entries are static and hold a plain pointer to their registry, so without the
// hook they could outlive it.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] {
                                RacesDictionary::GenericRace.reset();
                                RacesDictionary::XRayView.reset();
                            }),
                            true);
} // namespace

const std::shared_ptr<Models::Skin>& RacesDictionary::GenericSkin() {
    static const std::shared_ptr<Models::Skin> skin = [] {
        auto made = std::make_shared<Models::Skin>();
        made->SetId(0);
        made->SetName(std::string("Naked"));
        return made;
    }();
    return skin;
}

void RacesDictionary::Initialize() {
    // This must be assigned before the next line, where the constructor of Bones|Naked reads
    // GenericRace as its parent.
    GenericRace = GetAssets(RaceAssets::GENERIC_RACE_NAME);
    XRayView = GetAssets(RaceAssets::XRAY_RACE_NAME);
}

std::shared_ptr<RaceAssets> RacesDictionary::GetAssets(const std::string& raceKey) {
    if (const auto found = _loadedRaces.find(raceKey); found != _loadedRaces.end()) return found->second;
    // The constructor may call back into this method for the parent, so asking for Cat|Zombie
    // stores Cat|Naked first.
    auto entry = std::make_shared<RaceAssets>(raceKey, *this);
    _loadedRaces.emplace(raceKey, entry);
    _raceKeysBySkinBundle[entry->SkinAssetBundleName()] = raceKey;
    return entry;
}

std::shared_ptr<RaceAssets> RacesDictionary::GetAssets(const Models::Skin* skin) {
    if (!skin) throw vx::ArgumentNullException("skin");
    // Compared by address, so another skin with id 0 and the name "Naked" is not taken for the
    // generic one.
    if (skin == GenericSkin().get()) return GetAssets(RaceAssets::GENERIC_RACE_NAME);
    return GetAssets(GetAssetBundleName(*skin));
}

std::shared_ptr<RaceAssets> RacesDictionary::GetDefaultAssets(const Models::Race* race) {
    if (!race) throw vx::ArgumentNullException("race");
    std::shared_ptr<Models::Skin> naked;
    // The loop runs to the end so that a second "Naked" skin is noticed.
    for (const auto& skin : Models::Extensions::ModelNavigationExtensions::GetSkins(*race)) {
        if (!skin || skin->Name() != "Naked") continue;
        if (naked) throw vx::InvalidOperationException("Sequence contains more than one matching element");
        naked = skin;
    }
    if (!naked) throw vx::InvalidOperationException("Sequence contains no matching element");
    return GetAssets(naked.get());
}

std::string RacesDictionary::GetAssetBundleName(const Models::Skin& skin) {
    const auto race = Models::Extensions::ModelNavigationExtensions::GetRace(skin);
    if (!race) throw vx::InvalidOperationException("The skin " + std::to_string(skin.Id()) + " belongs to no race");
    return race->Name().value_or("") + "|" + skin.Name().value_or("");
}

// Goes from bundle name to key to entry, for example skin_cat_zombie to Cat|Zombie. Only the
// registry's reference is dropped: a parent entry lives on while a child holds it, and a later
// request for the key makes a new entry.
void RacesDictionary::ConsiderUnloaded(const std::string& raceRelatedBundle) {
    const auto key = _raceKeysBySkinBundle.find(raceRelatedBundle);
    const auto entry = key == _raceKeysBySkinBundle.end() ? _loadedRaces.end() : _loadedRaces.find(key->second);
    if (entry == _loadedRaces.end()) {
        Engine::Debug::LogWarning("Cannot consider unload '" +
                                  (key == _raceKeysBySkinBundle.end() ? raceRelatedBundle : key->second) +
                                  "' since it is already not present in RacesDictionary");
        return;
    }
    _loadedRaces.erase(entry);
    _raceKeysBySkinBundle.erase(key);
}

} // namespace Vexlings::Game::AssetsDatabase
