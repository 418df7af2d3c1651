#pragma once
// The display that covers a match re-simulated from its played turns after it lost sync: a bar and
// a percentage of the turns caught up. It hides when the catching up is over and closes when the
// battle controller offers the play button, which starts the match. Looks only.

#include "battle/core/IMatchLoader.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class ReSyncLoadingAnimation : public Engine::ComponentBase<ReSyncLoadingAnimation>, public Core::IMatchLoader {
public:
    // The display over the whole canvas under `parent`, hidden until its animation starts.
    static vx::ObjectRef<ReSyncLoadingAnimation> Create(Engine::SceneObject* parent);

    void Initialize() override;
    void StartAnimation(const Models::Match* record) override;
    // The share of the turns caught up; complete, never undefined or negative, when there is at
    // most one turn to load. Reaching the last turn ends the catching up: the display hides.
    void SetLoadingPercent(std::int16_t currentTurn, std::int16_t totalTurnsToLoad) override;
    // Removes the display and raises LoadingEnded.
    void ActivatePlayButton() override;
    bool CanProceedToNextTurn() const override { return true; }

    float Progress() const noexcept { return _progress; }
    const vx::ObjectRef<Engine::Text>& PercentText() const noexcept { return _text; }

    void ReleaseReferences() override;

private:
    void SetProgress(float progress);

    vx::ObjectRef<Engine::Image> _bar;
    vx::ObjectRef<Engine::Text> _text;
    float _progress = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::GUI
