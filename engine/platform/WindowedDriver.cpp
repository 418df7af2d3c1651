/*
 * Drives the engine's frame loop from an SDL window. Each frame waits for its due time, turns the
 * pending SDL events into queued input, focus changes or a quit, matches the window to the Screen
 * size and then runs the shared loop. The picture comes back through a callback attached to the
 * renderer, which copies it into a streaming texture and shows it. The window has to exist before
 * the loop is built, and the callback has to be detached before either is torn down.
 */
#include "engine/platform/WindowedDriver.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include "base/errors/Exception.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace Engine {

// Holds the SDL handles and owns them alone. When opening fails halfway, the driver's constructor
// throws and this destructor still releases whatever had been created.
struct WindowedDriver::Impl {
    // The loop and its set-up and tear-down are the headless driver's; only the clock differs.
    std::unique_ptr<HeadlessDriver> loop;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool videoStarted = false;
    // The time the next frame is due, in Clock::RealtimeSeconds; zero at the start, so that the
    // first frame does not wait.
    double nextFrame = 0.0;
    long long presented = 0;
    // (touch device, finger) -> the small finger id Input reports.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;

    ~Impl() { Close(); }

    // Can run more than once, since the driver's destructor calls it and ~Impl calls it again: the
    // handles are nulled and the flag cleared. The texture goes before its renderer and the
    // renderer before its window, because destroying an owner first would leave a dangling handle
    // here.
    void Close() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        texture = nullptr;
        renderer = nullptr;
        window = nullptr;
        if (videoStarted) {
            SDL_StopTextInput();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        videoStarted = false;
    }

    // Reads SDL's last error text, so call it right after the failed call, before another SDL call
    // can overwrite that text.
    static vx::Exception SdlError(const std::string& what) { return vx::Exception(what + ": " + SDL_GetError()); }

    void Open(const std::string& title) {
        // Touches arrive as touches; the mouse stays the mouse.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("Could not start the video system");
        // Set as soon as the subsystem is up, so that a failure further down still shuts it down
        // in Close.
        videoStarted = true;
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (Screen::fullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                                  Screen::height(), flags);
        if (!window) throw SdlError("Could not open the window");
        // The picture is drawn in software already: the software renderer only copies it into the
        // window, where an accelerated one on a machine without a graphics card (a software GL with
        // a thread per core) spends more than the drawing itself.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // Without a software renderer, take the first one SDL can offer.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) throw SdlError("Could not create the window's renderer");
        // Typed text arrives as text events, composed by the system's keyboard layout.
        SDL_StartTextInput();
    }

