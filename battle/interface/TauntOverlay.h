#pragma once
// The overlay of the battle canvas that shows a feat of a turn (a kill, a headshot, an animal sent
// flying) as its icon and message in its colour, when the taunts manager shows it. Its animation
// sends the feat flying into the mission rows that count it. Looks only.

#include "battle/entities/taunts/EnqueuedTaunt.h"
#include "battle/interface/missions/IMissionProgressAdditionSpawner.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <memory>
#include <string>

namespace Engine {
class Canvas;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionPanel;

class TauntOverlay : public Engine::ComponentBase<TauntOverlay>, public IMissionProgressAdditionSpawner {
public:
    // The overlay's animation: its length, and the moment the feat flies to the mission rows.
    static constexpr float CLIP_LENGTH = 1.5f;
    static constexpr float MISSION_ADDITION_TIME = 0.6f;
    static constexpr float POP_TIME = 0.3f;

    // An overlay under the canvas object, hidden until its first taunt, feeding the panel's rows
    // (none: no mission counts the taunts).
    static vx::ObjectRef<TauntOverlay> Create(Engine::SceneObject* parent, IngameMissionPanel* missionPanel);

    float Duration() const noexcept { return CLIP_LENGTH; }
    // Shows the taunt; one of the type already shown keeps its icon, text and colour and replays.
    void Play(std::shared_ptr<Core::EnqueuedTaunt> taunt);
    void SetText(const std::string& text);
    void SetColor(Engine::Color color);
    // The animation's moment: the mission panel shows a progress addition from here.
    void TriggerMissionAdditionIcon();

    const std::shared_ptr<Core::EnqueuedTaunt>& CurrentTaunt() const noexcept { return _currentTaunt; }
    bool IsPlaying() const noexcept { return _playing; }
    const vx::ObjectRef<Engine::Image>& Icon() const noexcept { return _icon; }
    const vx::ObjectRef<Engine::Text>& Text() const noexcept { return _text; }

    Engine::RectTransform* CanvasPosition() const override;
    // One award of the taunt's kind for a row of the responsible side's mission that collects it.
    bool TryGetAffectingAmount(const IngameMissionRecap& mission, float& amount, MissionProgressAdditionIcon& iconType) const override;

    void Update() override;
    void ReleaseReferences() override;

private:
    void SetShown(bool shown);

    // What shows: the icon and the text (its own sub-canvas, above the rest of the battle's).
    vx::ObjectRef<Engine::SceneObject> _content;
    vx::ObjectRef<Engine::Canvas> _canvas;
    vx::ObjectRef<Engine::Text> _text;
    vx::ObjectRef<Engine::Image> _icon;
    std::shared_ptr<Core::EnqueuedTaunt> _currentTaunt;
    vx::ObjectRef<IngameMissionPanel> _missionPanel;
    // Unscaled seconds into the animation while it plays.
    float _playedFor = 0.0f;
    bool _playing = false;
    bool _additionTriggered = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
