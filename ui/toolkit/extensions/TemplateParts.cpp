/*
 * Builds small pieces of user interface in code by creating objects and adding components to them.
 * Rect creates the child object, Placed gives it a position, and Picture, Label and RoundedButton
 * put an image, a text or a button on top of that. ScreenScaled and ImageOn add components to an
 * object that already exists, while Stretch only changes a rectangle. Nothing is kept here between
 * calls.
 */
#include "ui/toolkit/extensions/TemplateParts.h"

#include "assets/PlaceholderArt.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/math/Color.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::TemplateParts {

vx::ObjectRef<Engine::Canvas> ScreenScaled(Engine::SceneObject& root) {
    auto canvas = root.AddComponent<Engine::Canvas>();
    auto scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920.0f, 1080.0f});
    // 1 matches the height alone: on a 2400 × 1080 screen the scale stays 1 and the canvas is 2400
    // units wide, so a wider screen gains room at the sides instead of larger elements.
    scaler->SetMatchWidthOrHeight(1.0f);
    return canvas;
}

vx::ObjectRef<Engine::RectTransform> Rect(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size) {
    auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

void Stretch(Engine::RectTransform& rect, Engine::Vector2 sizeDelta) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetAnchoredPosition({});
    // With the anchors on opposite corners this is added to the parent's size: {-20, -10} in a 300
    // × 100 parent gives 280 × 90.
    rect.SetSizeDelta(sizeDelta);
}

vx::ObjectRef<Engine::Image> ImageOn(Engine::RectTransform& rect, vx::ObjectRef<Engine::Sprite> sprite, bool sliced) {
    auto image = rect.gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    if (sliced) image->SetType(Engine::Image::Type::Sliced);
    return image;
}

vx::ObjectRef<Engine::RectTransform> Placed(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                            Engine::Vector2 position) {
    auto rect = Rect(name, parent, size);
    rect->SetAnchoredPosition(position);
    return rect;
}

vx::ObjectRef<Engine::Image> Picture(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                     Engine::Vector2 position) {
    auto rect = Placed(name, parent, size, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

vx::ObjectRef<Engine::RichText> Label(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                      Engine::Vector2 position, float fontSize, const std::string& text, const Engine::Color& color,
                                      Engine::TextAnchor alignment) {
    auto label = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Keeps a text lying on a button, such as the caption made by RoundedButton, from taking the
    // press meant for the button.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

vx::ObjectRef<VexlingsButton> RoundedButton(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                            Engine::Vector2 position, const Engine::Color32& fill, const std::string& caption,
                                            float fontSize, const Engine::Color& captionColor) {
    auto rect = Placed(name, parent, size, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(AssetsDatabase::PlaceholderArt::RoundedPanel(fill, Engine::Color32(90, 60, 30, 255), 18));
    // Slicing keeps the rounded corners at their own size while the panel stretches to the
    // button's.
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    // The caption box is inset by 10 units at the left and right and 5 at the top and bottom: a
    // 200 × 60 button gets a 180 × 50 caption. The left `Label` is the button's field, the right
    // one the function above.
    button->Label = Label("Label", rect->gameObjectPtr(), {size.x - 20.0f, size.y - 10.0f}, {}, fontSize, caption, captionColor);
    return button;
}

} // namespace Vexlings::Game::Battlefield::GUI::TemplateParts
