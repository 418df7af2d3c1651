#include "battle/presentation/camera/SmoothCamera2D.h"

#include "assets/ResourceManager.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Vexlings::Game::Battlefield {

namespace {

// A fixed shuffle of 0..255, so the noise never changes between runs or machines.
constexpr std::array<std::uint8_t, 256> kPermutation = [] {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = p[static_cast<std::size_t>(i)];
        p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(j)];
        p[static_cast<std::size_t>(j)] = t;
    }
    return p;
}();

int Hash(int x, int y) { return kPermutation[static_cast<std::size_t>((kPermutation[static_cast<std::size_t>(x & 255)] + y) & 255)]; }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

// Smooth gradient noise of the plane, mostly within 0..1, the same for the same point in every run.
float PerlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = static_cast<int>(fx);
    const int yi = static_cast<int>(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float bottom = Engine::Mathf::LerpUnclamped(Gradient(Hash(xi, yi), dx, dy), Gradient(Hash(xi + 1, yi), dx - 1.0f, dy), u);
    const float top = Engine::Mathf::LerpUnclamped(Gradient(Hash(xi, yi + 1), dx, dy - 1.0f), Gradient(Hash(xi + 1, yi + 1), dx - 1.0f, dy - 1.0f), u);
    // The gradients above reach about +-1; halved and centred on 0.5.
    return Engine::Mathf::LerpUnclamped(bottom, top, v) * 0.5f + 0.5f;
}

} // namespace

vx::ObjectRef<SmoothCamera2D> SmoothCamera2D::OfMainCamera() {
    const auto camera = AssetsDatabase::ResourceManager::MainCamera();
    if (!camera.alive()) return {};
    if (auto controller = camera->GetComponent<SmoothCamera2D>(); controller.alive()) return controller;
    return camera->gameObjectPtr()->AddComponent<SmoothCamera2D>();
}

void SmoothCamera2D::AddShake(float magnitude) { _shakeAmount = std::min(_shakeAmount + magnitude, MAX_SHAKE_INTENSITY); }

void SmoothCamera2D::FixedUpdate() {
    UpdateShake();
    ApplyShakeOffset();
}

void SmoothCamera2D::UpdateShake() {
    const float s = _shakeAmount;
    float a = _actualShakeAmount;
    if (s - a > 0.1f) {
        a = a + (s - a) * 0.25f;
    } else {
        _shakeAmount = 0.0f;
        if (a <= 0.1f) {
            _actualShakeAmount = 0.0f;
            // At rest the camera goes back to where its modes put it.
            _currentShake = Engine::Vector3();
            return;
        }
        a = a * 0.9f - 0.1f;
    }
    _actualShakeAmount = a;
    if (a <= 0.0f) return;
    const float t = Engine::Time::time() * ShakeFrequency;
    const float nx = Engine::Mathf::Clamp01(PerlinNoise(t, 0.0f)) - 0.5f;
    const float ny = Engine::Mathf::Clamp01(PerlinNoise(0.0f, t)) - 0.5f;
    float size = 5.0f;
    if (const auto camera = GetComponent<Engine::Camera>(); camera.alive()) size = camera->orthographicSize();
    const float zoom = Engine::Mathf::Lerp(0.75f, 1.1f, Engine::Mathf::InverseLerp(30.0f, 5.0f, size));
    _currentShake = Engine::Vector3(nx * a * zoom, ny * a * zoom, 0.0f);
}

void SmoothCamera2D::ApplyShakeOffset() {
    if (_currentShake == _appliedShake) return;
    Engine::Transform& t = transform();
    t.SetPosition(t.position() - _appliedShake + _currentShake);
    _appliedShake = _currentShake;
}

void SmoothCamera2D::OnDisable() {
    _currentShake = Engine::Vector3();
    ApplyShakeOffset();
}

} // namespace Vexlings::Game::Battlefield
