/*
 * Runs a timed cycle of showing, prolonging and shrinking away. Play activates the object and sets
 * _expiry, SetCurrentBoost pushes _expiry on, and Update starts the shrinking once game time
 * reaches it. While it shrinks, the component is disabled, _expiry is infinite and _popOut is
 * alive; a new boost in that phase starts the cycle again through Play.
 */
#include "battle/interface/DeathFromAboveOverlay.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/TutorialHintIdentifiers.h"
#include "models/player/PlayerFull.h"
#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {
bool hintShown = false;
}

bool DeathFromAboveOverlay::HasTutorialBeenShown() {
    if (hintShown) return true;
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player) return false;
    // Only a yes ends the lookups: a no is worked out again at the next call, as the level or the
    // shown hints may have changed.
    hintShown = player->Level() >= 2 ||
                vx::HasFlag(Utils::Prefs::Get(Utils::PrefEnum::Tutorial_ShownHints, TutorialHintIdentifiers::None),
                            TutorialHintIdentifiers::DeathFromAbove);
    return hintShown;
}

void DeathFromAboveOverlay::Awake() { gameObjectPtr()->SetActive(false); }

void DeathFromAboveOverlay::Play() {
    // A shrinking still under way would go on scaling the object down and then deactivate it, so
    // it ends before the overlay is shown again.
    if (_popOut.alive()) _popOut->Kill();
    _popOut = {};
    SetEnabled(true);
    gameObjectPtr()->SetActive(true);
    if (Multiplier.alive()) Multiplier->gameObjectPtr()->SetActive(false);
    if (BoostSound.alive()) {
        BoostSound->SetVolume(0.0f);
        BoostSound->Play();
    }
    // A killed shrinking leaves the scale where it had got to, a finished one leaves it at zero.
    transform().SetLocalScale(Engine::Vector3::one());
    // The duration is in real seconds: the battle's game time runs faster.
    _expiry = Engine::Time::time() + Duration * Core::Match::INGAME_TIMESCALE;
}

void DeathFromAboveOverlay::SetCurrentBoost(float boost, float intensityRatio) {
    // One that is shrinking away comes back as well.
    if (!gameObjectPtr()->activeInHierarchy() || _popOut.alive()) Play();
    if (Multiplier.alive()) {
        Multiplier->gameObjectPtr()->SetActive(true);
        // 80 to 120 points for a ratio of 0.1 to 1.
        const float t = std::clamp((intensityRatio - 0.1f) / 0.9f, 0.0f, 1.0f);
        // A ratio of 0.55 gives t = 0.45 / 0.9 = 0.5 and so a size of 100.
        Multiplier->SetFontSize(static_cast<int>(std::lround(Engine::Mathf::Lerp(80.0f, 120.0f, t))));
        Multiplier->SetText(vx::Format("{0:0.0}x", boost));
    }
    if (BoostSound.alive()) BoostSound->SetVolume(0.5f + 0.5f * intensityRatio);
    ExtendLifetime(DurationExtension);
}

void DeathFromAboveOverlay::ExtendLifetime(float secondsFromNow) {
    const float until = Engine::Time::time() + Core::Match::INGAME_TIMESCALE * secondsFromNow;
    // An infinite _expiry would win the max and the overlay would never hide, so it is replaced. A
    // finite one only moves later: a short extension can't cut a longer time short.
    _expiry = std::isinf(_expiry) ? until : std::max(_expiry, until);
}

void DeathFromAboveOverlay::PlayImpactSound(float intensity) {
    Utils::AudioPlayer::Play(ImpactClip, std::nullopt, intensity, 2);
    // _expiry is left alone, so the multiplier stays until its time is up.
    if (BoostSound.alive()) BoostSound->Stop();
}

void DeathFromAboveOverlay::Update() {
    if (Engine::Time::time() < _expiry) return;
    // Once disabled, the component starts no second shrinking; Play enables it again.
    SetEnabled(false);
    _expiry = std::numeric_limits<float>::infinity();
    if (BoostSound.alive()) BoostSound->Stop();
    // It shrinks away on the real clock, whatever the battle's time scale.
    const vx::ObjectRef<Engine::SceneObject> object(gameObjectPtr());
    _popOut = Engine::Tweens::ScaleTo(*object, Engine::Vector3::zero(), POP_OUT_TIME);
    _popOut->SetEase(Engine::Ease::InBack).SetUnscaled(true).OnComplete([object] {
        if (object.alive()) object->SetActive(false);
    });
}

void DeathFromAboveOverlay::ReleaseReferences() {
    // The shrinking's completion holds this object.
    if (_popOut.alive()) _popOut->Kill();
    _popOut = {};
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Title);
    drop.Remap(Multiplier);
    drop.Remap(BoostSound);
    drop.Remap(ImpactClip);
}

} // namespace Vexlings::Game::Battlefield::GUI
