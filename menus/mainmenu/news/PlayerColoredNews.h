#pragma once
// A ticker card drawn in the logged-in player's main colour (its own colour while nobody is logged
// in); what it says is part of its template.

#include "menus/mainmenu/news/BaseNewsOnCanvas.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

class PlayerColoredNews final : public Engine::ComponentBase<PlayerColoredNews, BaseNewsOnCanvas> {
public:
    template <class V>
    static void Fields(V& v) {
        BaseNewsOnCanvas::Fields(v);
    }

    PlayerColoredNews();
    ~PlayerColoredNews() override;

protected:
    Engine::Color GetCustomBackgroundColor() const override;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas
