#pragma once
// The ticker card of a news item about new content: its title, and its picture when it has one,
// otherwise a short text.

#include "menus/mainmenu/news/BaseNewsOnCanvas.h"

namespace Engine {
class RichText;
}
namespace Vexlings::Game::Menu {
class UrlBasedImage;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

class NewContent final : public Engine::ComponentBase<NewContent, BaseNewsOnCanvas> {
public:
    template <class V>
    static void Fields(V& v) {
        BaseNewsOnCanvas::Fields(v);
        v.Link("_title", &NewContent::_title);
        v.Link("_content", &NewContent::_content);
        v.Link("_image", &NewContent::_image);
    }

    NewContent();
    ~NewContent() override;

protected:
    void PerformAdditionalMappings() override;

private:
    vx::ObjectRef<Engine::RichText> _title;
    vx::ObjectRef<Engine::RichText> _content;
    vx::ObjectRef<Menu::UrlBasedImage> _image;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas
