#pragma once
// The other player's side of vocal messages, on that player's view: a sound-wave mark while a
// received message plays, and a replay button for 10 s after each playback, after which the clip
// is forgotten. It exists only against an accepted friend, and removes itself from a view of the
// logged-in player.

#include "models/player/Player.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/Guid.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {
class Image;
}

namespace Vexlings::Game::ApiProxy {
class ChatManager;
}

namespace Vexlings::Game::Menu {
class AnimatedActivationControl;
}

namespace Vexlings::Game::Battlefield::GUI::Controls {

class VocalMessagesReceiver final : public Engine::ComponentBase<VocalMessagesReceiver> {
public:
    // Real seconds the last clip can be replayed after its playback ended.
    static constexpr float kReplaySeconds = 10.0f;

    vx::ObjectRef<Engine::Image> _vocalWaves;
    vx::ObjectRef<Engine::Image> _replayIcon;
    vx::ObjectRef<Menu::AnimatedActivationControl> _replayLastButton;

    // Bound to the replay button: the last clip plays again (or waits its turn).
    void ReplayLastReceivedMessage();
    void ShowReplayButton();
    // Tints the marks with the view's player's colour, once the view has its player.
    void SetPlayerColor();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void HandlePlaybackChanged(bool playing);
    void HideReplayButton();

    vx::ObjectRef<EntityMappedControl<Models::Player>> _relatedPlayerControl;
    vx::Guid _lastPlaybackId;
    bool _subscribedToPlayback = false;
    bool _subscribedToView = false;
    std::weak_ptr<ApiProxy::ChatManager*> _chat;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
