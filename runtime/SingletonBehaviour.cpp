#include "runtime/SingletonBehaviour.h"

#include "runtime/SceneChangeEvents.h"

#include "base/Format.h"
#include "engine/core/Application.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Vexlings::Game::Utils::singleton_detail {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view qualified = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    name.reserve(qualified.size());
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += qualified[i];
        }
    }
    return name;
}

std::string ShortTypeName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

void LogInitialized(const std::string& shortName, const std::string& fullName, const char* creationText) {
    Engine::Debug::Log(vx::Format("SINGLETON] Initialized {0} ({1}) ({2})", shortName, fullName,
                                  std::string(creationText)));
}

void LogDestroyingDuplicate(const std::string& shortName, const std::string& objectName) {
    Engine::Debug::LogWarning(vx::Format("Destroying unnecessary instance of {0} Singleton ({1})", shortName, objectName));
}

std::uint64_t SubscribeAfterSceneChange(std::function<void()> handler) {
    return ExecutionFlow::SceneChangeEvents::BeforeAwake.Add(std::move(handler));
}

void UnsubscribeAfterSceneChange(std::uint64_t token) { ExecutionFlow::SceneChangeEvents::BeforeAwake.Remove(token); }

bool IsPlaying() { return Engine::Application::isPlaying(); }

} // namespace Vexlings::Game::Utils::singleton_detail
