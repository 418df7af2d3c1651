#pragma once
// The damage number beside an animal's health bar: it adds up the damage the animal took over the
// last few seconds, grows with the total, takes the colour of the main damage type and, in the last
// part of its window, fades and drifts away. Damage too small to show still expires with the window,
// so a number never wakes up later from old scraps. Looks only: nothing here reaches the simulation.

#include "models/staticdata/DamageDistribution.h"
#include "utils/components/FloatSmoother.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

#include <optional>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class DamageVisualization : public Engine::ComponentBase<DamageVisualization> {
public:
    // The number's object under `parent` at that canvas position, hidden.
    static vx::ObjectRef<DamageVisualization> Create(Engine::SceneObject* parent, Engine::Vector2 anchoredPosition);

    // Seconds of fixed-step time the number stays after the last damage.
    float TimeWindow = 3.0f;
    float MinFontSize = 16.0f;
    float MinDamageToShow = 100.0f;
    float MaxFontSize = 76.0f;
    float MaxDamageToShow = 2000.0f;
    // The last seconds of the window, while the number fades and drifts.
    float FadeTime = 0.75f;
    // The drift per frame at the end of the fade.
    Engine::Vector2 MaxSpeed{0.0f, 1.5f};

    // Gathers damage (healing negative); an amount of about 0 is ignored.
    void AddDamage(Models::DamageType type, float amount);
    // Shows the gathered total, or hides the number when it is below MinDamageToShow.
    void Refresh();
    void Show();
    void Hide();
    // The colour of impact damage; a number showing it now takes the new one at once.
    void SetColor(Engine::Color color);

    bool IsShown() const noexcept { return _shown; }
    const Models::DamageDistribution& Gathered() const noexcept { return _damage; }
    float DesiredTextSize() const noexcept { return _desiredTextSize; }
    float TextSize() const noexcept { return _textSize; }
    const vx::ObjectRef<Engine::Text>& NumberText() const noexcept { return _text; }

    void Update() override;
    void ReleaseReferences() override;

private:
    Models::DamageDistribution _damage;
    vx::ObjectRef<Engine::Text> _text;
    vx::ObjectRef<Engine::RectTransform> _rectTransform;
    float _validityEnd = 0.0f;
    float _desiredTextSize = 16.0f;
    float _textSize = 16.0f;
    std::optional<Engine::Vector2> _initialPosition;
    Utils::FloatSmoother _textSizeSmoother{0.25f};
    Engine::Color _defaultColor = Engine::Color::white();
    bool _shown = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
