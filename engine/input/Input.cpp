/*
 * Turns queued input events into a per-frame state that the getters read. The Queue methods only
 * append to one first-in, first-out queue; FrameStart, which the loop calls as a frame begins,
 * clears the last frame's marks and feeds events to Apply until the queue is empty or an event has
 * to wait. A waiting event holds back those behind it, which keeps the input in order. Queue,
 * state and handler token sit in one static InputState, reached through State(), which registers
 * FrameStart on first use and again after a loop reset.
 */
#include "engine/input/Input.h"

#include "engine/core/Loop.h"
#include "engine/core/Time.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
namespace {

// FrameBreak carries no input; it only splits the queue between two frames.
enum class EventKind { MouseMove, MouseButton, MouseWheel, Touch, Key, Text, FrameBreak };

struct InputEvent {
    InputEvent(EventKind k, Vector2 p, int i = 0, bool d = false, TouchPhase ph = TouchPhase::Began)
        : kind(k), position(p), index(i), down(d), phase(ph) {}

    EventKind kind;
    // A wheel event carries its scroll delta here.
    Vector2 position;
    // Holds the key code for a Key event; Apply checks the range, which differs by kind.
    int index = 0; // button or finger
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
    // A frame break that has held the queue for one frame.
    bool held = false;
};

// The touch as readers see it, plus what is needed to merge several events of one frame into it.
struct TouchState {
    Touch touch;
    bool changedThisFrame = false;
    double lastChange = 0.0;
};

// The reset hook replaces this object as a whole, so state that must not outlive a run of the loop
// belongs here.
struct InputState {
    // Whether an event set this frame's marks (pressed, released, changed, wheel, typed): a frame
    // without input has none to clear.
    bool marked = false;
    Vector2 mouse;
    bool held[Input::kMouseButtons] = {};
    bool pressed[Input::kMouseButtons] = {};
    bool released[Input::kMouseButtons] = {};
    // Blocks a second change of the same button until the next frame clears it.
    bool buttonChanged[Input::kMouseButtons] = {};
    Vector2 wheel;
    std::vector<TouchState> fingers;
    std::vector<Touch> touches;
    bool keyHeld[kKeyCodeCount] = {};
    bool keyPressed[kKeyCodeCount] = {};
    bool keyReleased[kKeyCodeCount] = {};
    bool keyChanged[kKeyCodeCount] = {};
    bool anyKeyDown = false;
    std::string typed;
    std::deque<InputEvent> queue;
    // Empty while FrameStart is not registered; a reset empties it with the rest.
    std::optional<EngineEvent<void()>::Token> token;
};

void FrameStart();

// Kept apart from State so that the reset hook can reach the object without registering a frame
// handler.
InputState& Storage() {
    static InputState state;
    return state;
}

// Pointer events applied since the process started: never reset, so that a reader's count stays
// comparable across runs of the loop.
std::uint64_t g_pointerEvents = 0;

InputState& State() {
    // Asked several times a frame: after the first time, the hook costs a load and a test.
    static const bool hooked = [] {
        Loop::AddResetHook([] { Storage() = InputState{}; });
        return true;
    }();
    (void)hooked;
    // The loop forgets its handlers at shutdown; hook in again for the next run.
    InputState& state = Storage();
    if (!state.token) state.token = Loop::frameStart.Add(FrameStart);
    return state;
}

// The pointer is good only until fingers grows or loses an element.
TouchState* FindFinger(InputState& s, int id) {
    for (TouchState& f : s.fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

// Applies one event; false when it has to wait for the next frame.
bool Apply(InputState& s, const InputEvent& e, double now) {
    if (e.kind == EventKind::MouseMove || e.kind == EventKind::MouseWheel || e.kind == EventKind::MouseButton ||
        e.kind == EventKind::Touch)
        ++g_pointerEvents;
    // Set even for events that turn out to be ignored, which costs no more than a needless clear.
    if (e.kind != EventKind::FrameBreak) s.marked = true;
    switch (e.kind) {
        case EventKind::MouseMove: s.mouse = e.position; return true;
        case EventKind::MouseWheel: s.wheel += e.position; return true;
        case EventKind::MouseButton: {
            if (e.index < 0 || e.index >= Input::kMouseButtons) return true;
            // A repeated press of a held button is dropped here and does not count as a new press.
            if (s.held[e.index] == e.down) return true;
            // With a press and a release in one frame, the press sets the mark and the release
            // stops here. It stays at the front of the queue and is applied next frame, after the
            // marks are cleared.
            if (s.buttonChanged[e.index]) return false;
            s.held[e.index] = e.down;
            (e.down ? s.pressed : s.released)[e.index] = true;
            s.buttonChanged[e.index] = true;
            return true;
        }
        case EventKind::Key: {
            // Unlike button 0, key 0 is refused, because it means no key.
            if (e.index <= 0 || e.index >= kKeyCodeCount) return true;
            if (s.keyHeld[e.index] == e.down) return true;
            if (s.keyChanged[e.index]) return false;
            s.keyHeld[e.index] = e.down;
            (e.down ? s.keyPressed : s.keyReleased)[e.index] = true;
            if (e.down) s.anyKeyDown = true;
            s.keyChanged[e.index] = true;
            return true;
        }
        case EventKind::Text: s.typed += e.text; return true;
        case EventKind::FrameBreak: return true;
        case EventKind::Touch: {
            TouchState* f = FindFinger(s, e.index);
            if (e.phase == TouchPhase::Began) {
                // A finger that ended this frame begins again in the next; one still down ignores it.
                if (f) return f->touch.phase != TouchPhase::Ended && f->touch.phase != TouchPhase::Canceled;
                TouchState added;
                added.touch.fingerId = e.index;
                added.touch.position = e.position;
                added.touch.phase = TouchPhase::Began;
                added.changedThisFrame = true;
                added.lastChange = now;
                s.fingers.push_back(added);
                return true;
            }
            // An end or a move without a live finger is consumed, since waiting would not help it
            // and would block the queue.
            if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
            if (e.phase == TouchPhase::Moved) {
                // Moves merge into one per frame; a touch that began this frame keeps Began.
                f->touch.deltaPosition += e.position - f->touch.position;
                f->touch.position = e.position;
                if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
                // Measured only at the first change of a frame: all events of a frame share the
                // same now, so a second one would overwrite the value with 0.
                if (!f->changedThisFrame) f->touch.deltaTime = static_cast<float>(now - f->lastChange);
                f->changedThisFrame = true;
                f->lastChange = now;
                return true;
            }
            // Ended or Canceled: a touch that began this frame ends in the next one.
            if (f->touch.phase == TouchPhase::Began && f->changedThisFrame) return false;
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
            f->touch.phase = e.phase == TouchPhase::Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            if (!f->changedThisFrame) f->touch.deltaTime = static_cast<float>(now - f->lastChange);
            f->changedThisFrame = true;
            f->lastChange = now;
            return true;
        }
    }
    return true;
}

void FrameStart() {
    InputState& s = State();
    // Most frames have no input and no finger down: nothing to clear, apply or copy.
    if (!s.marked && s.fingers.empty() && s.touches.empty() && s.queue.empty()) return;
    // Read once, so that the events of this frame get the same time.
    double now = Time::unscaledTimeAsDouble();
    if (s.marked) {
        std::fill(std::begin(s.pressed), std::end(s.pressed), false);
        std::fill(std::begin(s.released), std::end(s.released), false);
        std::fill(std::begin(s.buttonChanged), std::end(s.buttonChanged), false);
        s.wheel = Vector2::zero();
        std::fill(std::begin(s.keyPressed), std::end(s.keyPressed), false);
        std::fill(std::begin(s.keyReleased), std::end(s.keyReleased), false);
        std::fill(std::begin(s.keyChanged), std::end(s.keyChanged), false);
        s.anyKeyDown = false;
        s.typed.clear();
        s.marked = false;
    }
    // Ended fingers stayed for one whole frame so that readers could see the phase. They must go
    // before the queue is read, or a new Began with the same id would be held back again.
    std::erase_if(s.fingers, [](const TouchState& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    // A finger counts as resting unless an event below says otherwise.
    for (TouchState& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2::zero();
        f.changedThisFrame = false;
    }
    // A break at the front has nothing before it in this frame, so it is passed without waiting.
    // Given move, break, break, move, the first move lands in frame 1, the second break holds
    // frame 2, and the last move lands in frame 3.
    bool first = true;
    while (!s.queue.empty()) {
        InputEvent& e = s.queue.front();
        if (e.kind == EventKind::FrameBreak && !first && !e.held) {
            // What follows belongs to the next frame.
            e.held = true;
            break;
        }
        // The event stays queued and is tried again next frame, so it may only be popped after
        // Apply has accepted it.
        if (!Apply(s, e, now)) break;
        s.queue.pop_front();
        first = false;
    }
    // Rebuilt after the queue is done, so the list readers get does not change within the frame.
    s.touches.clear();
    for (const TouchState& f : s.fingers) s.touches.push_back(f.touch);
}

void Queue(InputEvent e) { State().queue.push_back(std::move(e)); }

} // namespace

Vector3 Input::mousePosition() {
    Vector2 m = State().mouse;
    return {m.x, m.y, 0.0f};
}

bool Input::GetMouseButton(int button) { return button >= 0 && button < kMouseButtons && State().held[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < kMouseButtons && State().pressed[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < kMouseButtons && State().released[button]; }
Vector2 Input::mouseScrollDelta() { return State().wheel; }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw vx::ArgumentOutOfRangeException("index", "There is no touch with this index.");
    return t[static_cast<std::size_t>(index)];
}

// The vector behind this reference is refilled at the next frame start; copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::touches() { return State().touches; }

std::uint64_t Input::pointerEventCount() {
    // Called for its side effect: it registers the frame handler if this is the first use of
    // input.
    State();
    return g_pointerEvents;
}

void Input::QueueMouseMove(Vector2 position) { Queue({EventKind::MouseMove, position}); }
void Input::QueueMouseButton(int button, bool down) { Queue({EventKind::MouseButton, {}, button, down}); }
void Input::QueueMouseWheel(Vector2 delta) { Queue({EventKind::MouseWheel, delta}); }

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    // Apply takes any phase other than Began and Moved as an end, so a Stationary let through
    // would lift the finger.
    if (phase == TouchPhase::Stationary) return;
    Queue({EventKind::Touch, position, fingerId, false, phase});
}

void Input::QueueKey(KeyCode key, bool down) { Queue({EventKind::Key, {}, static_cast<int>(key), down}); }

void Input::QueueText(std::string_view text) {
    if (text.empty()) return;
    InputEvent e{EventKind::Text, {}};
    // The event outlives the call, so it needs its own copy of the characters.
    e.text = std::string(text);
    Queue(std::move(e));
}

void Input::QueueFrameBreak() { Queue({EventKind::FrameBreak, {}}); }

// Includes frame breaks and events held over from an earlier frame.
std::size_t Input::queuedEvents() { return State().queue.size(); }

namespace {
// The array reference accepts only a table with one entry per key code, which makes the bounds
// check below match it.
bool KeyIn(const bool (&table)[kKeyCodeCount], KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount && table[i];
}
} // namespace

bool Input::GetKey(KeyCode key) { return KeyIn(State().keyHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyIn(State().keyPressed, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyIn(State().keyReleased, key); }
bool Input::anyKeyDown() { return State().anyKeyDown; }
const std::string& Input::inputString() { return State().typed; }

} // namespace Engine
