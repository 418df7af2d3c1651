#pragma once
// The controller of the fortress selection scene, the second choice of a match's set-up: it lists
// the fortresses the match allows that are validated and usable (only the favourites when the
// player asks), shows the picked one as a postcard with its name, category, value, durability,
// resistances and, for a bought design, its designer, writes the pick into the side being
// configured, and moves on to the weapons scene.

#include "menus/framework/BaseMenuScene.h"
#include "models/fortress/FortressCategory.h"

#include "base/types/ObjectRef.h"

#include <limits>
#include <memory>
#include <vector>

namespace Engine {
class Image;
class RichText;
class ScrollRect;
class SceneObject;
class Sprite;
} // namespace Engine

namespace Vexlings::Models {
class FortressFull;
} // namespace Vexlings::Models

namespace Vexlings::Game::ApiProxy {
class MatchSetup;
} // namespace Vexlings::Game::ApiProxy

namespace Vexlings::Game::Battlefield::GUI {
class EntityRelatedRadioGroup;
class Hint;
class ProgressBar;
class ResistancesBar;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls {
class FortressPreview;
} // namespace Vexlings::Game::Battlefield::GUI::Controls

namespace Vexlings::Game::Menu {

class AppearingToggle;

class FortressSelection final : public Engine::ComponentBase<FortressSelection, BaseMenuScene> {
public:
    // Builds the scene (its canvas, the cards' group, the postcard, the details and this
    // controller) whenever it is loaded.
    static void RegisterScene();

    // Scene data.
    vx::ObjectRef<Battlefield::GUI::EntityRelatedRadioGroup> FortressesPanel;
    vx::ObjectRef<Engine::ScrollRect> ScrollRect;
    vx::ObjectRef<Battlefield::GUI::Controls::FortressPreview> FortressPreview;
    vx::ObjectRef<Engine::RichText> FortressName;
    vx::ObjectRef<Battlefield::GUI::ProgressBar> ValueBar, HealthBar;
    vx::ObjectRef<Battlefield::GUI::ResistancesBar> ResistancesBar;
    vx::ObjectRef<Engine::Image> CategoryIcon;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> ConfirmButton;
    vx::ObjectRef<Engine::Image> LockedSymbol;
    vx::ObjectRef<Engine::SceneObject> _emptyPlaceholder;
    vx::ObjectRef<Engine::Image> _favoritesToggleButton;
    vx::ObjectRef<Engine::Sprite> _favoritesOnIcon, _favoritesOffIcon;
    vx::ObjectRef<AppearingToggle> _creatorPanel;
    vx::ObjectRef<Engine::RichText> _creatorName;

    // The preference that lists only the favourites.
    static bool UseFavoriteFilter();
    static void SetUseFavoriteFilter(bool value);
    void UpdateFavoriteFilterIcon();
    // Lists the fortresses (and hides the favourites button when the player has no favourite);
    // answers the list, from the highest value down, equal values in cache order.
    std::vector<std::shared_ptr<Models::FortressFull>> RefreshFortresses();
    // What RefreshFortresses lists of `all` for a match allowing `allowed`, the filter as given; and
    // whether any favourite was among the candidates.
    static std::vector<std::shared_ptr<Models::FortressFull>> ListedFortresses(const std::vector<std::shared_ptr<Models::FortressFull>>& all,
                                                                               Models::FortressCategory allowed, bool favoritesOnly,
                                                                               bool* anyFavorite = nullptr);
    void ConfirmChoices(Battlefield::GUI::VexlingsButton* caller);
    void ImmediatelySelectAndProceed(Engine::SceneObject* clickedGameObject);
    void ChangeSelectedFortress(Engine::RectTransform* selectedElement);
    void Unlock();
    void ToggleFavoritesFilter();
    void ProceedWhenSelectingFortress(vx::ObjectRef<Battlefield::GUI::Hint> hintBeingShown);

    const std::shared_ptr<Models::FortressFull>& SelectedFortress() const noexcept { return _selectedFortress; }
    float MinHealth() const noexcept { return _minHealth; }
    float MaxHealth() const noexcept { return _maxHealth; }

    void CheckIfDeepLinkCanChangeScene(const DeepLink& deepLink, std::function<void(bool)> callback) override;
    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;

private:
    void AssignDoubleClickToSelect(Engine::Component* control);
    void ProceedAfterFortressesLoaded();

    std::shared_ptr<ApiProxy::MatchSetup> _match;
    std::shared_ptr<Models::FortressFull> _selectedFortress;
    float _minHealth = std::numeric_limits<float>::max();
    float _maxHealth = -std::numeric_limits<float>::max();
    vx::ObjectRef<Battlefield::GUI::Hint> _hintToCloseWhenSelectingFortress;
    vx::Delegate<void(Engine::RectTransform*)> _selectionChanged;
};

} // namespace Vexlings::Game::Menu
