#pragma once
// The player left the tutorial unfinished.

#include "models/match/TutorialStep.h"
#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class PendingTutorialNotification final : public PushNotification {
public:
    PendingTutorialNotification() = default;
    // The not-supported error for a step other than the two tutorial matches.
    PendingTutorialNotification(std::string senderName, TutorialStep incompleteStep, std::string profile = {});

    TutorialStep IncompleteStep = TutorialStep::None;

    void ReadUserData(const CustomData& data) override;

protected:
    void WriteUserData(UserData& data) const override;
};

} // namespace Vexlings::Models
