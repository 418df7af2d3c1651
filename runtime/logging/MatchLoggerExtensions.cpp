/*
 * Builds one match-log line from a text and the state of one or two entities, joined with "<br/>",
 * and hands it to MatchLogger::Log. The configuration switch is asked before any text is built. An
 * entity is described by the state of its rigidbodies if any are found, otherwise by its
 * transform.
 */
#include "runtime/logging/MatchLoggerExtensions.h"
#include "runtime/InterfaceHooks.h"

#include "runtime/IInitializedInPhysicWorldUpdate.h"
#include "runtime/logging/MatchLogger.h"

#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Utils {

void MatchLoggerExtensions::LogMatchInfo(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity,
                                         std::string_view infoToLog,
                                         const Battlefield::Core::IInitializedInPhysicWorldUpdate* secondEntity) {
    if (!MatchLogHooks::IsOutOfSyncLoggingOn() || infoToLog.empty()) return;
    std::string text(infoToLog);
    text += "<br/>";
    // The first entity is described even when it is null, as "[no component]"; a null second
    // entity adds nothing.
    text += GetLogDescription(entity);
    if (secondEntity) {
        text += "<br/>";
        text += GetLogDescription(secondEntity);
    }
    MatchLogger::Log(text);
}

bool MatchLoggerExtensions::LogsMatchInfo() { return MatchLogHooks::IsOutOfSyncLoggingOn(); }

std::string MatchLoggerExtensions::GetLogDescription(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity) {
    // The cast of a null entity gives null, so a missing entity and one that is no component leave
    // by the same return. The game object is asked for only on a component that is not destroyed.
    const auto* component = dynamic_cast<const Engine::Component*>(entity);
    if (!component || component->IsDestroyed() || vx::IsNullOrFakeNull(component->gameObjectPtr()))
        return NO_COMPONENT_DESCRIPTION;
    const Engine::SceneObject& object = *component->gameObjectPtr();
    std::string text = vx::Format("[{0}:{1}", object.name(), entity->EntityProcessingId());
    // An entity without a durability value gets no "Health" part rather than a zero.
    if (const std::optional<float> durability = SimulationHooks::DurabilityOf(entity))
        text += vx::Format(" | Health: {0:G12}", *durability);

    const auto bodies = object.GetComponentsInChildren<Engine::Rigidbody2D>(false);
    if (!bodies.empty()) {
        // A single body continues the entity's own line. With two or more, each starts an indented
        // line headed by the name of its object.
        if (bodies.size() > 1) text += " | Bodies:";
        for (const auto& body : bodies) {
            if (bodies.size() == 1) text += " ";
            else text += vx::Format("<br/>&nbsp;&nbsp;&gt; {0} ", body->gameObjectPtr()->name());
            const Engine::Vector2 position = body->position();
            const Engine::Vector2 velocity = body->velocity();
            const Engine::Vector2 centerOfMass = body->worldCenterOfMass();
            // Nine significant digits already tell any two floats apart, so twelve show even a
            // last-bit difference between two devices.
            text += vx::Format(" | X: {0:G12}, Y: {1:G12} | Rot: {2:G12} | Lin. Velocity: X: {3:G12}, Y: {4:G12} | "
                               "Ang. Velocity: {5:G12} | C. of mass: X: {6:G12}, Y: {7:G12} | mass: {8:G12}",
                               position.x, position.y, body->rotation(), velocity.x, velocity.y,
                               body->angularVelocity(), centerOfMass.x, centerOfMass.y, body->mass());
        }
        return text;
    }
    const Engine::Transform& transform = component->transform();
    const Engine::Vector3 position = transform.position();
    // The note in the text keeps these values from being read as the state of a body.
    text += vx::Format(" | X: {0:G9}, Y: {1:G9} | Rot: {2:G12} (taken from .transform)", position.x, position.y,
                       transform.eulerAngles().z);
    return text;
}

} // namespace Vexlings::Game::Utils
