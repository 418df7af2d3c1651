#pragma once
// Pop-up identifiers shared by the code that shows a pop-up and the code that later closes it.

namespace Ostrel {

class PopupLocks {
public:
    PopupLocks() = delete;

    // The battle's wait for an opponent that has not started shooting.
    static constexpr const char* WAITING_FOR_OPPONENT_TO_START_SHOOTING = "WAITING_OPPONENT_TO_START_SHOOTING";
    // The message that a new version must be installed.
    static constexpr const char* UPDATE_REQUIRED = "UPDATE_REQUIRED";
};

} // namespace Ostrel
