#pragma once
// The small steps every interface template built in code repeats: a named rectangle under its
// parent, stretched over it, with an image of a sprite on it.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/TextDrawData.h"

#include <string>

namespace Engine {
class Canvas;
struct Color32;
class Image;
class RichText;
class RectTransform;
class SceneObject;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Battlefield::GUI::TemplateParts {

// A root canvas on `root` that scales with the screen from a 1920 × 1080 reference, matched on height.
vx::ObjectRef<Engine::Canvas> ScreenScaled(Engine::SceneObject& root);
// A new object of that name under `parent` with a rectangle of `size`.
vx::ObjectRef<Engine::RectTransform> Rect(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size = {});
// Anchored to the parent's corners, centred, `sizeDelta` larger than the parent (negative: smaller).
void Stretch(Engine::RectTransform& rect, Engine::Vector2 sizeDelta = {});
// An image of the sprite on the rectangle's object, nine-sliced unless asked otherwise.
vx::ObjectRef<Engine::Image> ImageOn(Engine::RectTransform& rect, vx::ObjectRef<Engine::Sprite> sprite, bool sliced = true);

// A new object of that name under `parent` with a rectangle of `size` at `position` (centre-anchored).
vx::ObjectRef<Engine::RectTransform> Placed(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                            Engine::Vector2 position);
// An image of `size` at `position` under `parent` that lets touches through, its sprite set later.
vx::ObjectRef<Engine::Image> Picture(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                     Engine::Vector2 position);
// A text of `size` at `position` under `parent`, centred unless asked otherwise, that lets touches through.
vx::ObjectRef<Engine::RichText> Label(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                      Engine::Vector2 position, float fontSize, const std::string& text, const Engine::Color& color,
                                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A button of `size` at `position` on a rounded panel of `fill` with the menus' brown outline, its
// caption centred on it.
vx::ObjectRef<VexlingsButton> RoundedButton(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                            Engine::Vector2 position, const Engine::Color32& fill, const std::string& caption,
                                            float fontSize, const Engine::Color& captionColor);

} // namespace Vexlings::Game::Battlefield::GUI::TemplateParts
