#pragma once
// The base of every view bound to a player. The same player bound again is skipped, except the
// online bot, whose shown profile changes from match to match and is therefore redrawn each time.

#include "models/player/Player.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PlayerMappedControl : public EntityMappedControl<Models::Player> {
protected:
    bool SkipEntityReassignment(const std::shared_ptr<Models::Player>& newEntity) const override {
        return newEntity == RelatedEntity() && !(newEntity && newEntity->IsOnlineBot());
    }
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
