#pragma once
// A player's banner with his level, a status light and a status text (the friends scene, the
// pre-battle loading animation). The view listens to the player it shows, so his presence changes
// recolour the light while he is bound.

#include "menus/players/PlayerMappedControl.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Models {
class PlayerStatusUpdate;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PlayerBannerControl;

class PlayerDetailsControl : public Engine::ComponentBase<PlayerDetailsControl, PlayerMappedControl>,
                             public IEventLinkedEntityMappedControl<Models::Player> {
public:
    // Template values; the light sits inside a container object that shows and hides with it.
    vx::ObjectRef<Engine::Image> _ledImage;
    vx::ObjectRef<Engine::RichText> _statusText, _level;
    vx::ObjectRef<PlayerBannerControl> _banner;

    template <class V>
    static void Fields(V& v) {
        PlayerMappedControl::Fields(v);
        v.Link("LedImage", &PlayerDetailsControl::_ledImage);
        v.Link("StatusText", &PlayerDetailsControl::_statusText);
        v.Link("Level", &PlayerDetailsControl::_level);
        v.Link("Banner", &PlayerDetailsControl::_banner);
    }

    PlayerDetailsControl();
    ~PlayerDetailsControl() override;

    const vx::ObjectRef<PlayerBannerControl>& Banner() const noexcept { return _banner; }
    // The pre-battle animation shows no light.
    void DestroyLed();

    void RegisterEntity(const std::shared_ptr<Models::Player>& player) override;
    void DeregisterEntity(const std::shared_ptr<Models::Player>& player) override;
    // The light of the bound player: shown where the active screen shows one, off while he is
    // offline, else in his status colour, with his status description beside it.
    virtual void UpdateLedColor(const std::shared_ptr<Models::Player>& player);
    // A presence change of the bound player; here it only recolours the light.
    virtual void HandleOpponentStatusChange(const std::shared_ptr<Models::Player>& player,
                                            const std::shared_ptr<const Models::PlayerStatusUpdate>& previous);

    // Lets go of the followed player and of the handler that holds this view, which hold each other.
    void ReleaseReferences() override;

protected:
    void PerformAdditionalMappings() override;
    void HandleOnDestroy() override;
    std::vector<IInvalidable*> InvalidableChildren() override;
    // The light's container, or none without a light.
    Engine::SceneObject* LedContainer() const;

private:
    vx::Event<std::shared_ptr<Models::Player>, std::shared_ptr<const Models::PlayerStatusUpdate>>::Handler _statusHandler;
    std::shared_ptr<Models::Player> _listenedPlayer;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
