#pragma once
// The display the game draws to: resolution, full screen, sleep time-out, dpi. Headless: 1280x720.

namespace Engine {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    // Requests a resolution; the windowed driver applies it, headless it takes effect at once.
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    static void SetFullScreen(bool value);
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    static float dpi();
    static void SetDpi(float value);
};

} // namespace Engine
