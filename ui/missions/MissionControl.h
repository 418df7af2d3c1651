#pragma once
// A mission card: one mission's picture (composed once by the icon renderer), a progress bar in
// the colour of its kind, its description and the crate it rewards. The hub, the end-of-match
// banner and the battle's mission rows show missions through it; any part may be absent.

#include "models/missions/Mission.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class ColoredBar;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class MissionControl : public Engine::ComponentBase<MissionControl, EntityMappedControl<Models::Mission>> {
public:
    vx::ObjectRef<Engine::Image> _icon;
    vx::ObjectRef<ColoredBar> _progress;
    // Large targets read as a share ("42%") instead of "420 / 1000".
    bool _compressProgressText = false;
    vx::ObjectRef<Engine::RichText> _description;
    vx::ObjectRef<Engine::RichText> _chest;
    vx::ObjectRef<Engine::Image> _crateImage;

    template <class V>
    static void Fields(V& v) {
        EntityMappedControl<Models::Mission>::Fields(v);
        v.Link("Icon", &MissionControl::_icon);
        v.Link("Progress", &MissionControl::_progress);
        v.Value("CompressProgressText", &MissionControl::_compressProgressText);
        v.Link("Description", &MissionControl::_description);
        v.Link("Chest", &MissionControl::_chest);
        v.Link("CrateImage", &MissionControl::_crateImage);
    }

    MissionControl();
    ~MissionControl() override;

    // A card with every part, `size` large, under `parent`: the menus' layout of a card.
    static vx::ObjectRef<MissionControl> Create(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                                Engine::Vector2 position);

    // The daily colour for a daily mission, the weekly one otherwise (and without a mission).
    Engine::Color TypeColor() const;
    // Animates the bar to `updatedAmount` (kept between the starting amount and the target) over
    // `updateTime` seconds, from `initialAmount` at once when given, else from the mission's
    // amount; reaching the target plays the crate's completion sound.
    void ShowProgress(float updatedAmount, float updateTime, std::optional<float> initialAmount);
    // The bar's text for a share `ratio` of the target reached.
    std::string ProgressLabel(float ratio) const;
    // The description with the damage type's words styled after that type.
    static std::string StyledDescription(const Models::Mission& mission);

    void ReleaseReferences() override;

protected:
    void PerformAdditionalMappings() override;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
