#pragma once
// The ticker card of a news item told with a title and a short text.

#include "menus/mainmenu/news/BaseNewsOnCanvas.h"

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

class NewRelease final : public Engine::ComponentBase<NewRelease, BaseNewsOnCanvas> {
public:
    template <class V>
    static void Fields(V& v) {
        BaseNewsOnCanvas::Fields(v);
        v.Link("_title", &NewRelease::_title);
        v.Link("_content", &NewRelease::_content);
    }

    NewRelease();
    ~NewRelease() override;

protected:
    void PerformAdditionalMappings() override;

private:
    vx::ObjectRef<Engine::RichText> _title;
    vx::ObjectRef<Engine::RichText> _content;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas
