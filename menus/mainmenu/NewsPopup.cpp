#include "menus/mainmenu/NewsPopup.h"

#include "data/Cache.h"
#include "models/news/News.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "engine/core/Loop.h"

#include <algorithm>

namespace Vexlings::Game::Menu {

namespace {

using Models::NewsCategory;

NewsPopup::NewsPtr g_selectedNews;

const bool g_resetHooked = (Engine::Loop::AddResetHook([] { NewsPopup::ResetForNewRun(); }), true);

bool InCategories(NewsCategory category, NewsCategory categories) {
    return category == NewsCategory::None || (vx::ToUnderlying(category) & vx::ToUnderlying(categories)) != 0;
}

} // namespace

void NewsPopup::ResetForNewRun() { g_selectedNews.reset(); }

NewsCategory NewsPopup::CurrentlyAppliedFilters() {
    return Utils::Prefs::Get(Utils::PrefEnum::News_SelectedFilters, NewsCategory::None, true);
}
void NewsPopup::SetCurrentlyAppliedFilters(NewsCategory filters) { Utils::Prefs::Set(Utils::PrefEnum::News_SelectedFilters, filters); }
bool NewsPopup::ShowUnreadOnly() { return Utils::Prefs::Get(Utils::PrefBool::News_ShowUnreadOnly, false); }
void NewsPopup::SetShowUnreadOnly(bool value) { Utils::Prefs::Set(Utils::PrefBool::News_ShowUnreadOnly, value); }

std::vector<NewsPopup::NewsPtr> NewsPopup::ListedNews(bool* filtersApplied) {
    std::vector<NewsPtr> list;
    if (Models::Caching::Cache::IsInitialized()) list = Models::Caching::Cache::Manager().GetRecentNews<Models::News>(10);
    const NewsCategory filters = CurrentlyAppliedFilters();
    const bool unreadOnly = ShowUnreadOnly();
    if (filters != NewsCategory::None) std::erase_if(list, [&](const NewsPtr& item) { return !InCategories(item->Category, filters); });
    if (unreadOnly) std::erase_if(list, [](const NewsPtr& item) { return !item->Unread(); });
    if (filtersApplied) *filtersApplied = filters != NewsCategory::None || unreadOnly;
    return list;
}

NewsPopup::NewsPtr NewsPopup::NewsToShowAtStartUp() {
    if (!Models::Caching::Cache::IsInitialized()) return nullptr;
    auto all = Models::Caching::Cache::Manager().GetAll<Models::News>();
    std::stable_sort(all.begin(), all.end(),
                     [](const NewsPtr& a, const NewsPtr& b) { return a->PublishingDateUtc > b->PublishingDateUtc; });
    for (const auto& item : all)
        if (item && item->CanBeShown() && item->Unread() && InCategories(item->Category, kCategoriesToPopupWhenUnread)) return item;
    return nullptr;
}

const NewsPopup::NewsPtr& NewsPopup::SelectedNews() noexcept { return g_selectedNews; }

void NewsPopup::SetSelectedNews(NewsPtr item) {
    if (item == g_selectedNews) return;
    g_selectedNews = item;
    if (!item || !item->Unread()) return;
    using Utils::Coroutines::Async;
    std::weak_ptr<Models::News> watched = item;
    Async::Call(kDisplayTimeToConsiderRead, Async::Action::FromCallable("NewsPopup.ConsiderRead", [watched] {
                    const auto news = watched.lock();
                    if (news && news == g_selectedNews && news->Unread()) news->SetUnread(false);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void NewsPopup::CheckForNewsToShow(Handler callbacks) {
    try {
        if (auto item = NewsToShowAtStartUp()) {
            Show(std::move(item), {}, std::move(callbacks), 1.5f);
            return;
        }
        Utils::CallbacksExtensions::Succeed(callbacks);
    } catch (...) {
        Utils::CallbacksExtensions::Fail(callbacks, "Unable to check for news", std::current_exception());
    }
}

void NewsPopup::Show(NewsPtr selectedNews, std::function<void()> onCloseAction, Handler callbacks, float delay) {
    // The item is listed whatever the filters: its category joins them, and unread-only goes off
    // for an item already read.
    if (selectedNews) {
        const NewsCategory filters = CurrentlyAppliedFilters();
        if (filters != NewsCategory::None) SetCurrentlyAppliedFilters(filters | selectedNews->Category);
        if (ShowUnreadOnly() && !selectedNews->Unread()) SetShowUnreadOnly(false);
    }
    auto window = Utils::CallbacksExtensions::WrapNew(callbacks);
    window->AddFinallyHandler([onCloseAction] {
        if (onCloseAction) onCloseAction();
    });
    using Utils::Coroutines::Async;
    Async::Call(delay, Async::Action::FromCallable("NewsPopup.Show", [selectedNews, window] {
                    NewsPtr item = selectedNews;
                    if (!item) {
                        const auto listed = ListedNews();
                        if (!listed.empty()) item = listed.front();
                    }
                    SetSelectedNews(item);
                    if (!item) {
                        ::Ostrel::PopupManager::Singleton()->ShowPopup("Nothing new on the island for now.", "News",
                                                                       ::Ostrel::MessageBoxIcon::None, std::nullopt, window);
                        return;
                    }
                    ::Ostrel::PopupManager::Singleton()->ShowPopup(item->FormattedContent(), item->Name().value_or("News"),
                                                                   ::Ostrel::MessageBoxIcon::None, std::nullopt, window);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

} // namespace Vexlings::Game::Menu
