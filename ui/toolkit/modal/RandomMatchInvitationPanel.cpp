/*
 * Shows an invitation to a random match inside the modal popup and handles the answer. Show drops
 * the invitation if one of its kind was rejected too recently or a popup is already open;
 * otherwise it opens a copy of the panel's template and fills it in. Accepting sends the request
 * to the lobby and closes the popup on success, while rejecting notes the time and closes at once.
 * The reject times and the reference to the open panel are static, so they outlive any single
 * panel and ResetForNewRun has to clear them.
 */
#include "ui/toolkit/modal/RandomMatchInvitationPanel.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "runtime/ValueHelpers.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/TextHelpers.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedStatus.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/modal/RandomMatchInvitationPanelTemplate.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Models::MatchmakingType;
using Models::MatchType;

// The words that name the mode of an invitation in its title: the modes in the order the mode
// icon takes them, the arena first.
std::string ModeWord(MatchmakingType type) {
    // The arena test comes first, as in Fill, so a type carrying both flags gets an arena word
    // along with an arena icon. Brawl counts only together with Arena.
    if (vx::HasFlag(type, MatchmakingType::Arena)) {
        if (vx::HasFlag(type, MatchmakingType::Brawl)) return "quick brawl";
        std::string word = ToString(Models::Extensions::ExtensionMethods::GetMatchType(type));
        // Taking unsigned char matters: tolower is undefined for the negative values a plain char
        // can hold.
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        return word;
    }
    if (vx::HasFlag(type, MatchmakingType::Ranked)) return "ranked match";
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(type);
}

} // namespace

// --- Grace periods ---

RandomMatchInvitationPanel::MatchTypeGracePeriod::MatchTypeGracePeriod(MatchmakingType type, float gracePeriod,
                                                                        Utils::Scene sceneToIgnore)
    : Type(type), GracePeriod(gracePeriod), SceneToIgnore(sceneToIgnore), LastReject(std::numeric_limits<float>::lowest()) {}

// The wait does not apply while SceneToIgnore is active. Elsewhere, a rejection at 1000 seconds
// with a period of 300 blocks up to and including 1300. Before any rejection LastReject is the
// lowest float, so the comparison holds at once.
bool RandomMatchInvitationPanel::MatchTypeGracePeriod::CanBeShowNow() const {
    if (Utils::ExecutionFlow::IsActive(SceneToIgnore)) return true;
    return Engine::Time::realtimeSinceStartup() > LastReject + GracePeriod;
}

void RandomMatchInvitationPanel::MatchTypeGracePeriod::Reject() { LastReject = Engine::Time::realtimeSinceStartup(); }

std::vector<RandomMatchInvitationPanel::MatchTypeGracePeriod>& RandomMatchInvitationPanel::GracePeriods() {
    // Built on first use and shared by all panels. The order counts, because GetGracePeriod takes
    // the first entry whose flag the type contains: a type with both flags uses the Arena entry.
    static std::vector<MatchTypeGracePeriod> periods = {
        {MatchmakingType::Arena, 300.0f, Utils::Scene::Arena},
        {MatchmakingType::Ranked, 300.0f, Utils::Scene::Arena},
    };
    return periods;
}

// Returns a reference to the stored entry, because Cancel writes the reject time through it.
RandomMatchInvitationPanel::MatchTypeGracePeriod& RandomMatchInvitationPanel::GetGracePeriod(MatchmakingType type) {
    for (MatchTypeGracePeriod& period : GracePeriods())
        if (vx::HasFlag(type, period.Type)) return period;
    Engine::Debug::LogError(vx::Format("Cannot find grace period settings for {0}", type));
    static MatchTypeGracePeriod none(MatchmakingType::Invalid, 0.0f, Utils::Scene::Invalid);
    // The fallback is reset on each use, so a rejection noted on it earlier is forgotten. With a
    // period of 0 and no rejection, CanBeShowNow answers true and an unknown type is not held back
    // here.
    none = MatchTypeGracePeriod(MatchmakingType::Invalid, 0.0f, Utils::Scene::Invalid);
    return none;
}

void RandomMatchInvitationPanel::ResetForNewRun() {
    // The entries are static and would otherwise carry the last run's rejections over. The open
    // panel is only forgotten, not closed.
    for (MatchTypeGracePeriod& period : GracePeriods()) period.LastReject = std::numeric_limits<float>::lowest();
    _openPanel.reset();
}

// --- Showing ---

RandomMatchInvitationPanel* RandomMatchInvitationPanel::OpenPanel() {
    return _openPanel.alive() ? _openPanel.get() : nullptr;
}

