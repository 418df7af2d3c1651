#pragma once
// Measures a physics fingerprint of the device (a float from a short fixed-step run of 2D bodies,
// which differs between processor families) and asks the server which client type it belongs to.
// The run happens at most once per process; every later request is answered from its outcome.

#include "runtime/callbacks/Callbacks.h"
#include "runtime/CreationAttributes.h"
#include "runtime/SingletonBehaviour.h"
#include "models/settings/ClientType.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Rigidbody2D;
} // namespace Engine

namespace Assets::Vexlings::Scripts::Utils {

class PlatformDetector final : public ::Vexlings::Game::Utils::SingletonBehaviour<PlatformDetector> {
public:
    // The instance is a copy of this resource template: an inactive object whose children hold the
    // bodies of the run. A built-in one is registered when the content has none.
    static constexpr ::Vexlings::Game::Utils::PrefabAttribute kPrefab{"PlatformDetector"};
    // A run survives scene changes.
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr int kDefaultTargetFrames = 16;

    class PlatformDetectionOutcome {
    public:
        PlatformDetectionOutcome(::Vexlings::ClientType client, float cpuHash) : _client(client), _cpuHash(cpuHash) {}
        ::Vexlings::ClientType Client() const noexcept { return _client; }
        // Not a number when there is no usable fingerprint.
        float CpuHash() const noexcept { return _cpuHash; }

    private:
        ::Vexlings::ClientType _client;
        float _cpuHash;
    };
    using DetectionCallbacks = ::Vexlings::Game::Battlefield::GUI::Callbacks<PlatformDetectionOutcome>;

    // Reports the start, then completes the handler with this process's outcome, measuring and
    // asking the server first when there is none yet. A missing handler is an argument-null error
    // "callbacks". A request made while a run is under way waits for that run's outcome.
    static void StartDetection(std::shared_ptr<DetectionCallbacks> callbacks);

    // The fingerprint measured in this process; none before.
    static std::optional<float> CalculatedCpuHash() noexcept { return _calculatedCpuHash; }

    // Registers the built-in template under the template name unless one is registered already.
    static void EnsureTemplate();

    PlatformDetector() = default;

    template <class V>
    static void Fields(V& v) {
        v.Value("TargetFrames", &PlatformDetector::_targetFrames);
    }

    int TargetFrames() const noexcept { return _targetFrames; }
    void SetTargetFrames(int frames) noexcept { _targetFrames = frames; }

    void FixedUpdate() override;

private:
    // Posts the fingerprint and completes the handlers with the server's answer or the fallback.
    static void RequestClientType(float cpuHash, std::vector<std::shared_ptr<DetectionCallbacks>> handlers);
    static void Complete(const std::vector<std::shared_ptr<DetectionCallbacks>>& handlers,
                         const PlatformDetectionOutcome& outcome);

    int _targetFrames = kDefaultTargetFrames;
    int _framesRun = 0;
    // This detector was handed the detection under way.
    bool _running = false;
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> _bodies;

    // The handlers of the detection under way (run or request), in the order they asked; empty
    // while idle.
    static inline std::vector<std::shared_ptr<DetectionCallbacks>> _callbacks;
    static inline std::optional<PlatformDetectionOutcome> _platform;
    static inline std::optional<float> _calculatedCpuHash;
};

} // namespace Assets::Vexlings::Scripts::Utils