    // Shows the software picture: rows are stored bottom first, the window wants the top first.
    void Present(const RenderTexture& screen) {
        int w = screen.width(), h = screen.height();
        // The texture is kept from frame to frame and made anew only when the picture's size
        // changes.
        if (!texture || textureWidth != w || textureHeight != h) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!texture) throw SdlError("Could not create the window's picture");
            // Copy the pixels as they are; blending would let the picture's alpha darken it
            // against the cleared background.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            textureWidth = w;
            textureHeight = h;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) throw SdlError("Could not update the window");
        auto* bytes = static_cast<unsigned char*>(pixels);
        std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof(Color32);
        // Advance by the pitch, not by the row's length, as SDL may pad the rows. With h = 3,
        // window row 0 takes picture row 2 and window row 2 takes picture row 0. The plain copy
        // relies on Color32 being four bytes in the order red, green, blue, alpha.
        for (int y = 0; y < h; ++y) std::memcpy(bytes + static_cast<std::size_t>(y) * pitch, screen.Row(h - 1 - y), rowBytes);
        SDL_UnlockTexture(texture);
        SDL_RenderClear(renderer);
        // Without rectangles the whole picture is stretched over the whole window, so a window of
        // another size still shows all of it.
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++presented;
    }

    // Screen decides the size and the window follows: a resolution changed by the game reaches the
    // window at the next frame, before that frame is drawn.
    void FollowScreenSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w != Screen::width() || h != Screen::height()) SDL_SetWindowSize(window, Screen::width(), Screen::height());
    }

    // Window points (origin top-left) to screen pixels (origin bottom-left), at the pixel's centre.
    Vector2 ToScreen(float x, float y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        float sx = w > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(w) : 1.0f;
        float sy = h > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(h) : 1.0f;
        // The half point aims at the pixel's centre, and the subtraction turns y upwards. With a
        // 400x300 window on an 800x600 screen, point (10, 20) becomes (10.5 * 2, 600 - 20.5 * 2) =
        // (21, 559). A window side of zero falls back to a scale of 1 instead of dividing by zero.
        return {(x + 0.5f) * sx, static_cast<float>(Screen::height()) - (y + 0.5f) * sy};
    }

    // Gives a finger the lowest id not in use and keeps it until the finger lifts: with 0 and 1
    // down, lifting 0 lets the next finger have 0 while the other stays 1. A finger that is
    // unknown and not just beginning gets -1, and its event is dropped.
    int FingerId(SDL_TouchID device, SDL_FingerID finger, bool began) {
        auto key = std::make_pair(device, finger);
        auto it = fingers.find(key);
        if (it != fingers.end()) return it->second;
        if (!began) return -1;
        int id = 0;
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
        fingers.emplace(key, id);
        return id;
    }

    // Maps by the key's meaning in the current keyboard layout, not by its place. Letters, digits
    // and function keys are mapped by offset, so KeyCode must keep each of these runs unbroken and
    // in order: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. Unlisted keys give None, which
    // Handle ignores.
    static KeyCode Key(SDL_Keycode key) {
        if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
        if (key >= SDLK_0 && key <= SDLK_9)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
        if (key >= SDLK_F1 && key <= SDLK_F12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
        switch (key) {
            case SDLK_BACKSPACE: return KeyCode::Backspace;
            case SDLK_TAB: return KeyCode::Tab;
            case SDLK_RETURN: return KeyCode::Return;
            case SDLK_ESCAPE: return KeyCode::Escape;
            case SDLK_SPACE: return KeyCode::Space;
            case SDLK_DELETE: return KeyCode::Delete;
            case SDLK_UP: return KeyCode::UpArrow;
            case SDLK_DOWN: return KeyCode::DownArrow;
            case SDLK_RIGHT: return KeyCode::RightArrow;
            case SDLK_LEFT: return KeyCode::LeftArrow;
            case SDLK_HOME: return KeyCode::Home;
            case SDLK_END: return KeyCode::End;
            case SDLK_PAGEUP: return KeyCode::PageUp;
            case SDLK_PAGEDOWN: return KeyCode::PageDown;
            case SDLK_INSERT: return KeyCode::Insert;
            case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
            case SDLK_PLUS: return KeyCode::Plus;
            case SDLK_MINUS: return KeyCode::Minus;
            case SDLK_LSHIFT: return KeyCode::LeftShift;
            case SDLK_RSHIFT: return KeyCode::RightShift;
            case SDLK_LCTRL: return KeyCode::LeftControl;
            case SDLK_RCTRL: return KeyCode::RightControl;
            case SDLK_LALT: return KeyCode::LeftAlt;
            case SDLK_RALT: return KeyCode::RightAlt;
            default: return KeyCode::None;
        }
    }

    // SDL counts the middle button before the right one, while Input has the right as 1 and the
    // middle as 2, so the numbers can't simply be shifted.
    static int MouseButton(Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT: return 0;
            case SDL_BUTTON_RIGHT: return 1;
            case SDL_BUTTON_MIDDLE: return 2;
            case SDL_BUTTON_X1: return 3;
            case SDL_BUTTON_X2: return 4;
            default: return -1;
        }
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SimulateFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SimulateFocus(false);
                break;
            case SDL_MOUSEMOTION:
                Input::QueueMouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Move the pointer first, so that the press or release is queued after the exact
                // place where it happened, even if no motion event led there.
                Input::QueueMouseMove(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                Input::QueueMouseButton(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports its amounts negated; turning the sign back gives the
                // same direction on every system setting.
                float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::QueueMouseWheel({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is not a new press.
                if (e.key.repeat == 0) {
                    KeyCode key = Key(e.key.keysym.sym);
                    if (key != KeyCode::None) Input::QueueKey(key, e.type == SDL_KEYDOWN);
                }
                break;
            case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                // Finger positions run from 0 to 1 across the window. Taking off half a point
                // cancels the half that ToScreen adds: x = 0.5 in an 800-point window gives 399.5,
                // then 400, exactly the middle.
                Vector2 p = ToScreen(e.tfinger.x * static_cast<float>(w) - 0.5f, e.tfinger.y * static_cast<float>(h) - 0.5f);
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::QueueTouch(id, phase, p);
                // Free the id only after the end of the touch has been queued under it; a later
                // finger may then reuse it.
                if (e.type == SDL_FINGERUP) fingers.erase(std::make_pair(e.tfinger.touchId, e.tfinger.fingerId));
                break;
            }
            default: break;
        }
    }

    // Sleeps until the next frame is due at the target frame rate; catches up after a slow frame
    // instead of rushing a burst of frames.
    void Pace() {
        int fps = Application::targetFrameRate();
        // A target of zero or less means no pacing, and the division below needs a positive rate.
        if (fps <= 0) return;
        double interval = 1.0 / fps;
        double now = Clock::RealtimeSeconds();
        if (nextFrame > now) {
            // The cast drops the fraction of a millisecond, so the wait ends slightly early rather
            // than late: 10.4 ms left sleeps for 10.
            SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000.0));
            now = Clock::RealtimeSeconds();
        }
        // Adding to the due time rather than to the present keeps small delays from piling up. At
        // 50 frames a second, due at 1.00 and woken at 1.005, the next is due at 1.02; after a
        // stall until 1.50 it is due at 1.50, and the missed frames are not made up.
        nextFrame = std::max(nextFrame + interval, now);
    }
};

