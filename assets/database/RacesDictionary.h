#pragma once
// The race registry: one RaceAssets per race key, made on first request and dropped when its skin
// bundle is released at a scene change, with the generic entry and the skeleton look ever present.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vexlings::Models {
class Race;
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Game::AssetsDatabase {

class RaceAssets;

class RacesDictionary {
public:
    // The entries of "Generic|Naked" and "Bones|Naked" (the skeleton look of animals).
    static inline std::shared_ptr<RaceAssets> GenericRace;
    static inline std::shared_ptr<RaceAssets> XRayView;
    // A skin of id 0 named "Naked", standing for no particular skin.
    static const std::shared_ptr<Models::Skin>& GenericSkin();

    // Makes the generic entry, then the skeleton entry.
    void Initialize();
    // The entry of the race key, made and kept on first request.
    std::shared_ptr<RaceAssets> GetAssets(const std::string& raceKey);
    // The entry of a skin: GenericSkin gives the generic entry; any other skin the entry of its race
    // name, "|" and its name. ArgumentNullException "skin".
    std::shared_ptr<RaceAssets> GetAssets(const Models::Skin* skin);
    // The entry of the race's one skin named "Naked"; ArgumentNullException "race", and
    // InvalidOperationException when the race has no such skin or several.
    std::shared_ptr<RaceAssets> GetDefaultAssets(const Models::Race* race);
    static std::string GetAssetBundleName(const Models::Skin& skin);

    // Drops the entry whose skin bundle was released; a warning when no entry uses that bundle.
    void ConsiderUnloaded(const std::string& raceRelatedBundle);
    // Does nothing: entries go with their bundles.
    void UnloadAll() {}

    bool Contains(std::string_view raceKey) const { return _loadedRaces.find(raceKey) != _loadedRaces.end(); }

private:
    std::map<std::string, std::shared_ptr<RaceAssets>, std::less<>> _loadedRaces;
    // Skin bundle name to race key, kept when an entry is made: a key cannot be rebuilt from the
    // lower-case bundle name (names with capitals inside or with "_" would come out wrong).
    std::map<std::string, std::string, std::less<>> _raceKeysBySkinBundle;
};

} // namespace Vexlings::Game::AssetsDatabase
