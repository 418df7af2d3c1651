#pragma once
// The replay booth's recorder of watched turns into a video. What stands so far is what the interface
// asks of it: whether a recording pass runs, of which kind, and the size of the video, worked out from
// the screen when the recorder wakes. The capture and the encoder are not built yet: a pass started
// here only sets the mode.

#include "base/types/Enum.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <utility>

namespace Vexlings::Game::Battlefield {

class VideoRecorder final : public Engine::ComponentBase<VideoRecorder> {
public:
    VX_ENUM_IN_CLASS(RecordingMode, std::uint8_t, (None, 0), (Video, 1), (Audio, 2));

    // Both even.
    int VideoWidth = 0;
    int VideoHeight = 0;

    // The recorder when one exists (none is made here).
    static VideoRecorder* Instance() noexcept { return _singleton; }
    // The running pass; None when there is no recorder.
    static RecordingMode CurrentRecordingMode() noexcept;
    // A camera of `width` x `height` pixels fitted into 1280 x 720 keeping its ratio, each side then
    // rounded up and made even.
    static std::pair<int, int> FitVideoSize(float width, float height);

    void StartRecording(RecordingMode mode);
    void PauseRecording();

    // Becomes the recorder when none is set, measures the video and waits disabled for a pass.
    void Awake() override;
    void OnDestroy() override;

private:
    static VideoRecorder* _singleton;
    RecordingMode _currentRecordingMode = RecordingMode::None;
};

} // namespace Vexlings::Game::Battlefield
