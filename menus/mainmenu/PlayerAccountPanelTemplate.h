#pragma once
// The account section of the profile, built in code: one row a way of keeping the account (log-in,
// password, social network, Apple), each a caption beside its button, and the admin button.

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Menu {

class PlayerAccountPanel;

class PlayerAccountPanelTemplate {
public:
    PlayerAccountPanelTemplate() = delete;

    // The panel's rows on `panelObject` (a rectangle of the profile), with the panel on it.
    static vx::ObjectRef<PlayerAccountPanel> Build(Engine::SceneObject* panelObject);
};

} // namespace Vexlings::Game::Menu
