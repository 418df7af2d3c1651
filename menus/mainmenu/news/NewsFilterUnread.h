#pragma once
// The unread-only button of the news window: pressed while the option (kept on the device) is on,
// and storing its state whenever it is pressed or released.

#include "menus/mainmenu/news/NewsFilterBase.h"

namespace Vexlings::Game::Menu {

class NewsFilterUnread final : public Engine::ComponentBase<NewsFilterUnread, NewsFilterBase> {
public:
    template <class V>
    static void Fields(V& v) {
        NewsFilterBase::Fields(v);
    }

    NewsFilterUnread();
    ~NewsFilterUnread() override;

    static bool ShowUnreadOnly();
    static void SetShowUnreadOnly(bool value);

protected:
    void ApplyFilter() override;
    void InitializeOnAwake() override;
};

} // namespace Vexlings::Game::Menu
