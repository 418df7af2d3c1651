#pragma once
// A news item as the news window shows it, both as a row of its list and as its details view:
// title, category (in the category's colour), date with an unread mark, content, picture and the
// item's call to action when its link can be opened at the player's level. A title set to stay
// (the special-offer heading) survives refreshes of the same item.

#include "models/news/News.h"
#include "ui/toolkit/controls/ListItemControl.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class RichText;
class SceneObject;
class ScrollRect;
} // namespace Engine
namespace Vexlings::Game::Menu {
class UrlBasedImage;
}
namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class NewsControl final : public Engine::ComponentBase<NewsControl, ListItemControl<Models::News>> {
public:
    // Written before the date of an unread item.
    static constexpr const char* kUnreadMark = "<sprite name=\"Invitation\"> ";

    // Each optional.
    vx::ObjectRef<Engine::RichText> _title;
    vx::ObjectRef<Engine::RichText> _date;
    vx::ObjectRef<Engine::RichText> _content;
    vx::ObjectRef<Engine::RichText> _category;
    vx::ObjectRef<Engine::Image> _categoryBorder;
    vx::ObjectRef<Menu::UrlBasedImage> _newsImage;
    vx::ObjectRef<Engine::ScrollRect> _scrollbar;
    vx::ObjectRef<Engine::SceneObject> _callToActionZone;
    vx::ObjectRef<VexlingsButton> _callToActionButton;

    template <class V>
    static void Fields(V& v) {
        ListItemControl<Models::News>::Fields(v);
        v.Link("_title", &NewsControl::_title);
        v.Link("_date", &NewsControl::_date);
        v.Link("_content", &NewsControl::_content);
        v.Link("_category", &NewsControl::_category);
        v.Link("_categoryBorder", &NewsControl::_categoryBorder);
        v.Link("_newsImage", &NewsControl::_newsImage);
        v.Link("_scrollbar", &NewsControl::_scrollbar);
        v.Link("_callToActionZone", &NewsControl::_callToActionZone);
        v.Link("_callToActionButton", &NewsControl::_callToActionButton);
    }

    NewsControl();
    ~NewsControl() override;

    // Writes the title; with `preventOverrideForTheSameEntity` later refreshes of this item keep it.
    void SetTitle(const std::string& title, bool preventOverrideForTheSameEntity);
    // Opens the item's link: a web address in the browser, anything else as a deep link.
    void OpenCallToAction();
    // The call to action is offered: a caption and a link that opens a screen the player may reach.
    static bool IsCallToActionAvailable(const Models::News& news);

protected:
    bool SkipEntityReassignment(const std::shared_ptr<Models::News>& newEntity) const override;
    void SetupMappings() override;
    void PerformAdditionalMappings() override;

private:
    bool _preventTitleOverride = false;
    std::shared_ptr<Models::News> _titledEntity;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
