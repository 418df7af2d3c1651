#pragma once
// One battle hint of the tutorial: the condition that shows it (answering whether it did), the first
// turn at which it may fire and the tutorial steps it belongs to.

#include "battle/presentation/TutorialHintIdentifiers.h"
#include "models/match/TutorialStep.h"

#include <functional>

namespace Vexlings::Game::Battlefield {

struct TutorialHint {
    using Condition = std::function<bool()>;

    TutorialHintIdentifiers Identifier = TutorialHintIdentifiers::None;
    Condition Action;
    int TurnMin = 1;
    // Tested as flags; None means any step.
    Models::TutorialStep TutorialStepsAllowed = Models::TutorialStep::None;
};

} // namespace Vexlings::Game::Battlefield