void RandomMatchInvitationPanel::Show(const Invitation& invitation, bool ignoreRejectGracePeriod) {
    const MatchTypeGracePeriod& period = GetGracePeriod(invitation.MatchType);
    if (!ignoreRejectGracePeriod && !period.CanBeShowNow()) {
        // The time is logged in minutes: 90 seconds since the rejection read as 1.5.
        Engine::Debug::Log(vx::Format("Ignoring random {0} match request, since last one has been rejected {1:0.0} minutes ago",
                                      period.Type, (Engine::Time::realtimeSinceStartup() - period.LastReject) / 60.0f));
        return;
    }
    // ShowPopup would refuse as well, but with an error in the log; here it is an expected case
    // and only warned about.
    if (ModalPopup::IsVisible()) {
        Engine::Debug::LogWarning("Cannot show a RandomMatchInvitationPanel when another ModalPopup is already open");
        return;
    }
    if (OpenPanel()) {
        Engine::Debug::LogWarning("Cannot show another RandomMatchInvitationPanel when one is already open");
        return;
    }
    // Has to come before ShowPopup, which looks the template up by name.
    RandomMatchInvitationPanelTemplate::EnsureRegistered();
    ModalPopup::Options options;
    // A click beside the panel must not dismiss it, as that would close it without noting a
    // rejection.
    options.CloseWhenClickingOutside = false;
    options.ShowBackground = true;
    options.BlockBackground = true;
    options.FrameButtonShown = ModalPopup::FrameButton::None;
    options.FrameAspect = ModalPopup::PopupPanelFrame::Frame1;
    auto instance = ModalPopup::ShowPopup(TEMPLATE_NAME, options);
    if (!instance.alive()) return;
    auto panel = instance->GetComponent<RandomMatchInvitationPanel>();
    if (!panel.alive()) return;
    _openPanel = panel;
    panel->Fill(invitation);
}

void RandomMatchInvitationPanel::Fill(const Invitation& invitation) {
    // Kept for the answer: Accept needs the opponent's device and the match type, Cancel the match
    // type.
    _invitation = invitation;
    const MatchmakingType type = invitation.MatchType;
    vx::ObjectRef<Engine::Sprite> icon;
    if (vx::HasFlag(type, MatchmakingType::Arena)) {
        icon = AssetsDatabase::ResourceManager::GetGameModeIcon(Models::Extensions::ExtensionMethods::GetMatchType(type));
    } else if (vx::HasFlag(type, MatchmakingType::Ranked)) {
        const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
        // Without a logged-in player or a ranked status, the icon for Rank::None is used.
        const Models::Rank rank = player && player->CurrentRankedStatus ? player->CurrentRankedStatus->Rank() : Models::Rank::None;
        icon = AssetsDatabase::ResourceManager::GetRankIcon(rank, false);
    } else {
        throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(type);
    }
    if (modeImage.alive()) modeImage->SetSprite(icon);
    // The template's own text is the format string. A text such as "Join a {0}!" becomes "Join a
    // ranked match!", after which the slot is gone, so a panel can be filled only once.
    if (title.alive()) title->SetText(vx::Format(title->text(), ModeWord(type)));
    if (description.alive())
        description->SetText(Models::Extensions::ExtensionMethods::FixGenders(description->text(), invitation.Gender));
}

void RandomMatchInvitationPanel::Hide() {
    // HidePopup closes whatever popup is open and would create one if there were none, so it is
    // called only while this panel is known to be open.
    if (OpenPanel()) ModalPopup::HidePopup();
}

// --- Answers ---

void RandomMatchInvitationPanel::Awake() {
    vx::ObjectRef<RandomMatchInvitationPanel> self(this);
    if (acceptButton.alive()) {
        vx::ObjectRef<VexlingsButton> button = acceptButton;
        acceptButton->onClick().AddListener([self, button] {
            if (self.alive()) self->Accept(button.alive() ? button.get() : nullptr);
        });
    }
    if (rejectButton.alive())
        rejectButton->onClick().AddListener([self] {
            if (self.alive()) self->Cancel();
        });
}

void RandomMatchInvitationPanel::Accept(VexlingsButton* caller) {
    auto handler = Utils::CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<RandomMatchInvitationPanel> self(this);
    // Added before the request goes out, so an immediate reply is not missed. Only success closes
    // the popup from here; after a failure the panel stays open for another try.
    handler->AddSuccessHandler([self] {
        // The reply can come after the panel has closed. Without this check it would close
        // whichever popup is open by then.
        if (self.alive() && OpenPanel() == self.get()) ModalPopup::HidePopup();
    });
    ApiProxy::LobbyClient::Singleton()->Matchmaking().AcceptRandomMatchInvitation(_invitation.OpponentDeviceId,
                                                                                   _invitation.MatchType, handler);
}

void RandomMatchInvitationPanel::Cancel() {
    // A second click after closing finds no open panel and so does not move the reject time.
    if (OpenPanel() != this) return;
    // Noted before the popup is hidden, since hiding destroys the window that holds this panel.
    GetGracePeriod(_invitation.MatchType).Reject();
    ModalPopup::HidePopup();
}

void RandomMatchInvitationPanel::OnDisable() {
    // Clears the reference only if it is still this panel's, so one that shuts down late does not
    // wipe out its successor's.
    if (_openPanel.get() == this) _openPanel.reset();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::RandomMatchInvitationPanel);
