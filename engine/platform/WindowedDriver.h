#pragma once
// Runs the frame loop in a desktop window: the same loop as the headless driver, with time from the
// real clock, frames paced to Application::targetFrameRate, the scene drawn by the software renderer
// and shown in an SDL window of Screen size, and the window's events turned into quit requests,
// focus changes and pointer input.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class WindowedDriver {
public:
    // Opens the window (throws vx::Exception when the video system or the window can't be had) and
    // loads `firstScene` at once when given.
    explicit WindowedDriver(std::string_view firstScene = {}, std::string title = "Vexlings");
    ~WindowedDriver();
    WindowedDriver(const WindowedDriver&) = delete;
    WindowedDriver& operator=(const WindowedDriver&) = delete;

    // Waits for the frame rate, takes the window's events and runs a frame; false once the
    // application has quit.
    bool RunFrame();
    // Runs up to n frames (fewer when the application quits); returns the number run.
    int RunFrames(int n);
    // Runs until the application quits; returns its exit code.
    int Run();

    // Frames shown in the window so far.
    long long presentedFrames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
