#pragma once
// Base of the races' special moves: a behaviour on its own object under its side, charged by the
// damage its side inflicts (and once, at the start, by the difference of the two fortresses'
// values), activated as a side's input once its power bar is charged. It runs in every physics step,
// also while the world sleeps: the activation, its scheduled actions and the race's own per-step
// work all happen there, so both devices compute the same power and the same effects.

#include "battle/core/CameraTake.h"
#include "battle/core/IPlayerControlled.h"
#include "battle/entities/behaviours/BasePowerBar.h"
#include "battle/entities/behaviours/CustomBehaviour.h"
#include "battle/entities/damage/Damage.h"
#include "models/staticdata/DamageTarget.h"
#include "models/staticdata/SpecialMove.h"
#include "runtime/ScheduledActivities.h"
#include "utils/components/TimedTween.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace Vexlings::Game::Battlefield {
class IPointOfInterest;
}

namespace Vexlings::Game::Battlefield::Core {

class Fortress;
class Opponent;

// Whether a damage was taken or dealt by the side of the move.
VX_FLAGS_ENUM(DamageDestination, std::uint8_t, (None, 0), (Received, 2), (Inflicted, 4), (Both, 6));

class BaseSpecialMove : public CustomBehaviour, public IPlayerControlled {
public:
    // The share of inflicted damage that becomes power.
    static constexpr float POWER_CHARGE_MULTIPLIER = 0.5f;
    // Power per point of fortress-value difference at the start of a match.
    static constexpr float JUNK_POINTS_TO_SPECIAL_MOVE_RATIO = 0.15f;

    BaseSpecialMove();
    // ArgumentNullException "powerBar" without a bar.
    explicit BaseSpecialMove(std::unique_ptr<BasePowerBar> powerBar);
    ~BaseSpecialMove() override;

