#pragma once
// A view of one player's choices for a match: his three animals in the chosen skin, the race and
// skin names, the fortress card and who designed the fortress. It is shown for a player, whose
// colour marks the names that are his choice.

#include "models/fortress/Composition.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class RichText;
} // namespace Engine

namespace Vexlings::Models {
class Fortress;
class Player;
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Game::Menu {
class FortressSlot;
} // namespace Vexlings::Game::Menu

namespace Vexlings::Game::Battlefield::GUI::Controls {
class AnimalPreview;
} // namespace Vexlings::Game::Battlefield::GUI::Controls

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class CompositionControl : public Engine::ComponentBase<CompositionControl, EntityMappedControl<Models::Composition>> {
public:
    // Template values; the fortress card is optional.
    std::vector<vx::ObjectRef<AnimalPreview>> _animalPreviews;
    vx::ObjectRef<Menu::FortressSlot> _fortressPreview;
    vx::ObjectRef<Engine::RichText> _skinDescription, _creatorDescription;

    template <class V>
    static void Fields(V& v) {
        EntityMappedControl<Models::Composition>::Fields(v);
        v.Link("AnimalPreviews", &CompositionControl::_animalPreviews);
        v.Link("FortressPreview", &CompositionControl::_fortressPreview);
        v.Link("SkinDescription", &CompositionControl::_skinDescription);
        v.Link("CreatorDescription", &CompositionControl::_creatorDescription);
    }

    CompositionControl();
    ~CompositionControl() override;

    // Remembers the player, binds his composition and shows the view.
    virtual void Show(std::shared_ptr<Models::Composition> composition, std::shared_ptr<Models::Player> player);
    bool IsInitialized() const { return _associatedPlayer && RelatedEntity(); }
    // The composition's skin, looked up once.
    const std::shared_ptr<Models::Skin>& RelatedSkin();
    // "#" and the RRGGBBAA form of the player's secondary colour, computed once.
    const std::string& PlayerColor();
    // "Publicly available" for a public design; otherwise "Designed by" its seller, or the player
    // himself ("himself", "herself", "themself") for his own design.
    std::string GetCreatorDescription(const Models::Fortress& fortress);

protected:
    void PerformAdditionalMappings() override;

private:
    std::shared_ptr<Models::Skin> _relatedSkin;
    std::optional<std::string> _playerColor;
    std::shared_ptr<Models::Player> _associatedPlayer;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
