/*
 * Runs a small state machine around the match's turns. Activation only moves Status from Visible
 * to WaitingForDissolve; the match's turn event later calls Dissolve, which hides the side and
 * registers Appear as an after-turn effect. Appear shows the side again and returns to Visible, or
 * to WaitingForDissolve after a skipped turn, so that the cycle repeats. The match holds both the
 * event binding and the effect, which is why destruction has to let go of them.
 */
#include "battle/entities/specialmoves/ChameleonsSpecialMove.h"

#include "assets/sounds/SoundAssets.h"
#include "battle/core/Match.h"
#include "battle/core/BattleDisplays.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "lobby/codec/IPlayerInput.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/RandomExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"

#include <limits>

namespace Vexlings::Game::Battlefield::Core {

ChameleonsSpecialMove::ChameleonsSpecialMove() = default;
ChameleonsSpecialMove::~ChameleonsSpecialMove() = default;

namespace {

// The key under which Dissolve locks the animals' flash and Appear releases it; both must pass the
// same one.
constexpr const char* kFlashLock = "ChameleonsSpecialMove";

Match::AfterTurnEffectsFocus FocusOf(const Opponent& side) {
    return side.Side == Models::ScreenSide::LeftSide ? Match::AfterTurnEffectsFocus::LeftFortress
                                                     : Match::AfterTurnEffectsFocus::RightFortress;
}

} // namespace

void ChameleonsSpecialMove::Initialize() {
    FadeOutMusic = false;
    CameraTake = Core::CameraTake::None;
    CameraTakeWhenNoWeaponsAvailable = Core::CameraTake::AttackingAnimalsOnly;
    if (!Match::IsCurrentlyInstanced()) return;
    Match& match = *Match::Singleton();
    match.TurnReadyToBePlayed.Subscribe(VX_BIND(this, &ChameleonsSpecialMove::Dissolve));
    _otherPlayer = match.GetOtherOpponent(Owner().get());
}

// A used move cannot be activated again until the side has reappeared, even if the base class
// would allow it.
bool ChameleonsSpecialMove::IsReady() const { return Status == DissolveStatus::Visible && BaseSpecialMove::IsReady(); }

void ChameleonsSpecialMove::ActivateSpecialAbility() {
    if (Status != DissolveStatus::Visible)
        throw vx::InvalidOperationException("Could not activate Chameleons' special move since current ability status is " +
                                            ToString(Status));
    // Set before the voice is picked: a side with no living animal returns early below, yet its
    // move is still armed.
    Status = DissolveStatus::WaitingForDissolve;
    // A voice of the side acknowledges the move: looks only, so the engine's generator picks it.
    std::vector<vx::ObjectRef<Animal>> living;
    for (const auto& [type, animal] : Owner()->Animals)
        if (animal.alive() && !animal->IsDead()) living.push_back(animal);
    if (living.empty()) return;
    const auto animal = Utils::ExtensionMethods::GetRandomElement(living);
    if (const auto sounds = animal->Sounds(); sounds.alive())
        sounds->Play(AssetsDatabase::SoundType::Selected, animal->gameObjectPtr()->transform().position(), 1.0f, 10,
                     animal->PitchModifier(), AssetsDatabase::SoundSelectionType::Random, 0.0f, animal->Type);
}

void ChameleonsSpecialMove::Dissolve() {
    // The event arrives for turns of both sides. The move keeps waiting through the owner's own
    // turns and through a rival's turn without the ability to shoot, and acts on the first one
    // that passes both checks.
    if (Status != DissolveStatus::WaitingForDissolve || !Match::IsCurrentlyInstanced()) return;
    Match& match = *Match::Singleton();
    const auto inTurn = match.PlayerInTurn();
    if (!inTurn.alive() || inTurn.get() == Owner().get() || !inTurn->IsCapableOfShooting()) return;
    // The rival cannot aim at what it cannot see.
    if (inTurn->Ui) inTurn->Ui->DisableShooting();
    PlayAmbientSound();
    ShowFortressVanishing(match);
    // The largest float stands for "no end": the lock is meant to last until Appear removes it by
    // its key.
    for (const auto& [type, animal] : Owner()->Animals)
        if (animal.alive()) animal->AddFlashLock(kFlashLock, std::numeric_limits<float>::max());
    FadeFortress(0.0f, 3.0f);
    Status = DissolveStatus::Invisible;
    match.RegisterAfterTurnEffect(FocusOf(*Owner()), VX_BIND(this, &ChameleonsSpecialMove::Appear), Utils::AfterTurnEffectTypes::None);
}

void ChameleonsSpecialMove::ShowFortressVanishing(Match& match) {
    // Looks only: a take that cannot be shown changes nothing of the vanishing.
    std::shared_ptr<ICameraMode> mode;
    try {
        mode = match.SetCameraTake(Core::CameraTake::AttackedFortressOnly, 1.0f, EnqueueingMode::InsertAtBeginning);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    // Empty when setting the take threw or gave no mode; then there is nothing to take back later.
    if (!mode) return;
    // The turn's own take comes back once the fortress has had its moment on screen.
    Utils::Coroutines::Async::Call(
        FORTRESS_TAKE_SECONDS * Match::INGAME_TIMESCALE,
        [mode] {
            // The match may have ended by the time this runs. The captured mode is shared, so it
            // is still valid to hand to the camera.
            if (!Match::IsCurrentlyInstanced()) return;
            if (const auto camera = SmoothCamera2D::OfMainCamera(); camera.alive()) camera->RemoveCameraMode(mode);
        },
        Utils::Coroutines::Async::AsyncTimeMode::ScaledFrames);
}

void ChameleonsSpecialMove::Appear() {
    if (Status != DissolveStatus::Invisible) return;
    FadeFortress(1.0f, 2.0f);
    for (const auto& [type, animal] : Owner()->Animals)
        if (animal.alive()) animal->RemoveFlashLock(kFlashLock);
    // With the match gone, neither its turn nor its effect list can be reached, so the move simply
    // ends as Visible.
    if (!Match::IsCurrentlyInstanced()) {
        Status = DissolveStatus::Visible;
        return;
    }
    Match& match = *Match::Singleton();
    const auto turn = match.CurrentTurn();
    // A skipped turn does not use the move up: Status goes back to waiting, and the next turn that
    // Dissolve accepts hides the side and registers Appear anew.
    const bool skipped = turn && turn->ActionPerformed &&
                         turn->ActionPerformed->MessageType() == Models::Proxy::BinaryMessages::BinaryMessageType::SkipTurn;
    Status = skipped ? DissolveStatus::WaitingForDissolve : DissolveStatus::Visible;
    match.DeregisterAfterTurnEffect(FocusOf(*Owner()), VX_BIND(this, &ChameleonsSpecialMove::Appear), Utils::AfterTurnEffectTypes::None);
}

void ChameleonsSpecialMove::FadeFortress(float alpha, float duration) const {
    const auto owner = Owner();
    if (!owner.alive() || !owner->Fortress.alive()) return;
    // Only sprites enabled at this moment are faded; the animals are hidden separately, through
    // their flash locks.
    for (const auto& sprite : owner->Fortress->GetComponentsInChildren<Engine::SpriteRenderer>())
        if (sprite.alive() && sprite->isActiveAndEnabled()) Engine::Tweens::FadeTo(*sprite, alpha, duration);
}

bool ChameleonsSpecialMove::OnBeforeDestroyed() {
    if (Match::IsCurrentlyInstanced()) {
        Match& match = *Match::Singleton();
        match.TurnReadyToBePlayed.Unsubscribe(VX_BIND(this, &ChameleonsSpecialMove::Dissolve));
        // Dissolve registers the effect as it sets Invisible and Appear removes it on leaving that
        // state, so in other states none is pending.
        if (Status == DissolveStatus::Invisible && Owner().alive())
            match.DeregisterAfterTurnEffect(FocusOf(*Owner()), VX_BIND(this, &ChameleonsSpecialMove::Appear),
                                            Utils::AfterTurnEffectTypes::None);
    }
    return BaseSpecialMove::OnBeforeDestroyed();
}

void ChameleonsSpecialMove::ReleaseReferences() {
    BaseSpecialMove::ReleaseReferences();
    if (!_otherPlayer.alive()) _otherPlayer = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::ChameleonsSpecialMove);
