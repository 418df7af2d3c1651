#pragma once
// Input of the frame: mouse position, buttons held / pressed / released this frame, wheel, touches
// with their phases, keys held / pressed / released and the text typed. Events are queued as they arrive (the windowed driver from SDL,
// tests directly) and take effect at the start of the next frame, so a whole frame sees one state.

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    // Seconds (unscaled) since the touch last changed.
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseButtons = 5;

    // Screen pixels, origin bottom-left; z is 0.
    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle; other numbers are never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // Out of range throws ArgumentOutOfRangeException.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // How many pointer events (mouse moves, buttons and wheel, touches) the frames have applied since
    // the process started: while it stays, the pointers are as they were.
    static std::uint64_t pointerEventCount();

    // The queue: positions in screen pixels, origin bottom-left. A button or a finger changes at most
    // once a frame (a press and its release in the same frame show as two frames); events behind one
    // that has to wait keep their order and wait with it.
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(int button, bool down);
    static void QueueMouseWheel(Vector2 delta);
    // Began, Moved, Ended or Canceled; moves of a finger that is not down, and a second Began for one
    // that is, are ignored.
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    // Keys change at most once a frame each, like buttons. Text is what the keyboard typed (UTF-8),
    // given to the frame as one string in the order typed, with the key events around it kept in order.
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string_view text);
    // The events queued after this one take effect a frame later than those before it (a scripted
    // drag moves once a frame).
    static void QueueFrameBreak();
    static std::size_t queuedEvents();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key went down this frame.
    static bool anyKeyDown();
    // The text typed this frame (UTF-8), empty when none.
    static const std::string& inputString();
};

} // namespace Engine
