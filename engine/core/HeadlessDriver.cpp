/*
 * Drives Loop by hand: each frame first moves the manual clock on by the fixed duration, which
 * Loop::RunFrame then reads as elapsed time. The other run methods repeat that step. Loop's state
 * is shared by the process, so construction starts it and destruction shuts it down.
 */
#include "engine/core/HeadlessDriver.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineState.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneManager.h"

#include "base/errors/Exception.h"

#include <cmath>

namespace Engine {

HeadlessDriver::HeadlessDriver(std::string_view firstScene) {
    Clock::SetManual(true);
    Loop::Initialize();
    if (!firstScene.empty()) {
        try {
            SceneManager::LoadScene(firstScene);
            detail::FlushSynchronousSceneLoads();
        } catch (...) {
            // A constructor that throws gets no destructor call, so the loop is shut down here.
            Loop::Shutdown();
            throw;
        }
    }
}

HeadlessDriver::~HeadlessDriver() { Loop::Shutdown(); }

void HeadlessDriver::SetFrameDuration(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0.0)) throw vx::ArgumentOutOfRangeException("seconds", "The frame duration must be positive.");
    _frameDuration = seconds;
}

bool HeadlessDriver::RunFrame() {
    if (Application::hasQuit()) return false;
    Clock::AdvanceRealtime(_frameDuration);
    return Loop::RunFrame();
}

int HeadlessDriver::RunFrames(int n) {
    int run = 0;
    while (run < n && !Application::hasQuit()) {
        RunFrame();
        ++run;
    }
    return run;
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        if (!RunFrame()) return predicate();
    }
    return predicate();
}

int HeadlessDriver::RunSeconds(double seconds) {
    // The small subtraction keeps rounding from adding a frame: a quotient of 3.0000000000000004
    // gives 3 frames, not 4, while 3.2 still gives 4.
    int frames = static_cast<int>(std::ceil(seconds / _frameDuration - 1e-9));
    return RunFrames(frames);
}

bool HeadlessDriver::IsQuitting() const { return Application::isQuitRequested(); }
bool HeadlessDriver::HasQuit() const { return Application::hasQuit(); }

} // namespace Engine
