#include "runtime/InterfaceHooks.h"

#include <utility>

namespace Vexlings::Game::Utils {
namespace {

InterfaceHooks& Registered() {
    static InterfaceHooks hooks;
    return hooks;
}

} // namespace

void InterfaceHooks::Register(InterfaceHooks hooks) { Registered() = std::move(hooks); }

void InterfaceHooks::ShowDefaultErrorDisplay(const std::exception_ptr& error) {
    if (const auto& show = Registered().ShowDefaultError) show(error);
}

void InterfaceHooks::ShowAdvisorErrorDisplay(const std::exception_ptr& error, const std::string& message) {
    if (const auto& show = Registered().ShowAdvisorError) show(error, message);
}

bool InterfaceHooks::ShouldErrorBeLogged(const std::exception_ptr& error) {
    if (const auto& shouldBeLogged = Registered().ShouldBeLogged) return shouldBeLogged(error);
    return error != nullptr;
}

void InterfaceHooks::ShowLoadingScreenFor(const std::string& lockId) {
    if (const auto& show = Registered().ShowLoadingScreen) show(lockId);
}

void InterfaceHooks::HideLoadingScreenFor(const std::string& lockId) {
    if (const auto& hide = Registered().HideLoadingScreen) hide(lockId);
}

InterfaceHooks::Handler InterfaceHooks::HandlerOf(Battlefield::GUI::VexlingsButton* button) {
    if (const auto& handlerOf = Registered().ButtonHandler) return handlerOf(button);
    return nullptr;
}

} // namespace Vexlings::Game::Utils
