/*
 * Carries a special move from charging to its end. Damage fills the power bar, StartActivation
 * only notes the request, and the next UpdateEntity runs the ability, takes its power and starts
 * the scheduled actions. The match's SpecialMoveEnded event then clears the performing state.
 * InitializeSpecialMove has to come before the configuration, which reads the move data, owner and
 * rival it stores. Between activations a move without per-step work goes idle, and whatever gives
 * it new work must clear that idle state.
 */
#include "battle/entities/behaviours/BaseSpecialMove.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/Fortress.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/camera/CameraOverlay.h"
#include "battle/presentation/interest/PointOfInterest.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "lobby/MatchSetup.h"
#include "models/extensions/EnumHelpers.h"
#include "models/fortress/Fortress.h"
#include "models/fortress/FortressFull.h"
#include "models/staticdata/Race.h"
#include "runtime/routines/Async.h"
#include "runtime/NumberExtensions.h"
#include "utils/extensions/PlaybackExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>
#include <typeinfo>

namespace Vexlings::Game::Battlefield::Core {

BaseSpecialMove::BaseSpecialMove() : BaseSpecialMove(std::make_unique<BasePowerBar>()) {}

BaseSpecialMove::BaseSpecialMove(std::unique_ptr<BasePowerBar> powerBar) : _powerBar(std::move(powerBar)) {
    if (!_powerBar) throw vx::ArgumentNullException("powerBar");
    // The bar passes this pointer to the listeners of its events, so it is set before anyone can
    // subscribe.
    _powerBar->SpecialMove = this;
}

void BaseSpecialMove::CopyPowerBar(std::unique_ptr<BasePowerBar>& copy, const std::unique_ptr<BasePowerBar>& original) {
    // Assigning the clone destroys the copy's old bar, so its owner is read first. Clone does not
    // carry an owner over, and without the last line the new bar would belong to no move.
    BaseSpecialMove* const owner = copy->SpecialMove;
    copy = original->Clone();
    copy->SpecialMove = owner;
}

BaseSpecialMove::~BaseSpecialMove() = default;

vx::ObjectRef<Opponent> BaseSpecialMove::Owner() const { return _owner; }
vx::ObjectRef<Opponent> BaseSpecialMove::Rival() const { return _rival; }

std::string BaseSpecialMove::ClassName() const { return vx::ShortTypeName(typeid(*this)); }

void BaseSpecialMove::InitializeSpecialMove(vx::ObjectRef<Opponent> owner, vx::ObjectRef<Opponent> rival) {
    // Both references are checked before either is stored, so a refused call leaves the previous
    // binding as it was.
    if (!owner.alive()) throw vx::ArgumentNullException("owner");
    if (!rival.alive()) throw vx::ArgumentNullException("rival");
    _owner = std::move(owner);
    _rival = std::move(rival);
    // A race without a special move leaves the info empty; ConfigureParameters then returns early
    // and a plain bar keeps its infinite requirement.
    if (_owner->Race && _owner->Race->SpecialMove) _specialMoveInfo = *_owner->Race->SpecialMove;
    PhysicWorld::Singleton()->RegisterNewEntity(this);
}

void BaseSpecialMove::BaseBehaviourInitialization() {
    _isPowerAccumulationEnabled = true;
    // The bar's limits must be set before SetInitialPower: MaxPower starts at 0, and any power
    // given earlier would be clamped away.
    ConfigureParameters();
    SecondsToEnsureAwake = 1.0f;
    CameraTake = CameraTakeWhenNoWeaponsAvailable = Core::CameraTake::AttackedFortressOnly;
    CameraSpeed = 1.0f;
    const bool hasMatch = Match::IsCurrentlyInstanced();
    if (hasMatch) Match::Singleton()->SpecialMoveEnded.Subscribe(VX_BIND(this, &BaseSpecialMove::HandleSpecialMoveEnded));
    if (!vx::HasFlag(ApiProxy::MatchSetup::MatchType(), Models::MatchType::Tutorial)) SetInitialPower();
    // Runs after the defaults above are assigned, so values a move sets for itself here are not
    // overwritten by them.
    Initialize();
    if (DisableWhenFinished) gameObjectPtr()->SetActive(false);
    Utils::ExtensionMethods::SafeInvoke(FullyConfigured);
}

void BaseSpecialMove::ConfigureParameters() {
    if (!_specialMoveInfo) return;
    _powerBar->SetPowerRequiredToActivate(_specialMoveInfo->PowerRequiredToActivate);
    _powerBar->SetMaxPower(_specialMoveInfo->MaxPower);
    _consumeTurn = _specialMoveInfo->ConsumeTurn;
    AccumulatePowerDuringSpecialMove = _specialMoveInfo->AccumulatePowerDuringSpecialMove;
}

void BaseSpecialMove::SetInitialPower() {
    // The starting power compares two sides within a match, so without the match or either side
    // the bar is left alone.
    if (!Match::IsCurrentlyInstanced() || !_owner.alive() || !_rival.alive()) return;
    Match& match = *Match::Singleton();
    const auto category =
        Models::Extensions::ExtensionMethods::GetHigherFlag(match.AllowedFortressCategories(), {Models::FortressCategory::All});
    const auto& maluses = Models::Fortress::JUNK_POINTS_MALUS_TO_PLAY_FIRST;
    std::int32_t malus = 0;
    if (const auto found = maluses.find(category); found != maluses.end()) {
        malus = found->second;
    } else {
        // A rule that names no single category: the side that opens gets the strongest malus, as
        // it would in the loosest category.
        for (const auto& [key, value] : maluses) malus = std::max(malus, value);
    }
    // The malus counts against the side in turn and in favour of the other. With a malus of 100,
    // equal fortresses and an anger multiplier of 1, the opening side gets x = -100 and no power,
    // the other x = 100 and 100 * 0.15 = 15. An opening side whose fortress is worth 300 less gets
    // x = 200, hence 30.
    float s = static_cast<float>(malus);
    if (match.PlayerInTurn().get() == _owner.get()) s = -s;
    const float rivalValue = _rival->FortressInfo ? _rival->FortressInfo->Value : 0.0f;
    const float ownValue = _owner->FortressInfo ? _owner->FortressInfo->Value : 0.0f;
    const float x = s + (rivalValue - ownValue);
    if (x > 0.0f) _powerBar->SetCurrentPower(x * (Match::Settings().AngerMultiplier * JUNK_POINTS_TO_SPECIAL_MOVE_RATIO));
}

void BaseSpecialMove::HandleSpecialMoveEnded(BaseSpecialMove* ended) {
    // The event reports any move's end, so the performing state is cleared just for this one.
    if (ended == this) _isPerforming = false;
    // Every move's end puts an idle move's object away.
    if (DisableWhenFinished && !IsDestroyed()) gameObjectPtr()->SetActive(false);
}

void BaseSpecialMove::ConsiderDamage(Models::DamageTarget target, DamageDestination destination, Damage damage) {
    if (!IsPowerAccumulationEnabled()) return;
    if (target != Models::DamageTarget::Animal && target != Models::DamageTarget::Fortress) return;
    if (destination != DamageDestination::Inflicted || damage.Type == Models::DamageType::Heal) return;
    // Unless the move allows it, damage dealt while it performs does not charge its next use.
    if (!AccumulatePowerDuringSpecialMove && _isPerforming) return;
    // With an anger multiplier of 1, 40 points of damage add 20 power; SetCurrentPower cuts off
    // what exceeds the maximum.
    _powerBar->SetCurrentPower(_powerBar->CurrentPower() +
                               ((damage.Amount * POWER_CHARGE_MULTIPLIER) * Match::Settings().AngerMultiplier));
}

void BaseSpecialMove::StartActivation() {
    if (IsReady()) {
        if (!gameObjectPtr()->activeSelf()) gameObjectPtr()->SetActive(true);
        _isActivating = true;
        // An idle move is passed over by the world, so without this the request would wait unseen.
        SetIdle(false);
        // A replay fades the music too: the move's moment sounds the same when watched again.
        if (FadeOutMusic) Utils::AudioPlayer::FadeOutMusic(0.5f, true);
        return;
    }
    const std::string name = _specialMoveInfo ? _specialMoveInfo->Name : std::string();
    // The exception is built but not thrown: the match receives it as a pointer, and the caller of
    // StartActivation carries on normally.
    const auto error = std::make_exception_ptr(vx::InvalidOperationException(
        vx::Format("Cannot activate this special move ({0}) because there's not enough power charged ({1}/{2})", name,
                   _powerBar->CurrentPower(), _powerBar->PowerRequiredToActivate())));
    if (Match::IsCurrentlyInstanced()) Match::Singleton()->NotifyBlockingError(error);
}

void BaseSpecialMove::RunActivation() {
    // The ability goes first because it schedules the actions whose highest delay is read below.
    ActivateSpecialAbility();
    _powerBar->ConsumePowerToActivate();
    // The longer of the two wins: if the seconds convert to 50 steps and the last action is due at
    // step 80, the world is kept awake for 80.
    const int frames = std::max(Utils::ExtensionMethods::SecondsToFrames(SecondsToEnsureAwake), _actions.HighestDelay);
    PhysicWorld::EnsureAwake(frames, ClassName() + " activation");
    if (_cruelMove) {
        ShowCruelEffects();
        // The dark overlay lasts until this step: the action that ends it keeps the turn going.
        _actions.AddAction(_actions.HighestDelay + _framesAfterLastActionToRestoreBrightness,
                           Utils::ScheduledActivities::Action([this] { HideCruelEffects(); }));
    }
    // A move that scheduled nothing starts nothing and keeps nobody awake.
    if (_actions.HasActions()) _actions.Start();
}

void BaseSpecialMove::ShowCruelEffects() {
    // Looks and sounds only: a missing or failing camera or sound changes nothing of the move.
    try {
        if (const auto camera = SmoothCamera2D::OfMainCamera(); camera.alive()) {
            const auto overlay = camera->Overlay();
            overlay->SetActiveColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
            overlay->Show(_cruelMoveDarkness, 1.0f);
        }
        const auto sting = AssetsDatabase::ResourceManager::CruelSpecialMoveSound();
        // The ambient sound is timed by the sting's length, so without a sting this path plays
        // neither.
        if (!sting.alive()) return;
        Utils::AudioPlayer::Play(sting, std::nullopt, 1.0f, 10, 1.0f);
        if (!_playAmbientSoundAfterCruel || !AmbientSound.alive()) return;
        // The ambient sound follows the sting, in game time counted in physics steps.
        const float delay = sting->length() * Match::INGAME_TIMESCALE;
        // The move may be gone when the delay ends, so the callback holds a reference it can test
        // instead of a bare pointer.
        const vx::ObjectRef<BaseSpecialMove> self(this);
        Utils::Coroutines::Async::Call(
            delay,
            [self] {
                if (self.alive()) self->PlayAmbientSound();
            },
            Utils::Coroutines::Async::AsyncTimeMode::ScaledFrames);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void BaseSpecialMove::HideCruelEffects() {
    try {
        if (const auto camera = SmoothCamera2D::OfMainCamera(); camera.alive()) camera->Overlay()->Hide();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void BaseSpecialMove::SetCameraTargets(std::vector<std::shared_ptr<IPointOfInterest>> points) {
    // An empty list is stored as absent, so a present value holds at least one point.
    if (points.empty()) CameraTargets.reset();
    else CameraTargets = std::move(points);
}

void BaseSpecialMove::StartPerforming() {
    // Cleared before the ability runs, so one that throws is not tried again at the next step.
    _isActivating = false;
    _isPerforming = true;
    try {
        RunActivation();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    Utils::ExtensionMethods::SafeInvoke(Activated, this);
}

bool BaseSpecialMove::UpdateEntity() {
    // Out of line, the activation keeps the update of every other step short.
    if (_isActivating) StartPerforming();
    if (_actions.Started()) _actions.Execute();
    // The base version of PerformFixedUpdate sets _noFixedUpdateOfItsOwn. Until the world has been
    // awake for one update that flag stays false, and the move cannot go idle.
    if (PhysicWorld::Singleton()->IsWorldAwake()) PerformFixedUpdate();
    // With no activation asked for, no actions started and no per-step work of the race (its step
    // reached the base's), the next updates would change nothing: the world passes the move by until
    // StartActivation or a hand on its actions (Actions()) wakes it. Its own code starts them only
    // inside this update.
    SetIdle(!_isActivating && !_actions.Started() && _noFixedUpdateOfItsOwn);
    return false;
}

Fortress* BaseSpecialMove::RivalFortress() {
    // Looked up again whenever the kept reference is no longer alive; the result is null when the
    // rival has no living fortress to give.
    if (!_rivalFortress.alive() && _rival.alive()) _rivalFortress = _rival->FortressComponent;
    return _rivalFortress.get();
}

void BaseSpecialMove::PlayAmbientSound(float initialVolume, bool looped, std::span<const Utils::TimedTween<float>> volumeKeyframes) {
    if (IsDestroyed() || !Utils::AudioPlayer::CanPlaySfxNow()) return;
    if (!_ambientSoundSource.alive() && AmbientSound.alive()) {
        // Made at the first play, so a battle whose sounds are off holds none. Flat, not
        // positional: the move is heard the same wherever the camera is.
        _ambientSoundSource = Utils::AudioPlayer::CreateNewSource(AmbientSound, ClassName() + " ambient sound", std::nullopt, 1.0f, 1.0f, 45,
                                                                  Utils::AudioCategory::Sfx);
    }
    if (!_ambientSoundSource.alive()) {
        Engine::Debug::LogWarning(vx::Format("No ambient sound defined for {0}", ClassName()), this);
        return;
    }
    _ambientSoundSource->SetVolume(initialVolume);
    _ambientSoundSource->SetLoop(looped);
    if (volumeKeyframes.empty()) _ambientSoundSource->Play();
    else Utils::ExtensionMethods::Play(_ambientSoundSource.get(), volumeKeyframes);
}

void BaseSpecialMove::PlayGrowingAmbientSound(float duration, float centeredPeakTime, float peakDuration, float maxVolume, bool looped) {
    using Utils::TimedTween;
    std::vector<TimedTween<float>> keyframes;
    if (peakDuration <= 0.0f) {
        keyframes = {TimedTween<float>(centeredPeakTime, maxVolume, Engine::Ease::InSine), TimedTween<float>(duration, 0.0f, Engine::Ease::OutSine)};
    } else {
        // The peak is held around its centre. With duration 4, centre 1.5 and peak 1, the volume
        // reaches its maximum at 1, keeps it until 2 and is silent at 4. A peak of 0 or less gives
        // two keyframes, at 1.5 and 4. Keyframe times stay in order as long as half the peak fits
        // on both sides of the centre, between 0 and the duration.
        keyframes = {TimedTween<float>(centeredPeakTime - peakDuration * 0.5f, maxVolume, Engine::Ease::InSine),
                     TimedTween<float>(peakDuration * 0.5f + centeredPeakTime, maxVolume, Engine::Ease::Linear),
                     TimedTween<float>(duration, 0.0f, Engine::Ease::OutSine)};
    }
    PlayAmbientSound(0.0f, looped, keyframes);
}

void BaseSpecialMove::SetupCruelMove(float secondsAfterLastActionToRestoreBrightness, bool playAmbientSoundAfterCruel,
                                     float cruelMoveDarkness) {
    _cruelMove = true;
    _playAmbientSoundAfterCruel = playAmbientSoundAfterCruel;
    // Converted to steps here because RunActivation adds it to the highest action delay: 80 plus
    // 25 puts the brightening at step 105.
    _framesAfterLastActionToRestoreBrightness = Utils::ExtensionMethods::SecondsToFrames(secondsAfterLastActionToRestoreBrightness);
    _cruelMoveDarkness = cruelMoveDarkness;
}

bool BaseSpecialMove::OnBeforeDestroyed() {
    if (_ambientSoundSource.alive()) Engine::Destroy(_ambientSoundSource->gameObjectPtr());
    return CustomBehaviour::OnBeforeDestroyed();
}

void BaseSpecialMove::OnDestroy() {
    // The source lives under the audio player, which outlasts the battle: it goes with the move
    // also when the battle's scene is left.
    if (_ambientSoundSource.alive()) Engine::Destroy(_ambientSoundSource->gameObjectPtr());
    CustomBehaviour::OnDestroy();
}

void BaseSpecialMove::ReleaseReferences() {
    CustomBehaviour::ReleaseReferences();
    Activated.Clear();
    FullyConfigured.Clear();
    _powerBar->PowerChanged.Clear();
    _powerBar->Charged.Clear();
    // Living sides stay bound; just references to sides already gone are dropped.
    if (!_owner.alive()) _owner = {};
    if (!_rival.alive()) _rival = {};
    _rivalFortress = {};
    // A fresh list discards the pending actions, among them the brightening step, whose lambda
    // captures this move by bare pointer.
    _actions = Utils::ScheduledActivities();
    AmbientSound = {};
    // A source still alive keeps its reference, since OnBeforeDestroyed and OnDestroy find it
    // through this field.
    if (!_ambientSoundSource.alive()) _ambientSoundSource = {};
    CameraTargets.reset();
}

} // namespace Vexlings::Game::Battlefield::Core
