/*
 * Splits the move into planning and flying. Initialize picks the direction and parks the UFO;
 * ActivateSpecialAbility draws waypoints one after another, checks each against the blocks on the
 * way back to the one before, and turns them into a spline. PerformFixedUpdate then only reads
 * that spline, with a parameter running from 0 to 1. The waypoints come from the match's
 * generator, so the number and order of draws must stay the same on both devices.
 */
#include "battle/entities/specialmoves/GoatsSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/presentation/interest/TimedPointOfInterest.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/extensions/TransformExtensions.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// The layer's number becomes a single bit, so the raycasts here see that layer alone.
constexpr std::uint32_t kStuffMask = 1u << static_cast<int>(Utils::Layers::Stuff);
// A waypoint search stops after this attempt even when the way back is blocked.
constexpr int kLastAttempt = 10;

} // namespace

void GoatsSpecialMove::Initialize() {
    // One second longer than the flight, 21 for the default 20, so that the awake time outlasts
    // it.
    SecondsToEnsureAwake = Duration + 1.0f;
    _direction = Rival()->Side == Models::ScreenSide::RightSide ? 1.0f : -1.0f;
    SetupCruelMove(Duration, true, 0.5f);
    CameraTake = Core::CameraTake::CustomTarget;
    AllowCameraAttentionRequests = true;
    // Without its UFO the move stays configured; its activation then fails and is logged.
    if (Ufo.alive()) _ufoBody = Ufo->GetComponent<Engine::Rigidbody2D>();
    if (!_ufoBody.alive()) {
        Engine::Debug::LogError("The goats' special move has no Ufo with a rigid body to fly", this);
        return;
    }
    _ufoBody->SetPosition(Engine::Vector2(0.0f, -50.0f));
    if (_direction < 0.0f) Utils::ExtensionMethods::Flip(Ufo->transform(), Utils::TransformAspect::Scale);
    Ufo->SetActive(false);
}

Engine::Vector3 GoatsSpecialMove::GetNextRandomPoint(float currentX, float direction, float minHeight) const {
    // The distance has to be drawn before the height. With the defaults x lies 2 to 5 ahead, and
    // over a block 3 high the first attempt gives a y between 9 and 15. Where the ray finds no
    // block, 0 counts as the ground.
    const float x = ((Match::GetRandomNumber(MaxDistance - MinDistance)) + MinDistance) * direction + currentX;
    const auto hit = Engine::Physics2D::Raycast(Engine::Vector2(x, 50.0f), Engine::Vector2(0.0f, -1.0f),
                                                std::numeric_limits<float>::infinity(), kStuffMask);
    const float ground = hit ? hit->point.y : 0.0f;
    const float y = (ground + minHeight) + Match::GetRandomNumber(MaxHeight - MinHeight);
    return Engine::Vector3(x, y, 0.0f);
}

