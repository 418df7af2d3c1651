#pragma once
// One side of the match being prepared: its player, whether it is played on this device, and its
// composition (race, skin, fortress, a weapon per animal), the very object the match record holds.
// The selection scenes write the player's choices into it; its confirmation sends them to the
// server for an online match, or moves a local match on to the other side and to the battle. For a
// side played by the computer it draws a composition at random.

#include "models/fortress/FortressCategory.h"
#include "models/staticdata/AnimalType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class Composition;
class FortressFull;
class Player;
class Weapon;
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::ApiProxy {

class MatchSetup;

class OpponentSetup {
public:
    // ArgumentNullException "composition" or "player" for none. The server's bot is shown with the
    // lobby's bot profile of the streak.
    OpponentSetup(MatchSetup& match, std::shared_ptr<Models::Composition> composition,
                  std::shared_ptr<Models::Player> player, bool isLocal);

    std::shared_ptr<Models::Player> Player;
    bool IsLocal = false;
    const std::shared_ptr<Models::Composition>& Composition() const noexcept { return _composition; }

    using WeaponMap = std::map<Models::AnimalType, std::shared_ptr<Models::Weapon>>;
    // The weapon of each animal from the composition's weapon ids; none without a weapon map.
    std::optional<WeaponMap> SelectedWeapons() const;
    // None clears the weapon ids; otherwise each entry writes its weapon's id under its animal, and
    // an entry without a weapon takes the animal's weapon away. Animals the map leaves out keep theirs.
    void SetSelectedWeapons(const std::optional<WeaponMap>& weapons);
    // Three weapons chosen, each usable now by the logged-in player.
    bool AreWeaponsConfigured() const;

    // Race and skin, a fortress and three weapons are chosen.
    bool IsFullyConfigured() const;

    // The composition's skin; none when unset.
    std::shared_ptr<Models::Skin> SelectedSkin() const;
    // The skin and its race. A fortress object reserved to another race goes with the change (a
    // fortress known by its id alone stays), and so does each chosen weapon reserved to another
    // race. The skin already chosen changes nothing.
    void SetSelectedSkin(const std::shared_ptr<Models::Skin>& skin);
    // None without a fortress id; the composition's object, else the cached fortress of the id,
    // kept in the composition (the cache's not-found error when it holds none).
    std::shared_ptr<Models::FortressFull> SelectedFortress() const;
    // The object and its id; none clears both.
    void SetSelectedFortress(std::shared_ptr<Models::FortressFull> fortress);
    // Race and skin set, and both usable now by the logged-in player.
    bool IsSkinConfigured() const;
    // A fortress is set and usable now.
    bool IsSelectedFortressValid() const;

    // The confirmation of the weapons scene. Online: the composition goes to "match/{0}/setup"
    // without its fortress object (the id alone), which is put back whatever the answer; the
    // battle follows the server's word that both sides are ready. Local, once this side is fully
    // configured: from the player's side on to the other side, which the computer completes at once
    // (then the battle loads from the weapons scene) or a second person chooses in the race and
    // skin scene. An error fails `callbacks` with "Unable to save match preferences" and is thrown on.
    void UpdateMatchSettings(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // Completes the second side, the computer's: whatever it lacks is drawn at random; the server's
    // bot then sends its composition to the server.
    void AssignAiComposition();

    // Draws a fortress among the playable ones of the allowed categories (only the public ones for
    // the server's bot), then fills the rest as the second form. ArgumentException "There are no
    // elements in this collection" when nothing can be drawn.
    static std::shared_ptr<Models::Composition> AssignRandomComposition(std::shared_ptr<Models::Composition> composition,
                                                                        bool isOnlineBot, Models::FortressCategory allowedCategories,
                                                                        std::optional<std::int32_t> skinId);
    // Race and skin (the given skin's race, or drawn among the logged-in player's available races and
    // their usable skins), the fortress, and a weapon per animal drawn among the logged-in player's
    // available weapons, each draw on its own. ArgumentNullException "composition" or "fortress".
    static std::shared_ptr<Models::Composition> AssignRandomComposition(std::shared_ptr<Models::Composition> composition,
                                                                        bool isOnlineBot, std::shared_ptr<Models::FortressFull> fortress,
                                                                        std::optional<std::int32_t> skinId);

private:
    void SendOnline(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void MoveOnLocally(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

    MatchSetup& _match;
    std::shared_ptr<Models::Composition> _composition;
};

} // namespace Vexlings::Game::ApiProxy
