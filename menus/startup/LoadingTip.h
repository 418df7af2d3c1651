#pragma once
// The tip of the day shown under the loading screen to a returning player: it lives from the
// Loading scene until the first other scene has come in, where it fades away (more slowly over
// the main menu) and goes.

#include "runtime/SingletonBehaviour.h"

#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"

#include <string>
#include <vector>

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Menu {

class LoadingTip final : public Utils::SingletonBehaviour<LoadingTip> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"LoadingTip", 12, Utils::GuiPrefabCanvasMode::OwnCanvas};
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/loadingtip.prefab";

    // Scene data: the label, whose text is a format with one placeholder for the tip.
    vx::ObjectRef<Engine::RichText> _tipLabel;

    template <class V>
    static void Fields(V& v) {
        v.Link("_tipLabel", &LoadingTip::_tipLabel);
    }

    static const std::vector<std::string>& Hints();
    // Shows a tip drawn at random.
    static void Show();
    static void Hide();

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;
    void ReleaseReferences() override;

private:
    void OnSceneFullyInitialized();
    void Disappear(float delay, float fadeTime);

    vx::Delegate<void()> _onFullyInitialized;
    bool _subscribed = false;
};

} // namespace Vexlings::Game::Menu
