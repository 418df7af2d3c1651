#include "engine/render/Renderer.h"

#include "engine/core/math/Color.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderServer.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Engine {
namespace {

struct RendererState {
    std::unique_ptr<SoftwareRenderServer> server;
    std::unique_ptr<SceneRenderer> scene;
    vx::ObjectRef<RenderTexture> screen;
    Renderer::Presenter present;
    std::optional<EngineEvent<void()>::Token> token;
};

RendererState& State() {
    static RendererState state;
    static std::once_flag hook;
    std::call_once(hook, [] {
        // The loop drops its render handlers at shutdown; the frame data points at sprites that go.
        Loop::AddResetHook([] {
            RendererState& s = State();
            s.token.reset();
            s.present = {};
            s.screen.reset();
            if (s.scene) s.scene->Clear();
        });
    });
    if (!state.server) {
        state.server = std::make_unique<SoftwareRenderServer>();
        state.scene = std::make_unique<SceneRenderer>(*state.server);
    }
    return state;
}

void EnsureScreen(RendererState& s) {
    int w = Screen::width(), h = Screen::height();
    if (!s.screen.alive()) {
        s.screen = vx::MakeObject<RenderTexture>(w, h);
        s.screen->name = "Screen";
    } else if (s.screen->width() != w || s.screen->height() != h) {
        s.screen->Resize(w, h);
    }
}

void DrawFrame() {
    RendererState& s = State();
    EnsureScreen(s);
    // Cameras that keep the picture (clear flags Depth or Nothing) see black, not the last frame.
    s.screen->Clear(Color32(0, 0, 0, 255));
    s.scene->RenderFrame(*s.screen);
    if (s.present) s.present(*s.screen);
}

} // namespace

void Renderer::Attach(Presenter present) {
    RendererState& s = State();
    s.present = std::move(present);
    EnsureScreen(s);
    if (!s.token) s.token = Loop::render.Add(DrawFrame);
}

void Renderer::Detach() {
    RendererState& s = State();
    if (s.token) Loop::render.Remove(*s.token);
    s.token.reset();
    s.present = {};
}

bool Renderer::isAttached() { return State().token.has_value(); }

vx::ObjectRef<RenderTexture> Renderer::screenTexture() { return State().screen; }

void Renderer::RenderNow() { DrawFrame(); }

RenderServer& Renderer::server() { return *State().server; }
SceneRenderer& Renderer::sceneRenderer() { return *State().scene; }

void RenderCameraToTexture(const Camera& camera, RenderTexture& target) {
    // A scene renderer of its own, so the frame data of the screen stays as it was.
    SceneRenderer shot(Renderer::server());
    shot.RenderCamera(camera, target);
}

} // namespace Engine