// The window opens first, so that a failure there throws before the loop exists. The clock is
// switched to real time after the headless driver is built, so that this setting is the one that
// lasts.
WindowedDriver::WindowedDriver(std::string_view firstScene, std::string title) : _impl(std::make_unique<Impl>()) {
    _impl->Open(title);
    _impl->loop = std::make_unique<HeadlessDriver>(firstScene);
    Clock::SetManual(false);
    Impl* impl = _impl.get();
    // The callback holds a plain pointer: it stays good because Impl lives on the heap at a fixed
    // address until the destructor, which detaches first.
    Renderer::Attach([impl](const RenderTexture& screen) { impl->Present(screen); });
}

// Detach first, so that nothing drawn during the loop's tear-down reaches the window, and close
// the window last.
WindowedDriver::~WindowedDriver() {
    Renderer::Detach();
    _impl->loop.reset();
    _impl->Close();
}

// Waiting comes before polling, so that the frame gets the newest input, and polling before the
// loop, so that the queued events are there when it runs.
bool WindowedDriver::RunFrame() {
    if (Application::hasQuit()) return false;
    _impl->Pace();
    SDL_Event e;
    while (SDL_PollEvent(&e)) _impl->Handle(e);
    _impl->FollowScreenSize();
    return Loop::RunFrame();
}

// The frame during which the application quits counts too: quitting in the third of five returns
// 3.
int WindowedDriver::RunFrames(int n) {
    int run = 0;
    while (run < n && !Application::hasQuit()) {
        RunFrame();
        ++run;
    }
    return run;
}

int WindowedDriver::Run() {
    while (RunFrame()) {}
    return Application::exitCode();
}

// Counts pictures shown, not frames run: it goes up at the end of Present.
long long WindowedDriver::presentedFrames() const { return _impl->presented; }

} // namespace Engine
