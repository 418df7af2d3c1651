#pragma once
// Pointer input of the frame: mouse position, buttons held / pressed / released this frame, wheel,
// and touches with their phases. Events are queued as they arrive (the windowed driver from SDL,
// tests directly) and take effect at the start of the next frame, so a whole frame sees one state.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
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

    // The queue: positions in screen pixels, origin bottom-left. A button or a finger changes at most
    // once a frame (a press and its release in the same frame show as two frames); events behind one
    // that has to wait keep their order and wait with it.
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(int button, bool down);
    static void QueueMouseWheel(Vector2 delta);
    // Began, Moved, Ended or Canceled; moves of a finger that is not down, and a second Began for one
    // that is, are ignored.
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    static std::size_t queuedEvents();
};

} // namespace Engine
