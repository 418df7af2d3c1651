#include "tests/support/HeadlessGame.h"

#include "runtime/ExecutionFlow.h"
#include "menus/framework/FirstScene.h"
#include "runtime/GameScene.h"
#include "utils/logging/VexlingsLogHandler.h"

#include "base/errors/Exception.h"
#include "engine/platform/MarketingSdk.h"

namespace Vexlings::Testing {

HeadlessGame::HeadlessGame(const std::function<void()>& beforeBoot, bool withSplashController) {
    Engine::Debug::SetConsoleOutput(false);
    // The capture sits behind the game's log hook, where the engine's own log would be. The hook is
    // installed once per process (by the first boot); later boots put it back in front.
    if (auto hook = VexlingsLogHandler::Instance()) {
        hook->ReplaceEngineLogHandler(_log);
        Engine::Debug::SetHandler(hook);
    } else {
        Engine::Debug::SetHandler(_log);
    }
    // The marketing SDK keeps its events in memory in tests, not in the user's data folder.
    Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
    Game::Utils::FirstScene::Register(withSplashController);
    if (beforeBoot) beforeBoot();
    _driver = std::make_unique<Engine::HeadlessDriver>(Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen));
}

HeadlessGame::~HeadlessGame() {
    _driver.reset();
    if (auto hook = VexlingsLogHandler::Instance()) hook->ReplaceEngineLogHandler(nullptr);
    else Engine::Debug::SetHandler(nullptr);
}

void HeadlessGame::InFixedStep(const std::function<void()>& action, int maxFrames) {
    using Game::Utils::ExecutionCycle;
    using Game::Utils::ExecutionFlow;
    bool ran = false;
    std::exception_ptr failure;
    ExecutionFlow::CallDuring(ExecutionCycle::FixedUpdate, [&] {
        ran = true;
        try {
            action();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (!RunUntil([&] { return ran; }, maxFrames))
        throw vx::InvalidOperationException("No fixed step came to run the action");
    if (failure) std::rethrow_exception(failure);
}

} // namespace Vexlings::Testing
