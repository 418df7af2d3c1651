#pragma once
// The ticker card of a special offer's news item: its title, drawn in the special offers' colour.

#include "menus/mainmenu/news/BaseNewsOnCanvas.h"

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

class SpecialOfferNews final : public Engine::ComponentBase<SpecialOfferNews, BaseNewsOnCanvas> {
public:
    template <class V>
    static void Fields(V& v) {
        BaseNewsOnCanvas::Fields(v);
        v.Link("_title", &SpecialOfferNews::_title);
    }

    SpecialOfferNews();
    ~SpecialOfferNews() override;

protected:
    void PerformAdditionalMappings() override;

private:
    vx::ObjectRef<Engine::RichText> _title;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas
