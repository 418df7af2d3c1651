#include "tests/support/HeadlessGame.h"

#include "runtime/FirstScene.h"
#include "runtime/Scene.h"
#include "utils/VexlingsLogHandler.h"

#include "base/Exception.h"
#include "engine/platform/MarketingSdk.h"

namespace Vexlings::Testing {

void LogCapture::LogFormat(Engine::LogType type, const vx::Object*, const std::string& message) {
    std::lock_guard lock(_mutex);
    _entries.push_back({type, message});
}

void LogCapture::LogException(std::exception_ptr exception, const vx::Object*) {
    std::lock_guard lock(_mutex);
    _entries.push_back({Engine::LogType::Exception, vx::ExceptionMessage(exception)});
}

std::vector<CapturedLogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const auto& e : _entries)
        if (e.Message.find(text) != std::string::npos) ++count;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

HeadlessGame::HeadlessGame(const std::function<void()>& beforeBoot) {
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
    Game::Utils::FirstScene::Register();
    if (beforeBoot) beforeBoot();
    _driver = std::make_unique<Engine::HeadlessDriver>(Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen));
}

HeadlessGame::~HeadlessGame() {
    _driver.reset();
    if (auto hook = VexlingsLogHandler::Instance()) hook->ReplaceEngineLogHandler(nullptr);
    else Engine::Debug::SetHandler(nullptr);
}

} // namespace Vexlings::Testing
