#pragma once
// The hub's request to rate the app in the store, made to a player on a winning run: the help
// advisor asks, and the player rates now, asks again in a week, or never wants to be asked again.
// It keeps the start-up step's handler open until the player has answered.

#include "runtime/SingletonBehaviour.h"

#include "base/time/DateTime.h"
#include "base/types/ObjectRef.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {
class HintCollection;
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class StoreRatingsPrompt final : public Utils::SingletonBehaviour<StoreRatingsPrompt> {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"StoreRatingsPrompt", 0, Utils::GuiPrefabCanvasMode::NoCanvas};
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/storeratingsprompt.prefab";

    // Scene data: the prompt's hints, whose viewed flag ends the prompts for good.
    vx::ObjectRef<Battlefield::GUI::HintCollection> _hints;

    template <class V>
    static void Fields(V& v) {
        v.Link("_hints", &StoreRatingsPrompt::_hints);
    }

    // The start-up step: asks a logged-in player on a winning run (a streak of two, half the run's
    // matches won) once the next prompt is due; otherwise it ends at once.
    static void ShowIfNeeded(Handler callbacks);
    // The earliest time of the next prompt (local time); five days from the first reading.
    static vx::DateTime NextPrompt();
    static void SetNextPrompt(vx::DateTime value);

    // The answers.
    void OpenStoreRatings();
    void Postpone();
    void NeverShowItAgain();
    // Closes the advisor, ends the step and goes.
    void Close();

protected:
    void InitializeOnAwake() override;
    void ReleaseReferences() override;

private:
    Handler _callbacks;
};

} // namespace Vexlings::Game::Menu
