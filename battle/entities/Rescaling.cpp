/*
 * Scales the parts of one object by changing their own numbers, such as sizes, offsets, anchors
 * and widths, then does the same for its children by recursion. The factor applies to the current
 * values, so repeated calls build on each other. The exception is the local scale of a "Sprite"
 * object, which is set outright.
 */
#include "battle/entities/Rescaling.h"

#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/fighters/Animal.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/render/TrailRenderer.h"

#include <typeinfo>
#include <vector>

namespace Vexlings::Game::Utils::Geometry2dExtensions {

using Engine::BoxCollider2DComponent;
using Engine::CircleCollider2DComponent;
using Engine::Collider2DComponent;
using Engine::PolygonCollider2DComponent;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The skin that a shape is grown by before it is scaled and that is taken off again after.
constexpr float kRescaleSkin = 0.005f;

// Zero counts as positive, so a coordinate of 0 scaled by 2 ends at 0.005 rather than 0.
float SignOf(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float RescaleCoordinate(float value, float rescaleAmount) {
    // The skin pushes the value away from zero on its own side: 1 scaled by 2 gives 1.005 * 2 -
    // 0.005 = 2.005, and -1 gives -2.005. A factor of 1 leaves the value as it was, apart from
    // float rounding.
    const float scaled = (value + SignOf(value) * kRescaleSkin) * rescaleAmount;
    // The sign is taken again from the scaled value, since a negative factor would flip it.
    return scaled - SignOf(scaled) * kRescaleSkin;
}

void RescaleCollider(Collider2DComponent& collider, float r) {
    // typeid matches the exact class, which makes the static casts below valid. A collider of
    // another class, even one derived from these three, is left unscaled.
    const std::type_info& kind = typeid(collider);
    if (kind == typeid(PolygonCollider2DComponent)) {
        auto& polygon = static_cast<PolygonCollider2DComponent&>(collider);
        // An offset is a position, not an extent, so it is scaled without the skin.
        polygon.SetOffset(polygon.offset() * r);
        for (int index = 0; index < polygon.pathCount(); ++index) {
            // The points are edited in a local copy and reach the collider through SetPath.
            std::vector<Vector2> path = polygon.GetPath(index);
            for (Vector2& point : path) {
                point.x = RescaleCoordinate(point.x, r);
                point.y = RescaleCoordinate(point.y, r);
            }
            polygon.SetPath(index, path);
        }
    } else if (kind == typeid(BoxCollider2DComponent)) {
        auto& box = static_cast<BoxCollider2DComponent&>(collider);
        box.SetOffset(box.offset() * r);
        // A size spans two opposite sides, so it takes the skin twice. A width of 1 scaled by 2
        // becomes 1.01 * 2 - 0.01 = 2.01, which agrees with polygon corners at 0.5 moving to
        // 1.005.
        const Vector2 skin{2.0f * kRescaleSkin, 2.0f * kRescaleSkin};
        box.SetSize((box.size() + skin) * r - skin);
    } else if (kind == typeid(CircleCollider2DComponent)) {
        auto& circle = static_cast<CircleCollider2DComponent&>(collider);
        circle.SetOffset(circle.offset() * r);
        circle.SetRadius((circle.radius() + 2.0f * kRescaleSkin) * r - 2.0f * kRescaleSkin);
    }
}

} // namespace

void RescaleRecursively(SceneObject& object, float rescaleAmount, bool scaleLocalPosition) {
    const float r = rescaleAmount;
    Engine::Transform& transform = object.transform();
    // By default the starting object stays where it is and just its parts change.
    if (scaleLocalPosition) transform.SetLocalPosition(transform.localPosition() * r);

    for (const auto& collider : object.GetComponents<Collider2DComponent>()) RescaleCollider(*collider, r);
    for (const auto& block : object.GetComponents<Battlefield::Core::BuildingBlock>()) block->GridOffset = block->GridOffset * r;
    for (const auto& joint : object.GetComponents<Engine::Joint2DComponent>()) {
        joint->SetConnectedAnchor(joint->connectedAnchor() * r);
        joint->SetAnchor(joint->anchor() * r);
        if (auto* hinge = dynamic_cast<Engine::HingeJoint2DComponent*>(joint.get())) {
            Engine::JointMotor2D motor = hinge->motor();
            // Torque and speed follow the square of the factor: at 0.5 both drop to a quarter.
            motor.maxMotorTorque = motor.maxMotorTorque * r * r;
            motor.motorSpeed = motor.motorSpeed * r * r;
            hinge->SetMotor(motor);
        }
    }
    for (const auto& trail : object.GetComponents<Engine::TrailRenderer>()) {
        trail->SetStartWidth(trail->startWidth() * r);
        trail->SetEndWidth(trail->endWidth() * r);
        trail->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
        trail->SetReceiveShadows(false);
    }
    for (const auto& animal : object.GetComponents<Battlefield::Core::Animal>()) {
        animal->ForeArmPosition = animal->ForeArmPosition * r;
        animal->BackArmPosition = animal->BackArmPosition * r;
    }
    // This replaces the previous scale instead of multiplying it: with a factor of 0.8 the sprite
    // ends at (0.8, 0.8, 1) whatever it had before.
    if (object.name() == "Sprite") transform.SetLocalScale(Vector3{r, r, 1.0f});

    // Children get true whatever the caller chose for the starting object; otherwise they would
    // keep their old distances while their shapes changed size.
    for (const auto& child : ExtensionMethods::GetChildren(&object)) RescaleRecursively(*child, r, true);
}

} // namespace Vexlings::Game::Utils::Geometry2dExtensions
