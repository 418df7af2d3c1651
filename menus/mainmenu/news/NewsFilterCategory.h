#pragma once
// The filter button of one news category: it shows the category's name in the category's colour,
// is pressed while the category is among the filters in force, and adds or removes it when pressed
// or released. The filters in force are kept on the device.

#include "menus/mainmenu/news/NewsFilterBase.h"
#include "models/news/NewsCategory.h"

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Menu {

class NewsFilterCategory final : public Engine::ComponentBase<NewsFilterCategory, NewsFilterBase> {
public:
    vx::ObjectRef<Engine::RichText> _label;

    template <class V>
    static void Fields(V& v) {
        NewsFilterBase::Fields(v);
        v.Link("_label", &NewsFilterCategory::_label);
        v.Value("_category", &NewsFilterCategory::_category);
    }

    NewsFilterCategory();
    ~NewsFilterCategory() override;

    Models::NewsCategory Category() const noexcept { return _category; }
    void SetCategory(Models::NewsCategory value);

    // The categories filtered on (None: no category filter); None is written when nothing is stored.
    static Models::NewsCategory CurrentlyAppliedFilters();
    static void SetCurrentlyAppliedFilters(Models::NewsCategory filters);

protected:
    void ApplyFilter() override;

private:
    Models::NewsCategory _category = Models::NewsCategory::None;
};

} // namespace Vexlings::Game::Menu
