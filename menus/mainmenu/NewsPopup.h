#pragma once
// The news of the server as the hub shows them: the list the category filters and the unread-only
// option leave (both remembered on the device), the item shown in detail, which counts as read once
// it has stayed selected for a few seconds, and the start-up check that opens the newest unread
// item once a run. The item is shown in a message box, held open until the player closes it.

#include "models/news/NewsCategory.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}
namespace Vexlings::Models {
class News;
}

namespace Vexlings::Game::Menu {

class NewsPopup {
public:
    NewsPopup() = delete;
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    using NewsPtr = std::shared_ptr<Models::News>;

    // How long an unread item must stay selected to count as read, in real seconds.
    static constexpr float kDisplayTimeToConsiderRead = 4.0f;
    // The categories whose unread items open the news at start-up: all five.
    static constexpr Models::NewsCategory kCategoriesToPopupWhenUnread = static_cast<Models::NewsCategory>(31);

    // The category filters in force (None: no category filter) and the unread-only option.
    static Models::NewsCategory CurrentlyAppliedFilters();
    static void SetCurrentlyAppliedFilters(Models::NewsCategory filters);
    static bool ShowUnreadOnly();
    static void SetShowUnreadOnly(bool value);

    // The ten most recent news that can be shown, unread first, less what the filters leave out (an
    // item of no category is always kept). `filtersApplied` tells whether a filter was in force.
    static std::vector<NewsPtr> ListedNews(bool* filtersApplied = nullptr);
    // The newest unread item of the start-up categories that can be shown; none when there is none.
    static NewsPtr NewsToShowAtStartUp();

    static const NewsPtr& SelectedNews() noexcept;
    // The same item does nothing; an unread one is marked read if it is still the selected item,
    // still unread, kDisplayTimeToConsiderRead seconds later.
    static void SetSelectedNews(NewsPtr item);

    // The start-up check: shows the item found, 1.5 s later, holding `callbacks` until closed.
    static void CheckForNewsToShow(Handler callbacks);
    // Shows the item (or the first listed one), after `delay` real seconds; the filters first change
    // so that it is listed. `onCloseAction` runs and `callbacks` succeed when the player closes it.
    static void Show(NewsPtr selectedNews, std::function<void()> onCloseAction, Handler callbacks, float delay);

    static void ResetForNewRun();
};

} // namespace Vexlings::Game::Menu
