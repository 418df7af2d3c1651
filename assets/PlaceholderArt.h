#pragma once
// Art drawn from simple shapes for what the built-in templates need until the generated bundles
// provide the real pictures and sounds: solid and rounded panels (9-sliced), rings and short tones.
// The same call always gives the same picture.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"

#include <string>

namespace Engine {
class AudioClip;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::AssetsDatabase::PlaceholderArt {

// A `size` x `size` sprite of one colour.
vx::ObjectRef<Engine::Sprite> Solid(Engine::Color32 color, int size = 4);
// A rounded rectangle with a darker outline, sliced so that it stretches to any size keeping its
// corners (border `radius` texels).
vx::ObjectRef<Engine::Sprite> RoundedPanel(Engine::Color32 fill, Engine::Color32 outline, int radius = 12);
// A ring `size` texels across, `thickness` wide.
vx::ObjectRef<Engine::Sprite> Ring(Engine::Color32 color, int size = 64, int thickness = 6);
// A short sine tone (clicks and pop-up sounds).
vx::ObjectRef<Engine::AudioClip> Tone(std::string name, float frequencyHz, float seconds);

} // namespace Vexlings::Game::AssetsDatabase::PlaceholderArt
