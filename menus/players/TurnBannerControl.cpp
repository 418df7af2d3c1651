/*
 * Announces turns on a banner strip by feeding a single reusable notice into the queue inherited
 * from TrackedPlayerDetailsControl. Initialize lets the base class work out who operates the
 * player, picks the default wording from that and builds the notice. ShowTurnMessage and
 * HideTurnMessage then put that same object in the queue or take it out, while the two overrides
 * paint and slide the strip. Until Initialize has run there is no notice, and ShowTurnMessage does
 * nothing.
 */
#include "menus/players/TurnBannerControl.h"

#include "backend/AuthenticationManager.h"
#include "menus/players/PlayerBannerControl.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

// A gender that is neither Male nor Female falls through to "them", so the waiting text stays
// grammatical.
std::string ObjectPronoun(Models::Extensions::Gender gender) {
    switch (gender) {
    case Models::Extensions::Gender::Male: return "him";
    case Models::Extensions::Gender::Female: return "her";
    default: return "them";
    }
}

} // namespace

TurnBannerControl::TurnBannerControl() = default;
TurnBannerControl::~TurnBannerControl() = default;

// The base call must come before the switch, because it sets _type. For an operator other than
// Yourself or Remote, the text already on the label becomes the default, or an empty string
// without a label.
void TurnBannerControl::Initialize(std::shared_ptr<Models::Player> player) {
    if (!player) throw vx::ArgumentNullException("player");
    const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (_banner.alive() && loggedIn && Utils::ModelsExtensions::IsSameEntity(player.get(), loggedIn.get()))
        _banner->SetCanChangePortrait(true);
    TrackedPlayerDetailsControl::Initialize(player);
    switch (_type) {
    case OpponentOperator::Yourself: _defaultText = "It's your turn!"; break;
    case OpponentOperator::Remote: _defaultText = vx::Format("Waiting for {0} to play", ObjectPronoun(player->Gender)); break;
    default: _defaultText = _notificationText.alive() ? _notificationText->text() : std::string(); break;
    }
    _turnNotification = std::make_shared<Notification>();
    _turnNotification->Message = _defaultText;
    // Zero makes the notice untimed: it stays until replaced or hidden.
    _turnNotification->Duration = 0.0f;
    _turnNotification->Priority = NORMAL_PRIORITY;
}

void TurnBannerControl::ShowTurnMessage(std::optional<std::string> customMessage) {
    if (!_turnNotification) return;
    // The queue holds this same object, so the text changes even if the notice is already waiting
    // there.
    _turnNotification->Message = customMessage.value_or(_defaultText);
    ShowNotification(_turnNotification);
}

void TurnBannerControl::HideTurnMessage() { HideNotification(_turnNotification); }

void TurnBannerControl::DisplayNotification(const Notification& notification) {
    if (_notificationText.alive()) {
        _notificationText->SetText(notification.Message);
        if (notification.TextColor) _notificationText->SetColor(*notification.TextColor);
    }
    if (_notificationBanner.alive() && notification.BackgroundColor)
        GuiExtensions::SetColorShader(_notificationBanner.get(), ColorShader::Hsv, *notification.BackgroundColor);
    // Slides in last, once text and colours are set.
    if (_toggle.alive()) _toggle->Show();
}

void TurnBannerControl::HideCurrentNotification() {
    if (_toggle.alive()) _toggle->Hide();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::TurnBannerControl);
