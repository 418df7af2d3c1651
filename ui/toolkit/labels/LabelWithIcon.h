#pragma once
// A text with an icon that works with either kind of text component: a plain text when it has one,
// else the first rich-text label among its children.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Battlefield::GUI {

class LabelWithIcon : public Engine::ComponentBase<LabelWithIcon> {
public:
    // Looked up among the children (inactive ones included) when not set.
    vx::ObjectRef<Engine::Text> _text;
    vx::ObjectRef<Engine::Image> _iconImage;

    template <class V>
    static void Fields(V& v) {
        v.Link("Text", &LabelWithIcon::_text);
        v.Link("IconImage", &LabelWithIcon::_iconImage);
    }

    LabelWithIcon() = default;

    // None without any text component.
    std::optional<std::string> Text();
    // Whether the text goes to a plain text (else to a rich-text label, whose markup acts).
    bool HasPlainText() { return PlainText() != nullptr; }
    void SetText(const std::string& value);
    // The colour of whichever text shows; white without one.
    Engine::Color TextColor();
    void SetTextColor(Engine::Color value);
    vx::ObjectRef<Engine::Sprite> Icon() const;
    void SetIcon(vx::ObjectRef<Engine::Sprite> value);


private:
    Engine::Text* PlainText();
    Engine::RichText* RichLabel() const;
};

} // namespace Vexlings::Game::Battlefield::GUI