    CustomBehaviourType Type() const override { return CustomBehaviourType::SpecialMove; }
    bool ExistsDuringMatchOnly() const override { return true; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool ProcessedWhileWorldSleeps() const override { return true; }
    bool UpdateEntity() override;

    vx::ObjectRef<Opponent> Owner() const override;
    vx::ObjectRef<Opponent> Rival() const;

    // Binds the move to its side and the other side and registers it with the physics world; it is
    // configured at the end of the next physics step. ArgumentNullException "owner" / "rival".
    virtual void InitializeSpecialMove(vx::ObjectRef<Opponent> owner, vx::ObjectRef<Opponent> rival);
    // The move may be activated now.
    virtual bool IsReady() const { return _powerBar->IsCharged(); }
    // Using the move ends the side's turn.
    virtual bool ConsumeTurn() const { return _consumeTurn; }
    void SetConsumeTurn(bool value) noexcept { _consumeTurn = value; }
    // While true the turn loop keeps the world awake instead of ending the move.
    virtual bool DontAllowToProceedToNextTurnYet() const { return _dontAllowToProceedToNextTurnYet; }
    virtual void SetDontAllowToProceedToNextTurnYet(bool value) { _dontAllowToProceedToNextTurnYet = value; }
    virtual bool IsPowerAccumulationEnabled() const { return _isPowerAccumulationEnabled; }
    virtual void SetIsPowerAccumulationEnabled(bool value) { _isPowerAccumulationEnabled = value; }
    // Asks for the activation at the move's next step; a move that is not ready reports the blocking
    // error to the match and nothing changes.
    virtual void StartActivation();
    // Damage assigned by the match: only what the side inflicts on the other side charges the bar.
    virtual void ConsiderDamage(Models::DamageTarget target, DamageDestination destination, Damage damage);

    BasePowerBar& PowerBar() const noexcept { return *_powerBar; }
    // The ambient sound's own source, made at its first play when the move has a sound.
    const vx::ObjectRef<Engine::AudioSource>& AmbientSoundSource() const noexcept { return _ambientSoundSource; }
    const std::optional<Models::SpecialMove>& SpecialMoveInfo() const noexcept { return _specialMoveInfo; }
    bool IsPerforming() const noexcept { return _isPerforming; }
    // The move's actions at physics-step offsets from its activation. Whoever reaches them may add or
    // start some, so the move is updated again at its next step (see UpdateEntity).
    Utils::ScheduledActivities& Actions() {
        SetIdle(false);
        return _actions;
    }
    // The rival's fortress component, fetched once.
    Fortress* RivalFortress();
    // Makes the move darken the screen and play the cruel sting when activated.
    void SetupCruelMove(float secondsAfterLastActionToRestoreBrightness, bool playAmbientSoundAfterCruel, float cruelMoveDarkness);
    bool CruelMove() const noexcept { return _cruelMove; }
    int FramesAfterLastActionToRestoreBrightness() const noexcept { return _framesAfterLastActionToRestoreBrightness; }

    // The points the activation's custom camera take frames: none or an empty list leaves none.
    void SetCameraTargets(std::vector<std::shared_ptr<IPointOfInterest>> points);

    // Template values.
    // The camera take of the activation (None: the move frames nothing of its own), its speed, and
    // whether other objects may draw the camera while it runs.
    Core::CameraTake CameraTake = Core::CameraTake::AttackedFortressOnly;
    float CameraSpeed = 1.0f;
    bool AllowCameraAttentionRequests = false;
    // The camera take at the start of a turn in which the side has no weapon ready.
    Core::CameraTake CameraTakeWhenNoWeaponsAvailable = Core::CameraTake::AttackedFortressOnly;
    // The points of a custom camera take, chosen by the race at activation; absent when it has none.
    std::optional<std::vector<std::shared_ptr<IPointOfInterest>>> CameraTargets;
    bool FadeOutMusic = true;
    float SecondsToEnsureAwake = 1.0f;
    // The move's object is inactive while the move is idle.
    bool DisableWhenFinished = true;
    bool AccumulatePowerDuringSpecialMove = false;
    vx::ObjectRef<Engine::AudioClip> AmbientSound;

    // The values every race's move has; each race's list adds its own.
    template <class V>
    static void Fields(V& v) {
        CustomBehaviour::Fields(v);
        v.Asset("AmbientSound", &BaseSpecialMove::AmbientSound);
        v.Value("DisableWhenFinished", &BaseSpecialMove::DisableWhenFinished);
        v.Value("CameraTake", &BaseSpecialMove::CameraTake);
        v.Value("CameraSpeed", &BaseSpecialMove::CameraSpeed);
        v.Value("AllowCameraAttentionRequests", &BaseSpecialMove::AllowCameraAttentionRequests);
        v.Value("CameraTakeWhenNoWeaponsAvailable", &BaseSpecialMove::CameraTakeWhenNoWeaponsAvailable);
        v.Value("FadeOutMusic", &BaseSpecialMove::FadeOutMusic);
        v.Value("SecondsToEnsureAwake", &BaseSpecialMove::SecondsToEnsureAwake);
        v.Value("AccumulatePowerDuringSpecialMove", &BaseSpecialMove::AccumulatePowerDuringSpecialMove);
        v.Kept("PowerBar", &BaseSpecialMove::_powerBar, &CopyPowerBar);
        v.Kept("CruelMove", &BaseSpecialMove::_cruelMove);
        v.Kept("FramesAfterLastActionToRestoreBrightness", &BaseSpecialMove::_framesAfterLastActionToRestoreBrightness);
        v.Kept("PlayAmbientSoundAfterCruel", &BaseSpecialMove::_playAmbientSoundAfterCruel);
        v.Kept("CruelMoveDarkness", &BaseSpecialMove::_cruelMoveDarkness);
        v.Kept("ConsumeTurn", &BaseSpecialMove::_consumeTurn);
    }

    // Raised once per activation, whether or not the race's effect succeeded.
    vx::Event<BaseSpecialMove*> Activated;
    // Raised once, when the move is configured.
    vx::Event<> FullyConfigured;

    void ReleaseReferences() override;

protected:
    // The configuration, in the physics step after InitializeSpecialMove.
    void BaseBehaviourInitialization() override;
    bool OnBeforeDestroyed() override;
    void OnDestroy() override;
    // Copies the model's values to the move and its bar.
    virtual void ConfigureParameters();
    // The race's effect.
    virtual void ActivateSpecialAbility() {}
    // The race's per-step work while the world is awake. A race without any reaches this one, and
    // its move then rests between activations (see UpdateEntity).
    virtual void PerformFixedUpdate() { _noFixedUpdateOfItsOwn = true; }
    // The class name of the move, for logs and wake-up reasons.
    std::string ClassName() const;
    // The move's ambient sound on its own source, at the volume, looping or not; with keyframes its
    // volume follows them and it stops at the last one. Nothing once the move is destroyed or while
    // sound effects may not play; a move without an ambient source says so (sounds only).
    void PlayAmbientSound(float initialVolume = 1.0f, bool looped = false,
                          std::span<const Utils::TimedTween<float>> volumeKeyframes = {});
    // The ambient sound rising from silence to `maxVolume` by the peak (centred on
    // `centeredPeakTime`, held `peakDuration`) and fading out by `duration` seconds.
    void PlayGrowingAmbientSound(float duration, float centeredPeakTime, float peakDuration, float maxVolume, bool looped);
    // Darkens the screen of a cruel move and plays its sting, then its ambient sound; brightens the
    // screen again (looks and sounds only).
    void ShowCruelEffects();
    void HideCruelEffects();

private:
    // The copy's own bar (of the copy's kind, which it belongs to) gives way to one with the
    // original's values, which then belongs to the copy.
    static void CopyPowerBar(std::unique_ptr<BasePowerBar>& copy, const std::unique_ptr<BasePowerBar>& original);
    void SetInitialPower();
    void HandleSpecialMoveEnded(BaseSpecialMove* ended);
    void RunActivation();
    // The first update after the activation: the move starts performing.
    void StartPerforming();

    std::unique_ptr<BasePowerBar> _powerBar;
    std::optional<Models::SpecialMove> _specialMoveInfo;
    vx::ObjectRef<Opponent> _owner;
    vx::ObjectRef<Opponent> _rival;
    bool _cruelMove = false;
    int _framesAfterLastActionToRestoreBrightness = 0;
    bool _playAmbientSoundAfterCruel = false;
    float _cruelMoveDarkness = 0.0f;
    bool _isPerforming = false;
    bool _dontAllowToProceedToNextTurnYet = false;
    bool _consumeTurn = false;
    bool _isActivating = false;
    // Set once the race's per-step work turned out to be the base's empty one.
    bool _noFixedUpdateOfItsOwn = false;
    Utils::ScheduledActivities _actions;
    vx::ObjectRef<Fortress> _rivalFortress;
    vx::ObjectRef<Engine::AudioSource> _ambientSoundSource;
    bool _isPowerAccumulationEnabled = false;
};

} // namespace Vexlings::Game::Battlefield::Core
