/*
 * Builds a wind field over the rival's fortress and plays one gust through it. Initialize makes
 * sure that an effector and a trigger box exist and leaves them switched off;
 * ActivateSpecialAbility fits the box to the fortress, switches the effector on and schedules the
 * rise, the fall and the switching off. ApplyIntensity is the one place where the tweens reach the
 * effector. The delayed callbacks check that their target still exists, since they run long after
 * the activation has returned.
 */
#include "battle/entities/specialmoves/LionsSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/tweens/PhysicsUpdatedTweens.h"
#include "battle/entities/blocks/Fortress.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "runtime/NumberExtensions.h"
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/effectors/AreaEffector2D.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

void LionsSpecialMove::Initialize() {
    // The template's wind area, found on the move's copy; made here when the template has none.
    if (!AreaEffector.alive()) AreaEffector = gameObjectPtr()->GetComponentInChildren<Engine::AreaEffector2D>(true);
    if (!BoxCollider.alive() && AreaEffector.alive())
        BoxCollider = AreaEffector->gameObjectPtr()->GetComponent<Engine::BoxCollider2DComponent>();
    // Both parts are needed together: if either is missing, a new object supplies the pair, and
    // both references point to it.
    if (!AreaEffector.alive() || !BoxCollider.alive()) {
        auto area = Engine::SceneObject::Create("Wind Area");
        area->SetParent(gameObjectPtr(), false);
        area->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
        BoxCollider = area->AddComponent<Engine::BoxCollider2DComponent>();
        // A trigger lets bodies pass into the area, where the effector can push them; a solid box
        // would block them.
        BoxCollider->SetIsTrigger(true);
        AreaEffector = area->AddComponent<Engine::AreaEffector2D>();
    }
    if (!WindParticles.alive()) WindParticles = Utils::ExtensionMethods::GetChild(gameObjectPtr(), "WindParticles", true, false);
    // Off until the activation, so that the area does not blow while the move waits.
    AreaEffector->SetEnabled(false);
    const auto owner = Owner();
    // A move without an owner is treated as one from the left.
    const bool ownerOnTheLeft = !owner.alive() || owner->Side == Models::ScreenSide::LeftSide;
    Engine::AreaEffectorDef2D settings = AreaEffector->settings();
    // Both angles blow 35 degrees upwards, one to the right and one mirrored to the left (180 - 35
    // = 145). The global angle keeps this direction whatever way the move's object is turned.
    settings.forceAngle = ownerOnTheLeft ? 35.0f : 145.0f;
    settings.useGlobalAngle = true;
    AreaEffector->SetSettings(settings);
    SetupCruelMove(0.5f, false, 0.25f);
}

void LionsSpecialMove::ApplyIntensity(float value) {
    if (AreaEffector.alive()) AreaEffector->SetForceMagnitude(value);
    // Nine significant digits are enough to write a float without loss, so two logged values are
    // equal exactly when the forces were.
    Utils::MatchLogger::Log(vx::Format("Changing lions wind intensity to {0:G9} - called in {1}", value,
                                       Utils::ToString(Utils::ExecutionFlow::CurrentCycle())));
}

void LionsSpecialMove::ActivateSpecialAbility() {
    Fortress* fortress = RivalFortress();
    const auto rival = Rival();
    // Checked before anything is changed, so a failed activation leaves the area switched off.
    if (fortress == nullptr || !rival.alive()) throw vx::InvalidOperationException("LionsSpecialMove needs the rival's fortress");
    Engine::Rect area = fortress->GetFortressBounds(true);
    // Grows the bounds by 2.5 on every side: a fortress at x = 5 with width 6 gives x = 2.5 and
    // width 11. The limit comes after the growing, because the margin could otherwise reach over
    // the centre to the owner's half.
    area = Engine::Rect(area.x - 2.5f, area.y - 2.5f, area.width + 5.0f, area.height + 5.0f);
    Utils::Geometry2dExtensions::LimitBounds(area, 0.0f, rival->Side);
    // The area lies in world space: the collider's object stays at the origin, unturned.
    BoxCollider->gameObjectPtr()->transform().SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    // With the object at the origin, the offset is the same as a world position, so the centre can
    // be used unchanged.
    BoxCollider->SetOffset(area.center());
    BoxCollider->SetSize(area.size());
    Utils::MatchLogger::Log(vx::Format("Generating LionsSpecialMove wind area. Center: {0:G9}, {1:G9}. Size: {2:G9}, {3:G9}.",
                                       BoxCollider->offset().x, BoxCollider->offset().y, BoxCollider->size().x,
                                       BoxCollider->size().y));
    const float intensity = AvailableIntensity();
    const float duration = AvailableDuration();
    // Taken from the maximum intensity, not from the available one, and left alone by the tweens,
    // which change the magnitude only.
    AreaEffector->forceVariation = MaxIntensity * 0.5f;
    AreaEffector->SetEnabled(true);
    // What rests in the area sleeps, and a new field does not wake it: it is woken so that the gust
    // finds it.
    for (Engine::Collider2DComponent* collider : Engine::Physics2D::OverlapBoxAll(area.center(), area.size(), 0.0f))
        if (Engine::Rigidbody2D* body = collider->attachedRigidbody()) body->WakeUp();

    // A gust shorter than a step still blows for one step: the tween service takes no shorter one.
    const auto frames = [](float seconds) { return std::max(1, Utils::ExtensionMethods::SecondsToFrames(seconds)); };
    PhysicsUpdatedTweens& tweens = *PhysicsUpdatedTweens::Singleton();
    // Both tweens count from this one moment, which keeps the distance between them fixed.
    const int now = tweens.GetCurrentTime();
    const vx::ObjectRef<LionsSpecialMove> self(this);
    const auto apply = [self](float value) {
        if (self.alive()) self->ApplyIntensity(value);
    };
    // The force peaks at half the available intensity. For a duration of 4 seconds it rises from
    // 2.5 to 3.3, holds until 5.3 and falls to zero at 6.5, the moment at which the effector is
    // switched off.
    tweens.StartTween<float>(0.0f, intensity * 0.5f, frames(duration * 0.2f), apply,
                             now + Utils::ExtensionMethods::SecondsToFrames(WIND_DELAY));
    tweens.StartTween<float>(intensity * 0.5f, 0.0f, frames(duration * 0.3f), apply,
                             now + Utils::ExtensionMethods::SecondsToFrames((duration + WIND_DELAY) - duration * 0.3f));
    Actions().AddAction(duration + WIND_DELAY, Utils::ScheduledActivities::Action([self] {
                            if (self.alive() && self->AreaEffector.alive()) self->AreaEffector->SetEnabled(false);
                        }));

    // Looks only: the wind's particles blow for the gust and go with it.
    if (WindParticles.alive()) {
        WindParticles->SetActive(true);
        // The callback keeps its own reference to the particles, so it can still hide them if the
        // move is gone.
        const vx::ObjectRef<Engine::SceneObject> particles = WindParticles;
        Utils::ExecutionFlow::CallAfterFrames(
            Utils::ExecutionCycle::FixedUpdate,
            [particles] {
                // The particles start at the activation and not after WIND_DELAY, which is why the
                // delay is part of their time.
                if (particles.alive()) particles->SetActive(false);
            },
            Utils::ExtensionMethods::SecondsToFrames((duration + WIND_DELAY) * Match::INGAME_TIMESCALE));
    }
}

void LionsSpecialMove::ReleaseReferences() {
    VariableIntensitySpecialMove::ReleaseReferences();
    BoxCollider = {};
    AreaEffector = {};
    WindParticles = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::LionsSpecialMove);
