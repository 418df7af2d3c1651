/*
 * Turns the time left until the maintenance window ends into a phrase and shows it. Waking first
 * clears away the log-in singletons and any leftover loading tip; Update then rewrites the label
 * each frame until a phrase is marked final.
 */
#include "menus/startup/Maintenance.h"

#include "backend/AuthenticationManager.h"
#include "runtime/ExecutionFlow.h"
#include "utils/settings/RemoteConfig.h"

#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::Maintenance);

namespace Vexlings::Game::Menu {

namespace {

std::optional<std::string> Part(int amount, const char* unit) {
    // Zero units are dropped instead of being shown as "0 hours".
    if (amount < 1) return std::nullopt;
    return vx::Format("{0} {1}{2}", amount, unit, amount == 1 ? "" : "s");
}

} // namespace

Maintenance::Availability Maintenance::DescribeRemainingTime(vx::TimeSpan remaining) {
    // This also covers a negative span, when the announced end has already passed.
    if (remaining.TotalMinutes() < 1.0) return {"in a few moments", true};
    if (remaining.TotalHours() > 4.0) return {"in a few hours", true};
    // Only spans from one minute up to and including four hours get here, so at least one part is
    // present: 3 hours 20 minutes gives "3 hours and 20 minutes", and exactly 2 hours gives "2
    // hours".
    const std::array<std::optional<std::string>, 3> parts{Part(remaining.Days(), "day"), Part(remaining.Hours(), "hour"),
                                                          Part(remaining.Minutes(), "minute")};
    std::string text;
    bool everyEarlierPresent = true;
    bool joined = false;
    bool first = true;
    for (const auto& part : parts) {
        if (!part) {
            everyEarlierPresent = false;
            continue;
        }
        if (first) {
            text = *part;
            first = false;
            continue;
        }
        text += (everyEarlierPresent && !joined ? ", " : " and ") + *part;
        joined = true;
    }
    return {text, false};
}

void Maintenance::Awake() {
    ApiProxy::AuthenticationManager::DestroySingletonsOnLogout();
    // The tip asks to be kept across scene loads, so a scene change alone does not remove it.
    if (auto tip = Engine::SceneObject::Find("LoadingTip"); tip.alive()) Engine::Destroy(tip);
}

void Maintenance::Update() {
    if (_stopped) return;
    const Availability availability = DescribeRemainingTime(Utils::RemoteConfig::MaintenanceEndUtc() - vx::DateTime::UtcNow());
    if (_availabilityLabel.alive()) _availabilityLabel->SetText(availability.Text);
    _stopped = availability.Final;
}

void Maintenance::Quit() { Utils::ExecutionFlow::QuitApplication(1); }

} // namespace Vexlings::Game::Menu
