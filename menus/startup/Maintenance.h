#pragma once
// The Maintenance scene's component, loaded when the remote configuration announces a maintenance
// window: the logged-in services go, and a label counts down to the window's end ("in a few
// moments" under a minute, "in a few hours" beyond four, else hours and minutes) until the player
// quits.

#include "base/time/TimeSpan.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <array>
#include <optional>
#include <string>

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Menu {

class Maintenance final : public Engine::ComponentBase<Maintenance> {
public:
    // Scene data.
    vx::ObjectRef<Engine::RichText> _availabilityLabel;

    template <class V>
    static void Fields(V& v) {
        v.Link("_availabilityLabel", &Maintenance::_availabilityLabel);
    }

    // What the label says with `remaining` left, and whether the countdown stops there (the two
    // ends, where the text no longer changes).
    struct Availability {
        std::string Text;
        bool Final = false;
    };
    static Availability DescribeRemainingTime(vx::TimeSpan remaining);

    void Quit();
    void Awake() override;
    void Update() override;

private:
    std::array<std::optional<std::string>, 3> _availabilityDescriptionParts;
    bool _stopped = false;
};

} // namespace Vexlings::Game::Menu
