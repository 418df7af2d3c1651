#pragma once
// Runs the frame loop with a manual clock, a fixed frame duration and no window: tests and the
// headless commands. Its destructor resets the engine's global state for the next run.

#include <functional>
#include <string_view>

namespace Engine {

class HeadlessDriver {
public:
    // Loads `firstScene` (registered with SceneManager) at once when given; otherwise an empty scene is
    // made on first use.
    explicit HeadlessDriver(std::string_view firstScene = {});
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    static constexpr double kDefaultFrameDuration = 1.0 / 30.0;
    void SetFrameDuration(double seconds);
    double frameDuration() const { return _frameDuration; }

    // Advances the clock by one frame duration and runs a frame; false once the application has quit.
    bool RunFrame();
    // Runs up to n frames (fewer when the application quits); returns the number run.
    int RunFrames(int n);
    // Runs frames until `predicate` holds (checked before each frame) or maxFrames were run.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 10000);
    // Runs frames covering `seconds` of real time.
    int RunSeconds(double seconds);

    bool IsQuitting() const;
    bool HasQuit() const;

private:
    double _frameDuration = kDefaultFrameDuration;
};

} // namespace Engine
