/*
 * Counts a reward into a number label with a tween. ReceiveReward reads the starting value back
 * from the label's own text, runs it to the new value and reports to RewardManager when the tween
 * completes or is killed. _counting is true while a count runs; it tells OnDisable whether a sound
 * needs stopping and keeps the kill handler from reporting a finished count again. Awake has to
 * find the label first, or rewards are refused.
 */
#include "ui/toolkit/rewards/TextRewardReceiver.h"

#include "utils/audio/ProgressSoundType.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/PlaybackExtensions.h"

#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "models/economy/Reward.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

void TextRewardReceiver::Awake() {
    _text = gameObjectPtr()->GetComponent<Engine::RichText>();
    Menu::RewardManager::RegisterReceiver(RewardType, this);
}

void TextRewardReceiver::OnDisable() {
    if (_counting) Utils::ExtensionMethods::StopProgressSound(this, Utils::ProgressSoundType::Coins);
}

// With the defaults of 1.5 s, 4 s and 300, an amount of 150 takes 2.75 s. A negative amount has
// its share clamped to 0, so a loss takes twice MinUpdateTime, here 3 s.
float TextRewardReceiver::UpdateTimeFor(int content) const {
    const float share = std::clamp(static_cast<float>(content) / SlowestUpdateTimeThreshold, 0.0f, 1.0f);
    const float time = MinUpdateTime + (MaxUpdateTime - MinUpdateTime) * share;
    return content < 0 ? 2.0f * time : time;
}

bool TextRewardReceiver::IsActive() const { return !IsDestroyed() && gameObjectPtr() && !gameObjectPtr()->IsDestroyed(); }

bool TextRewardReceiver::CanReceiveReward(const Models::Reward& reward) const {
    return IsActive() && reward.Type == RewardType;
}

Engine::RectTransform* TextRewardReceiver::ReceivingZone() const {
    return IsActive() ? gameObjectPtr()->GetComponent<Engine::RectTransform>().get() : nullptr;
}

bool TextRewardReceiver::ReceiveReward(const Models::Reward& reward) {
    if (!IsActive() || !_text.alive()) return false;
    std::string digits = _text->text();
    // The tween writes thousands separators, so "1,250" has to become "1250" before it can be
    // parsed.
    std::erase(digits, ',');
    std::int32_t shown = 0;
    if (!vx::TryParse<std::int32_t>(digits, shown)) {
        Engine::Debug::LogError("Cannot properly parse current TextRewardReceiver text (" + gameObjectPtr()->name() +
                                "): " + _text->text());
        // Returning false makes RewardManager drop this receiver from the pending list, so an
        // unreadable label does not hold the show.
        return false;
    }
    const float duration = UpdateTimeFor(reward.Content);
    _counting = true;
    Utils::ExtensionMethods::StartProgressSound(this, Utils::ProgressSoundType::Coins);

    vx::ObjectRef<TextRewardReceiver> self(this);
    vx::ObjectRef<Engine::RichText> text = _text;
    const float start = static_cast<float>(shown);
    const float end = start + static_cast<float>(reward.Content);
    auto tween = Engine::Tweens::To<float>(
        [start] { return start; },
        [text](float value) {
            // The label is checked on each tick because it may be destroyed during the count, and
            // a value that is not finite has no meaningful rounding.
            if (text.alive() && std::isfinite(value)) text->SetText(vx::Format("{0:#,##0}", static_cast<std::int64_t>(std::lround(value))));
        },
        end, duration, vx::ObjectRef<vx::Object>(_text.get()));
    tween->OnComplete([self] {
        if (!self.alive()) return;
        // Cleared before the report, so a kill that follows completion finds no count in progress.
        self->_counting = false;
        Utils::ExtensionMethods::StopProgressSound(self.get(), Utils::ProgressSoundType::Coins);
        Menu::RewardManager::NotifyReceiverCompletion(self.get());
    });
    // A counter destroyed meanwhile never reports: the show must not wait for it.
    tween->OnKill([self] {
        if (self.alive() && self->_counting) Menu::RewardManager::NotifyReceiverCompletion(self.get());
    });

    // Amounts below 1 pulse in red instead of the configured colour. The pulse length follows the
    // count's duration.
    if (_iconImage.alive() && _iconPulseColor != Engine::Color::white())
        GuiExtensions::PulseColor(_iconImage->gameObjectPtr(), Engine::Color::white(),
                                  reward.Content < 1 ? Engine::Color::red() : _iconPulseColor, duration / 6.0f, 3);
    return true;
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::TextRewardReceiver);