void GoatsSpecialMove::ActivateSpecialAbility() {
    // Both checks come before the first draw, so an activation that fails here leaves the
    // generator as it was.
    if (!_ufoBody.alive()) throw vx::InvalidOperationException("The goats' special move has no Ufo to fly");
    Fortress* rivalFortress = RivalFortress();
    if (rivalFortress == nullptr) throw vx::InvalidOperationException("The goats' special move has no rival fortress to fly over");
    const Engine::Rect bounds = rivalFortress->GetFortressBounds(true);
    const bool rivalOnRight = _direction > 0.0f;
    // Starts 40 before the fortress's near edge, but not beyond the middle of the field: for a
    // rival on the right, a near edge at 30 gives max(-10, 0) = 0 and one at 55 gives 15.
    const float start = rivalOnRight ? std::max(bounds.xMin() - 40.0f, 0.0f) : std::min(bounds.xMax() + 40.0f, 0.0f);
    const float end = rivalOnRight ? bounds.xMax() : bounds.xMin();

    std::vector<Engine::Vector3> waypoints{Engine::Vector3(0.0f, 50.0f, 0.0f), Engine::Vector3(0.0f, 50.0f, 0.0f)};
    Utils::MatchLogger::LogFormat("Calculating waypoints for UFO | startingX: {0:G9} | endingX {1:G9}", start, end);
    float current = start;
    // Absolute values let one loop serve both directions. Progress depends on a positive
    // MinDistance; from 0 to 50 the default steps make between 10 and 25 waypoints.
    while (std::abs(current) < std::abs(end)) {
        Engine::Vector3 candidate;
        bool firstAttemptClear = false;
        for (int attempt = 0;; ++attempt) {
            // Each retry draws a fresh point, distance included, and raises the lowest height by
            // 2: 6, 8, 10 and so on up to 26.
            candidate = GetNextRandomPoint(current, _direction, static_cast<float>(attempt + attempt) + MinHeight);
            const Engine::Vector3 last = waypoints.back();
            const Engine::Vector2 from(candidate.x, candidate.y - MinHeight);
            const Engine::Vector2 towards((last.x - candidate.x), (last.y - candidate.y) - MinHeight);
            const float distance = Engine::Vector3::Distance(last, candidate);
            const bool clear = !Engine::Physics2D::Raycast(from, towards, distance, kStuffMask).has_value();
            if (clear) {
                firstAttemptClear = attempt == 0;
                break;
            }
            if (attempt == kLastAttempt) break;
        }
        // Only a point that was clear at once gets 10 more; one found by retrying has already been
        // raised.
        const Engine::Vector3 waypoint(candidate.x, firstAttemptClear ? candidate.y + 10.0f : candidate.y, 0.0f);
        Utils::MatchLogger::LogFormat("Calculated new waypoint for UFO: {0:G9}, {1:G9}", waypoint.x, waypoint.y);
        waypoints.push_back(waypoint);
        current = candidate.x;
    }
    waypoints.emplace_back(_direction * 100.0f, 50.0f, 0.0f);
    waypoints.emplace_back(_direction * 100.0f, 50.0f, 0.0f);

    _path = SplinePath(std::move(waypoints));
    _currentStep = 0.0f;
    // The share of the path flown per step: 0.025 / 20 = 0.00125, so about 800 steps lead from 0
    // to 1.
    _stepIncrement = 0.025f / Duration;
    // The camera follows the flight closely at first, then takes in the fortress below it (its
    // bounds as measured above, their top raised).
    Engine::Bounds fortressArea(Engine::Vector3(bounds.center().x, bounds.center().y, 0.0f), Engine::Vector3(bounds.width, bounds.height, 0.0f));
    fortressArea.SetMinMax(fortressArea.min(), fortressArea.max() + Engine::Vector3(0.0f, 10.0f, 0.0f));
    SetCameraTargets({std::make_shared<TimedPointOfInterest>(_cameraFocus.alive() ? _cameraFocus : Ufo, Engine::Vector2(20.0f, 30.0f),
                                                             16.0f, 10.0f, 6.0f, true),
                      std::make_shared<TimedPointOfInterest>(fortressArea, 0.1f, 5.0f, 5.0f, false)});
    PhysicWorld::Singleton()->RegisterNewBody(_ufoBody.get());
    _ufoRegistered = true;
    Ufo->SetActive(true);
}

void GoatsSpecialMove::PerformFixedUpdate() {
    if (!_ufoBody.alive()) return;
    // Also true before any activation, as the step starts at infinity. The flag limits the
    // deregistration to one time, though later steps keep coming through here.
    if (_currentStep > 1.0f) {
        if (_ufoRegistered) {
            PhysicWorld::DeregisterBody(_ufoBody.get());
            _ufoRegistered = false;
        }
        if (Ufo.alive() && Ufo->activeSelf()) Ufo->SetActive(false);
        return;
    }
    const Engine::Vector3 point = _path.PointAt(_currentStep);
    _ufoBody->SetPosition(Engine::Vector2(point.x, point.y));
    _currentStep += _stepIncrement;
}

void GoatsSpecialMove::ReleaseReferences() {
    BaseSpecialMove::ReleaseReferences();
    Ufo = {};
    _ufoBody = {};
    _cameraFocus = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::GoatsSpecialMove);
