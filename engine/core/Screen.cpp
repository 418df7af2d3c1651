/*
 * Keeps the display settings in one function-local static that the setters overwrite and the
 * getters read back, so a new value shows at the next read.
 */
#include "engine/core/Screen.h"

#include "engine/core/EngineState.h"

#include "base/errors/Exception.h"

namespace Engine {
namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    float dpi = 96.0f;
};

ScreenState& S() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Checked before any field is written, so a rejected size such as 0x720 leaves the old
    // resolution and mode in place.
    if (width <= 0 || height <= 0) throw vx::ArgumentOutOfRangeException("width", "The resolution must be positive.");
    S().width = width;
    S().height = height;
    S().fullScreen = fullScreen;
}

bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool value) { S().fullScreen = value; }
int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { S().sleepTimeout = value; }
float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float value) { S().dpi = value; }

namespace detail {
// Assigning a fresh state brings back the member defaults: 1280x720, windowed, 96 dpi.
void ResetScreen() { S() = ScreenState{}; }
} // namespace detail

} // namespace Engine
