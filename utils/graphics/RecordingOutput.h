#pragma once
// What a video being recorded asks of the interface below the battle: the size of the video's
// pictures and whether a pass that draws them runs now, so canvases can be laid out for the video
// rather than for the screen. The battle's replay recorder is the one RecordingOutput.

namespace Vexlings::Game::Utils {

class RecordingOutput {
public:
    // The video size in pixels, both even.
    int VideoWidth = 0;
    int VideoHeight = 0;

    // The live recorder, none when there is no recorder.
    static const RecordingOutput* Current() noexcept { return _current; }
    // A pass that draws the video's pictures is running.
    bool IsDrawingVideoFrames() const noexcept { return _drawingVideoFrames; }

protected:
    RecordingOutput() = default;
    ~RecordingOutput() { Unregister(); }
    RecordingOutput(const RecordingOutput&) = delete;
    RecordingOutput& operator=(const RecordingOutput&) = delete;

    void Register() noexcept {
        if (!_current) _current = this;
    }
    void Unregister() noexcept {
        if (_current == this) _current = nullptr;
    }
    void SetDrawingVideoFrames(bool value) noexcept { _drawingVideoFrames = value; }

private:
    static inline RecordingOutput* _current = nullptr;
    bool _drawingVideoFrames = false;
};

} // namespace Vexlings::Game::Utils
