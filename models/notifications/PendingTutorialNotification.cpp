/*
 * Reminds a player of an unfinished tutorial. The constructor chooses the texts by step, and the
 * step travels in the custom data as a number that ReadUserData checks against the byte range.
 */
#include "models/notifications/PendingTutorialNotification.h"

#include "base/text/Parse.h"
#include "runtime/ValueHelpers.h"

namespace Vexlings::Models {

PendingTutorialNotification::PendingTutorialNotification(std::string senderName, TutorialStep incompleteStep,
                                                         std::string profile)
    : PushNotification(PushNotificationType::PendingTutorial, std::move(senderName), std::move(profile)),
      IncompleteStep(incompleteStep) {
    switch (incompleteStep) {
    case TutorialStep::FirstStep:
        Title = "Smash them all!";
        Text = "Got a minute to teach those Pandas a lesson?";
        break;
    case TutorialStep::SecondStep:
        Title = "One last challenge";
        Text = "Get rid of those nasty wolves and your tutorial is over!";
        break;
    // Just two steps have texts; another one throws here, so no object with empty texts is built.
    default: throw Extensions::ExtensionMethods::ThrowNotSupportedException(incompleteStep);
    }
}

void PendingTutorialNotification::ReadUserData(const CustomData& data) {
    PushNotification::ReadUserData(data);
    const auto step = vx::Parse<std::uint32_t>(Required(data, "incomplete_step"));
    // Parsing into 32 bits first lets values above a byte be noticed: "300" throws here, while a
    // direct cast to a byte would turn it into 44.
    if (step > 0xFF) throw vx::OverflowException("Value was either too large or too small for an unsigned byte.");
    // The range is the only check on a received step, so the value need not be one that the
    // constructor accepts.
    IncompleteStep = static_cast<TutorialStep>(step);
}

void PendingTutorialNotification::WriteUserData(UserData& data) const {
    data.emplace_back("incomplete_step", std::to_string(vx::ToUnderlying(IncompleteStep)));
}

} // namespace Vexlings::Models
