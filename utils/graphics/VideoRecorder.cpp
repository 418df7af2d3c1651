/*
 * Keeps one registered recorder, its current mode and an even video size measured on waking.
 * Starting a pass enables the component and sets the mode; pausing reverses both, and the static
 * query reads the mode through the registered instance.
 */
#include "utils/graphics/VideoRecorder.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Vexlings::Game::Battlefield {

VideoRecorder* VideoRecorder::_singleton = nullptr;

VideoRecorder::RecordingMode VideoRecorder::CurrentRecordingMode() noexcept {
    return _singleton ? _singleton->_currentRecordingMode : RecordingMode::None;
}

std::pair<int, int> VideoRecorder::FitVideoSize(float width, float height) {
    constexpr float kMaxWidth = 1280.0f, kMaxHeight = 720.0f;
    if ((width > kMaxWidth || height > kMaxHeight) && width > 0.0f && height > 0.0f) {
        // The side that overshoots more sets the factor: 1440 by 1440 has ratio 1, below 1280 /
        // 720, so the height decides and 0.5 gives 720 by 720.
        const float factor = width / height > kMaxWidth / kMaxHeight ? kMaxWidth / width : kMaxHeight / height;
        width *= factor;
        height *= factor;
    }
    // Video encoders take even sides only.
    const int w = static_cast<int>(std::ceil(width)) & ~1;
    // Clearing the lowest bit lowers an odd side by one, so 801 becomes 800.
    const int h = static_cast<int>(std::ceil(height)) & ~1;
    return {w, h};
}

void VideoRecorder::StartRecording(RecordingMode mode) {
    SetEnabled(true);
    _currentRecordingMode = mode;
}

void VideoRecorder::PauseRecording() {
    _currentRecordingMode = RecordingMode::None;
    SetEnabled(false);
}

void VideoRecorder::Awake() {
    if (!_singleton) _singleton = this;
    // The video takes the size of what the main camera shows, the screen when there is none.
    Engine::Vector2 size(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    if (auto camera = Engine::Camera::main()) size = camera->pixelRect().size();
    const auto [w, h] = FitVideoSize(size.x, size.y);
    VideoWidth = w;
    VideoHeight = h;
    SetEnabled(false);
}

void VideoRecorder::OnDestroy() {
    // A second recorder never registered, so its destruction must leave the first in place.
    if (_singleton == this) _singleton = nullptr;
}

} // namespace Vexlings::Game::Battlefield
