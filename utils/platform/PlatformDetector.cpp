/*
 * Works out which client type this device is from how its processor rounds floating-point physics.
 * StartDetection queues the caller and wakes a small simulation; FixedUpdate counts its steps,
 * adds up the final poses and hands the sum to RequestClientType, which asks the server for the
 * matching type. The outcome is kept in `_platform`, so later callers are answered without another
 * run. When the server doesn't know the sum or the request fails, the client family from
 * RestClient stands in, with NaN as the hash.
 */
#include "utils/platform/PlatformDetector.h"

#include "assets/ResourceTemplates.h"
#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Assets::Vexlings::Scripts::Utils {

namespace {

using ::Vexlings::ClientType;
using ::Vexlings::Game::ApiProxy::ApiConfig;
using ::Vexlings::Game::ApiProxy::AuthenticationManager;
using ::Vexlings::Game::ApiProxy::RequestParametersWithData;
using ::Vexlings::Game::ApiProxy::RestClient;
using ::Vexlings::Game::Utils::CallbacksExtensions;
template <class T = void>
using Callbacks = ::Vexlings::Game::Battlefield::GUI::Callbacks<T>;

constexpr const char* kTemplateName = "PlatformDetector";

// One body of the built-in template, placed relative to the detector.
void AddBody(Engine::SceneObject& root, const char* name, Engine::Vector2 position, float degrees, float mass,
             bool circle, Engine::Vector2 size) {
    auto object = Engine::SceneObject::Create(name, &root);
    object->transform().SetLocalPosition({position.x, position.y, 0.0f});
    object->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    auto body = object->AddComponent<Engine::Rigidbody2D>();
    body->SetMass(mass);
    // A circle uses only size.x, as its radius; size.y is ignored.
    if (circle) object->AddComponent<Engine::CircleCollider2DComponent>()->SetRadius(size.x);
    else object->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(size);
}

} // namespace

// Three differently shaped bodies thrown onto a floor, far from anything a scene places near its
// origin, so that the run meets nothing but itself.
void PlatformDetector::EnsureTemplate() {
    namespace Resources = ::Vexlings::Game::AssetsDatabase;
    // Makes repeated calls harmless: a template that is already registered is kept.
    if (Resources::ResourceTemplates::Load(kTemplateName).alive()) return;
    auto root = Engine::SceneObject::CreateTemplate(kTemplateName);
    // Kept inactive so that the template's own bodies don't take part in the simulation;
    // StartDetection activates the detector's object.
    root->SetActive(false);
    root->transform().SetLocalPosition({-1000.0f, -1000.0f, 0.0f});
    root->AddComponent<PlatformDetector>();
    auto floor = Engine::SceneObject::Create("Floor", root.get());
    floor->transform().SetLocalPosition({0.0f, -2.0f, 0.0f});
    // Centred at -2 and 1 high, the floor has its top at -1.5, below the bodies' starting places.
    // It has no Rigidbody2D, so it is not among the bodies that are summed.
    floor->AddComponent<Engine::BoxCollider2DComponent>()->SetSize({12.0f, 1.0f});
    // Positions, angles, masses and sizes all feed the final poses. Changing one of them changes
    // the sum, which the server would then no longer recognise.
    AddBody(*root, "Crate", {-1.5f, 0.5f}, 17.0f, 2.0f, false, {1.0f, 1.0f});
    AddBody(*root, "Ball", {0.2f, 1.5f}, 0.0f, 0.7f, true, {0.45f, 0.0f});
    AddBody(*root, "Plank", {1.6f, 2.5f}, -33.0f, 1.3f, false, {2.2f, 0.3f});
    // Registered last, so a failure while building leaves no half-made template for the next call
    // to find.
    Resources::ResourceTemplates::Register(kTemplateName, root);
}

void PlatformDetector::StartDetection(std::shared_ptr<DetectionCallbacks> callbacks) {
    if (!callbacks) throw vx::ArgumentNullException("callbacks");
    CallbacksExtensions::Start(callbacks);
    // A known outcome is delivered before this method returns.
    if (_platform) {
        CallbacksExtensions::SucceedWithResult<PlatformDetectionOutcome>(callbacks, *_platform);
        return;
    }
    _callbacks.push_back(callbacks);
    // Only the first waiting caller starts a run. If two more call while it is still stepping,
    // they just join the list, and all three get the one result.
    if (_callbacks.size() > 1) return;
    try {
        EnsureTemplate();
        PlatformDetector* detector = Singleton();
        detector->_running = true;
        if (auto go = detector->gameObject(); go.alive()) go->SetActive(true);
    } catch (...) {
        const auto error = std::current_exception();
        // The list is emptied before the handlers hear of the failure, so a handler that calls
        // StartDetection again begins a new run instead of joining a dead one.
        auto handlers = std::exchange(_callbacks, {});
        for (const auto& handler : handlers) CallbacksExtensions::Fail(handler, "Error while detecting platform", error);
    }
}

