/*
 * Fixes a launch impulse and a drop range once in Initialize, then turns each available action
 * into a delayed throw. ActivateSpecialAbility draws the delays up front, while ThrowMeatball
 * draws position and rotation only when its action runs. These draws come from the match's
 * generator, so their number and order are part of the result. Each throw copies the Meatball
 * template and configures the copy before switching it on.
 */
#include "battle/entities/specialmoves/PigsSpecialMove.h"
#include "battle/entities/BattleModelsExtensions.h"

#include "assets/ResourceLoaderExtensions.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "models/extensions/ModelsExtensions.h"
#include "runtime/NumberExtensions.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Vexlings::Game::Battlefield::Core {

void PigsSpecialMove::Initialize() {
    const bool ownerOnRight = Owner()->Side == Models::ScreenSide::RightSide;
    // Mirrors the whole interval about x = 0, not just its start: offset -20 with range 60 covers
    // -20 to 40 and becomes -40 to 20. The field is overwritten, so a second run would mirror it
    // back.
    if (ownerOnRight) HorizontalStartingOffset = -(HorizontalStartingOffset + HorizontalRange);
    // With -30 degrees a side on the right gets 210, equally steep downwards but pointing left.
    const float angle = ownerOnRight ? 180.0f - ForceOrientationDegrees : ForceOrientationDegrees;
    const Engine::Vector3 direction = Utils::Geometry2dExtensions::DegToVector3(angle);
    _initialForce = Engine::Vector2(direction.x * InitialSpeed, direction.y * InitialSpeed);
    SetupCruelMove(3.0f, true, 0.8f);
}

void PigsSpecialMove::ActivateSpecialAbility() {
    const int actions = AvailableActions();
    for (int i = 0; i < actions; ++i) {
        // FIRST_THROW_STEP is already in steps, so it is added after the conversion from seconds.
        const int delay = Utils::ExtensionMethods::SecondsToFrames(Match::GetRandomNumber(Duration)) + FIRST_THROW_STEP;
        Actions().AddAction(delay, VX_BIND(this, &PigsSpecialMove::ThrowMeatball));
    }
}

void PigsSpecialMove::ThrowMeatball() {
    const float x = HorizontalStartingOffset + Match::GetRandomNumber(HorizontalRange);
    const float rotation = Match::GetRandomNumber(360.0f);
    if (!Meatball.alive()) throw vx::InvalidOperationException("The pigs' special move has no Meatball to throw");
    const auto copy = Utils::ResourceLoaderExtensions::CreateCopy(Meatball.get(), Engine::Vector3(x, VerticalPosition, 0.0f),
                                                                  Engine::Quaternion::identity(), nullptr);
    const auto projectile = copy->GetComponent<Projectile>();
    if (!projectile.alive()) throw vx::InvalidOperationException("The pigs' Meatball is no projectile");
    Utils::ModelsExtensions::InitializeFakeProjectile(projectile.get(), "Meatball", Models::MaterialType::Organic, Owner().get());
    projectile->InitialRotation = rotation;
    projectile->FiringImpulse = _initialForce;
    if (const auto fire = copy->GetComponent<Firestarter>(); fire.alive()) fire->FireIntensity = FireIntensity;
    // Comes last, so that the copy becomes active with its rotation, impulse and fire already set.
    copy->SetActive(true);
}

void PigsSpecialMove::ReleaseReferences() {
    StepsIncrementSpecialMove::ReleaseReferences();
    Meatball = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::PigsSpecialMove);
