#pragma once
// What the race and skin selection shares with the races of the bazaar: the race cards, the skin
// cards of the chosen race, the three animals previewed in the chosen skin, the race's health and
// special move, the skin remembered per race (the last one chosen), and the purchase dialog for a
// locked race or skin.

#include "menus/framework/BaseMenuScene.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class Race;
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
class EntityRelatedRadioGroup;
class ProgressBar;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls {
class AnimalPreview;
} // namespace Vexlings::Game::Battlefield::GUI::Controls

namespace Vexlings::Game::Menu {

class RaceControl;
class SkinControl;

class RaceSkinMenuBase : public BaseMenuScene {
public:
    // Scene data.
    vx::ObjectRef<Battlefield::GUI::EntityRelatedRadioGroup> RacesPanel;
    vx::ObjectRef<Battlefield::GUI::EntityRelatedRadioGroup> SkinsPanel;
    vx::ObjectRef<Engine::Image> SpecialMoveIcon;
    std::vector<vx::ObjectRef<Battlefield::GUI::Controls::AnimalPreview>> _animalPreviews;
    vx::ObjectRef<Battlefield::GUI::ProgressBar> HealthBar;
    vx::ObjectRef<Engine::RichText> SpecialMoveName, SpecialMoveDescription, SkinNameText;
    vx::ObjectRef<Engine::SceneObject> _unlockIcon, _specialMovePanel, _emptyPlaceholder;
    // Whether the skin memory is written back when the scene ends.
    bool _isLastSelectedSkinsSaveEnabled = true;
    // Scaled when the special-move icon changes; the icon's grandparent when not set.
    vx::ObjectRef<Engine::SceneObject> _specialMoveIconContainer;

    const std::shared_ptr<Models::Race>& SelectedRace() const noexcept { return _selectedRace; }
    // A new race shows its skins and takes its remembered skin; none or the same race does nothing.
    void SetSelectedRace(std::shared_ptr<Models::Race> race);
    const std::shared_ptr<Models::Skin>& SelectedSkin() const noexcept { return _selectedSkin; }
    // A new skin dresses the previews, names itself and is remembered for its race.
    virtual void SetSelectedSkin(std::shared_ptr<Models::Skin> skin);

    // Rebuilds the race cards from the cache (every race, the usable ones first).
    void RefreshRacesPanel();
    // The click of a race card.
    void ChangeSelectedRace(RaceControl* selectedElement);
    // The selection of a skin card (none: nothing here).
    virtual void ChangeSelectedSkin(Engine::RectTransform* selectedElement);
    void HighlightSkinButton(const std::shared_ptr<Models::Race>& relatedRace);

    virtual bool IsCurrentRaceLocked() const = 0;
    virtual bool IsCurrentSkinLocked() const;
    virtual std::string RaceTemplate() const;
    virtual std::string SkinTemplate() const;
    // Stable: the races the player may use first, each group in cache order.
    virtual std::vector<std::shared_ptr<Models::Race>> SortRaces(std::vector<std::shared_ptr<Models::Race>> races) const;
    // Stable on three keys: the skins the player may not use first, then the price from highest
    // (coins when the price has them, else gems; a skin without price counts as free), then the id
    // from highest.
    virtual std::vector<std::shared_ptr<Models::Skin>> SortSkins(std::vector<std::shared_ptr<Models::Skin>> skins) const;

    // The skin memory: one skin a race (a skin's race is its id divided by 10), the latest last.
    void SetLastSelectedSkin(const Models::Skin& skin);
    // The race's remembered skin (any availability), else its default skin.
    std::shared_ptr<Models::Skin> GetLastSelectedSkin(const Models::Race& selectedRace);
    void ReadLastSelectedSkins();
    void SaveLastSelectedSkins();
    const std::vector<std::int32_t>& LastSelectedSkins();
    // The stored form: the ids joined by "|"; and back, empty pieces dropped.
    static std::string FormatSkinMemory(const std::vector<std::int32_t>& ids);
    static std::vector<std::int32_t> ParseSkinMemory(const std::string& stored);

    void Unlock();
    void ShowRaceDetails();

    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    // The skin memory is written only when the scene ends.
    void OnDestroy() override;

    virtual std::function<void(RaceControl*)> RaceControlCustomization() = 0;
    virtual std::function<void(SkinControl*)> SkinControlCustomization() = 0;
    virtual void RefreshRace();
    virtual void ProceedAfterRaceIconsCreation();

    std::shared_ptr<Models::Race> _selectedRace;
    std::shared_ptr<Models::Skin> _selectedSkin;

private:
    std::vector<vx::ObjectRef<Engine::Image>> _animalPreviewImages;
    float _maxHealth = 0.0f;
    bool _firstRaceSelected = false;
    bool _skinSelectionChangedLinked = false;
    std::optional<std::vector<std::int32_t>> _lastSelectedSkins;
    vx::Delegate<void(Engine::RectTransform*)> _skinSelectionChanged;
};

} // namespace Vexlings::Game::Menu