void PlatformDetector::FixedUpdate() {
    if (!_running || _callbacks.empty()) return;
    try {
        if (_framesRun == 0) {
            Engine::Debug::Log("Starting platform detection");
            _bodies = this->gameObject()->GetComponentsInChildren<Engine::Rigidbody2D>(true);
            // One push, on the first step only. The same impulse gives lighter bodies more speed:
            // 100 / 2.0 = 50 for the crate, about 143 for the ball (0.7) and about 77 for the
            // plank (1.3).
            for (const auto& body : _bodies) body->AddForce({0.0f, -100.0f}, Engine::ForceMode2D::Impulse);
        }
        // The first call counts as 1, so with a target of 3 two calls return here and the third
        // takes the sum. The number of steps is part of the fingerprint.
        if (++_framesRun != _targetFrames) return;

        Engine::Debug::Log("Completing platform detection");
        // Each addition in single precision and in this order: the fingerprint is the rounding.
        float sum = 0.0f;
        for (const auto& body : _bodies) {
            const Engine::Vector2 position = body->position();
            // Regrouping changes the result: in single precision (16777216 + 1) + 1 stays
            // 16777216, while 16777216 + (1 + 1) gives 16777218.
            const float planar = position.x + position.y;
            const float pose = planar + body->rotation();
            sum = sum + pose;
        }
        // Nine significant digits are enough to tell any two floats apart, so the logged value
        // identifies the exact hash.
        Engine::Debug::LogWarning(vx::Format("Platform detector calculated hash: {0:G9}", sum));
        _calculatedCpuHash = sum;
        // Cleared before the object is destroyed, so a further step can't sum and send again.
        _running = false;
        Engine::Destroy(this->gameObject());
        RequestClientType(sum, std::exchange(_callbacks, {}));
    } catch (...) {
        const auto error = std::current_exception();
        _running = false;
        // The failure may have come after the object was already destroyed above, hence the check.
        if (auto go = this->gameObject(); go.alive()) Engine::Destroy(go);
        auto handlers = std::exchange(_callbacks, {});
        for (const auto& handler : handlers) CallbacksExtensions::Fail(handler, "Error while detecting platform", error);
    }
}

void PlatformDetector::Complete(const std::vector<std::shared_ptr<DetectionCallbacks>>& handlers,
                                const PlatformDetectionOutcome& outcome) {
    for (const auto& handler : handlers) CallbacksExtensions::SucceedWithResult<PlatformDetectionOutcome>(handler, outcome);
}

void PlatformDetector::RequestClientType(float cpuHash, std::vector<std::shared_ptr<DetectionCallbacks>> handlers) {
    // Shared by the success and the finally handler of the request; Completed makes sure that only
    // one of them answers the callers.
    struct Pending {
        std::vector<std::shared_ptr<DetectionCallbacks>> Handlers;
        bool Completed = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->Handlers = std::move(handlers);

    // Linked to the first handler for its progress only: starts, successes and failures are this
    // detector's to report, once.
    auto request = std::make_shared<Callbacks<ClientType>>();
    if (!pending->Handlers.empty()) request->Link(std::shared_ptr<Callbacks<>>(pending->Handlers.front()));
    request->AddStartHandler({}, true);
    request->AddSuccessWithResultHandler(
        [pending, cpuHash](ClientType client) {
            if (pending->Completed) return;
            float fingerprint = cpuHash;
            if (client == ClientType::Undefined) {
                std::string playerName = AuthenticationManager::PlayerName();
                const bool blank = playerName.find_first_not_of(" \t\r\n") == std::string::npos;
                Engine::Debug::LogException(vx::InvalidOperationException(
                    vx::Format("DEVICE CPU HASH NOT FOUND ON SERVER: {0:G9} ({1}, Device ID: {2})", cpuHash,
                               blank ? std::string("no player name stored") : playerName,
                               AuthenticationManager::DeviceId())));
                // NaN marks an outcome whose hash the server did not confirm. It compares unequal
                // even to itself, so test for it with std::isnan, not ==.
                fingerprint = std::numeric_limits<float>::quiet_NaN();
                client = RestClient::ClientFamily();
            }
            // Stored before the callers are told, so a handler that calls StartDetection again
            // gets this outcome at once.
            _platform.emplace(client, fingerprint);
            Engine::Debug::Log(vx::Format("Platform detection completed: {0} ({1})", ToString(client), fingerprint));
            pending->Completed = true;
            Complete(pending->Handlers, *_platform);
        },
        true);
    // No failure handler of its own, so the endpoint's error policy still presents the failure;
    // the failure itself never reaches the detection's handlers.
    request->AddFailureHandler({}, true);
    // Weak, because the request holds this handler: a strong pointer in it would be a cycle that
    // keeps the request alive for good.
    std::weak_ptr<Callbacks<ClientType>> weakRequest = request;
    request->AddFinallyHandler([pending, weakRequest] {
        const auto self = weakRequest.lock();
        // After a success Completed is already true and nothing more happens; only a failed
        // request goes on to the fallback.
        if (pending->Completed || !self || !self->HasFailed()) return;
        // The fallback is remembered like a real answer, so later StartDetection calls receive it
        // without asking the server again.
        _platform.emplace(RestClient::ClientFamily(), std::numeric_limits<float>::quiet_NaN());
        pending->Completed = true;
        Complete(pending->Handlers, *_platform);
    });

    // The hash travels as the request's data, and the handlers above are all attached before the
    // call starts.
    auto parameters = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::ClientTypeChecking(), cpuHash);
    ::Vexlings::Game::Utils::ExtensionMethods::CallAsync<ClientType>(parameters, request);
}

} // namespace Assets::Vexlings::Scripts::Utils

VX_COMPONENT_FIELDS(Assets::Vexlings::Scripts::Utils::PlatformDetector);
