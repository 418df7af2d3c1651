/*
 * Shows news in a window, a filtered list with the details of the selected item, and marks an item
 * read once it has stayed selected long enough. Show waits out its delay, fetches the single
 * window and calls RefreshContent, which makes the filter buttons once, rebuilds the list and
 * settles the selection; list clicks and filter toggles come back through delegates bound on
 * waking. The selection itself is kept outside the window. An opener's handler is started in Show
 * and completed when the window is destroyed, so the two have to stay paired.
 */
#include "menus/mainmenu/NewsPopup.h"

#include "data/Cache.h"
#include "menus/mainmenu/NewsPopupTemplate.h"
#include "menus/mainmenu/news/NewsControl.h"
#include "menus/mainmenu/news/NewsFilterBase.h"
#include "menus/mainmenu/news/NewsFilterCategory.h"
#include "menus/mainmenu/news/NewsFilterUnread.h"
#include "models/news/News.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensionsLists.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "base/errors/Exception.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Controls::EntityMapped::NewsControl;
using Models::NewsCategory;
using Utils::CallbacksExtensions;

// Kept apart from the window so that an item can be selected with none open, and so that the
// delayed read check can still compare against it after a close.
NewsPopup::NewsPtr g_selectedNews;

const bool g_resetHooked = (Engine::Loop::AddResetHook([] { NewsPopup::ResetForNewRun(); }), true);

// Categories are bit sets: one shared bit is enough, and an item without a category fits any set.
bool InCategories(NewsCategory category, NewsCategory categories) {
    return category == NewsCategory::None || (vx::ToUnderlying(category) & vx::ToUnderlying(categories)) != 0;
}

// Every category a filter button is made for, in the enumeration's order.
constexpr NewsCategory kFilterCategories[] = {NewsCategory::NewRelease, NewsCategory::SpecialOffer, NewsCategory::NewContent,
                                              NewsCategory::Tweaks, NewsCategory::Various};

} // namespace

NewsPopup::NewsPopup() = default;
NewsPopup::~NewsPopup() = default;

NewsPopup* NewsPopup::Singleton() {
    if (!IsCurrentlyInstanced()) NewsPopupTemplate::EnsureRegistered();
    return SingletonBehaviour<NewsPopup>::Singleton();
}

void NewsPopup::ResetForNewRun() { g_selectedNews.reset(); }

std::vector<NewsPopup::NewsPtr> NewsPopup::ListedNews(bool* filtersApplied) {
    std::vector<NewsPtr> list;
    // The filters below can only shorten this list of recent items: hidden ones are not replaced
    // by older news. Before the cache is ready the list is empty.
    if (Models::Caching::Cache::IsInitialized()) list = Models::Caching::Cache::Manager().GetRecentNews<Models::News>(10);
    const NewsCategory filters = NewsFilterCategory::CurrentlyAppliedFilters();
    const bool unreadOnly = NewsFilterUnread::ShowUnreadOnly();
    if (filters != NewsCategory::None) std::erase_if(list, [&](const NewsPtr& item) { return !InCategories(item->Category, filters); });
    if (unreadOnly) std::erase_if(list, [](const NewsPtr& item) { return !item->Unread(); });
    if (filtersApplied) *filtersApplied = filters != NewsCategory::None || unreadOnly;
    return list;
}

// Looks through the whole cache, newest first, and pays no heed to the player's filters. The
// stable sort leaves items of equal date in the cache's order.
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
    // Selecting the same item again does nothing, so a rebuilt list does not start a second
    // countdown.
    if (item == g_selectedNews) return;
    g_selectedNews = item;
    if (IsCurrentlyInstanced()) SingletonBehaviour<NewsPopup>::Singleton()->RefreshNewsDetails();
    if (!item || !item->Unread()) return;
    const float displayTime =
        IsCurrentlyInstanced() ? SingletonBehaviour<NewsPopup>::Singleton()->_displayTimeToConsiderRead : kDisplayTimeToConsiderRead;
    using Utils::Coroutines::Async;
    std::weak_ptr<Models::News> watched = item;
    Async::Call(displayTime, Async::Action::FromCallable("NewsPopup.ConsiderRead", [watched] {
                    const auto news = watched.lock();
                    // Gives up when the item is gone, already read, or no longer the selected one.
                    if (!news || news != g_selectedNews || !news->Unread()) return;
                    // A window closed in the meantime does not prevent the mark, only the redraw
                    // after it.
                    news->SetUnread(false);
                    // The unread marks of the details and of the selected row go.
                    if (!IsCurrentlyInstanced()) return;
                    NewsPopup* popup = SingletonBehaviour<NewsPopup>::Singleton();
                    popup->RefreshNewsDetails();
                    if (popup->_newsContainer.alive())
                        if (auto* row = popup->_newsContainer->SelectedButton()) row->ForceRefresh(false);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void NewsPopup::CheckForNewsToShow(Handler callbacks) {
    CallbacksExtensions::Start(callbacks);
    try {
        // Show adds a start of its own: with news the handler's open starts go to 2, the success
        // below takes them to 1 and the window's end to 0. Without news that success completes it
        // at once.
        if (auto item = NewsToShowAtStartUp()) Show(std::move(item), {}, callbacks, 1.5f);
        CallbacksExtensions::Succeed(callbacks);
    } catch (...) {
        CallbacksExtensions::Fail(callbacks, "Unable to check for news", std::current_exception());
    }
}

void NewsPopup::Show(NewsPtr selectedNews, std::function<void()> onCloseAction, Handler callbacks, float delay) {
    // The item is listed whatever the filters: its category joins them, and unread-only goes off
    // for an item already read.
    if (selectedNews) {
        const NewsCategory filters = NewsFilterCategory::CurrentlyAppliedFilters();
        // No filter means everything is listed, so only a set one needs widening; adding a
        // category to none would switch filtering on.
        if (filters != NewsCategory::None) NewsFilterCategory::SetCurrentlyAppliedFilters(filters | selectedNews->Category);
        if (NewsFilterUnread::ShowUnreadOnly() && !selectedNews->Unread()) NewsFilterUnread::SetShowUnreadOnly(false);
    }
    // Started before the delay, not when the window appears, so the handler stays open while the
    // opening is still pending.
    CallbacksExtensions::Start(callbacks);
    using Utils::Coroutines::Async;
    Async::Call(delay, Async::Action::FromCallable("NewsPopup.Show", [selectedNews, onCloseAction, callbacks] {
                    NewsPopup* popup = nullptr;
                    try {
                        popup = Singleton();
                    } catch (...) {
                        if (onCloseAction) onCloseAction();
                        CallbacksExtensions::Fail(callbacks, "Unable to open the news", std::current_exception());
                        return;
                    }
                    // A window already open is filled anew for this opener; what the previous
                    // opener waited for is over, as if the player had closed it.
                    const auto previousAction = std::exchange(popup->_onCloseAction, onCloseAction);
                    const auto previousCallbacks = std::exchange(popup->_callbacks, callbacks);
                    // The new opener is stored before the old one is told, so an old action that
                    // touches the window finds the new state.
                    if (previousAction) previousAction();
                    if (previousCallbacks) CallbacksExtensions::Succeed(previousCallbacks);
                    popup->RefreshContent(selectedNews);
                    if (auto first = popup->gameObjectPtr()->GetChild(0); first.alive()) {
                        first->transform().SetLocalScale({0.01f, 0.01f, 1.0f});
                        Engine::Tweens::ScaleTo(*first, {1.0f, 1.0f, 1.0f}, kGrowTime)->SetUnscaled(true);
                    }
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

// The delegates are kept in fields because ReleaseReferences must remove the very ones added here.
// They reach the window through a reference that is checked on each call.
void NewsPopup::InitializeOnAwake() {
    vx::ObjectRef<NewsPopup> self(this);
    _onListSelection = vx::Delegate<void(std::shared_ptr<Models::VexlingsEntity>)>::FromCallable(
        "NewsPopup.OnListSelectionChanged", [self](std::shared_ptr<Models::VexlingsEntity> entity) {
            if (self.alive()) self->OnListSelectionChanged(std::move(entity));
        });
    _onFilterToggle = vx::Delegate<void()>::FromCallable("NewsPopup.ApplyFilters", [self] {
        if (self.alive()) self->ApplyFilters();
    });
    if (_newsContainer.alive()) _newsContainer->SelectedEntityChanged().Add(_onListSelection);
    if (_closeButton.alive()) _closeButton->onClick().AddListener([self] {
        if (self.alive()) self->Close();
    });
}

void NewsPopup::InitializeOnStart() {
    if (_listScrollbar.alive()) _listScrollbar->SetVerticalNormalizedPosition(1.0f);
    if (_detailsScrollbar.alive()) _detailsScrollbar->SetVerticalNormalizedPosition(1.0f);
}

void NewsPopup::ReleaseReferences() {
    if (_newsContainer.alive()) _newsContainer->SelectedEntityChanged().Remove(_onListSelection);
    if (_closeButton.alive()) _closeButton->onClick().RemoveAllListeners();
    // The handlers hold the window: the filters and the list let go of them with it.
    if (_categoryFilterContainer.alive())
        for (int i = 0; i < _categoryFilterContainer->gameObjectPtr()->childCount(); ++i)
            if (auto filter = _categoryFilterContainer->gameObjectPtr()->GetChild(i)->GetComponent<NewsFilterBase>()) filter->Toggle().Remove(_onFilterToggle);
    _onListSelection = {};
    _onFilterToggle = {};
    _onCloseAction = nullptr;
    SingletonBehaviour<NewsPopup>::ReleaseReferences();
}

// The handler completes here, not in Close, so a window that goes with its scene completes it too;
// taking it out of the field first keeps that to one time.
void NewsPopup::HandleOnDestroy() {
    // The end of the window balances the start of its opening.
    if (auto own = std::exchange(_callbacks, nullptr)) CallbacksExtensions::Succeed(own);
}

void NewsPopup::OnListSelectionChanged(std::shared_ptr<Models::VexlingsEntity> entity) {
    auto news = std::dynamic_pointer_cast<Models::News>(entity);
    // The list may report an empty selection while it is being rebuilt; following that would clear
    // the item that was selected before the refresh.
    if (_refreshing && !news) return;
    SetSelectedNews(std::move(news));
}

void NewsPopup::Close(Handler callbacksToAttachTo) {
    // Taken out first, so an action that closes the window again does not run twice.
    auto action = std::exchange(_onCloseAction, nullptr);
    if (callbacksToAttachTo && _callbacks) {
        // The window goes now (its end balances its opening), but its handler is held once more
        // until the operation it is tied to completes, which also runs the close action.
        auto own = _callbacks;
        // The opener's open starts go from 1 to 2 here, back to 1 as the window is destroyed and
        // to 0 when the other operation ends, well or not.
        CallbacksExtensions::Start(own);
        callbacksToAttachTo->AddFinallyHandler([action, own] {
            if (action) action();
            CallbacksExtensions::Succeed(own);
        });
    } else if (action) {
        action();
    }
    if (IsCurrentlyAssignedSingleton()) SingletonBehaviour<NewsPopup>::Destroy();
    else if (auto go = gameObject(); go.alive()) Engine::Destroy(go);
}

void NewsPopup::RefreshContent(NewsPtr selectedNews) {
    bool createdFilters = false;
    // At most one child means the category buttons are not made yet; later refreshes find the five
    // of them and leave them alone.
    if (_categoryFilterContainer.alive() && _categoryFilterTemplate.alive() && _categoryFilterContainer->gameObjectPtr()->childCount() <= 1) {
        for (const NewsCategory category : kFilterCategories) {
            auto button = Engine::Instantiate(*_categoryFilterTemplate, _categoryFilterContainer->gameObjectPtr(), false);
            button->SetActive(true);
            if (auto filter = button->GetComponent<NewsFilterCategory>()) filter->SetCategory(category);
        }
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_categoryFilterContainer);
        createdFilters = true;
    }

    bool filtersApplied = false;
    const std::vector<NewsPtr> list = ListedNews(&filtersApplied);
    if (_categoryFilterCanvasGroup.alive()) _categoryFilterCanvasGroup->SetAlpha(filtersApplied ? 1.0f : 0.5f);
    // An item the filters hide gives way to the first row. Without filters an item missing from
    // the recent list is kept, and its details show with no row for it.
    if (filtersApplied && selectedNews && std::find(list.begin(), list.end(), selectedNews) == list.end()) selectedNews.reset();

    _refreshing = true;
    if (_newsContainer.alive())
        Battlefield::GUI::GuiExtensions::RefreshList<Models::News, NewsControl>(_newsContainer.get(), list, {}, {}, std::string(ROW_TEMPLATE),
                                                                                 std::nullopt, false);
    _refreshing = false;
    if (list.empty()) selectedNews.reset();
    else if (!selectedNews) selectedNews = list.front();

    // Selecting the row may already set the item through the list's event; the direct call after
    // it then returns early, and covers the cases with no row or no list.
    if (selectedNews && _newsContainer.alive()) _newsContainer->SetSelectedEntity(selectedNews);
    SetSelectedNews(selectedNews);
    // SetSelectedNews leaves the details alone when the item is unchanged, as when a new window
    // opens on the item selected last time, so they are filled here.
    RefreshNewsDetails();
    if (_listScrollbar.alive()) _listScrollbar->SetVerticalNormalizedPosition(1.0f);

    // Bound once, after the buttons are set up and the list is filled, so that nothing done above
    // calls ApplyFilters from within this refresh. The loop covers every child with a filter, not
    // just the new ones.
    if (createdFilters)
        for (int i = 0; i < _categoryFilterContainer->gameObjectPtr()->childCount(); ++i)
            if (auto filter = _categoryFilterContainer->gameObjectPtr()->GetChild(i)->GetComponent<NewsFilterBase>()) filter->Toggle().Add(_onFilterToggle);
}

// Keeps the row selected so far if it passes the new filters.
void NewsPopup::ApplyFilters() { RefreshContent(_newsContainer.alive() ? std::dynamic_pointer_cast<Models::News>(_newsContainer->SelectedEntity()) : nullptr); }

void NewsPopup::RefreshNewsDetails() {
    const NewsPtr& selected = g_selectedNews;
    if (_noSelectionPlaceholder.alive()) _noSelectionPlaceholder->SetActive(!selected);
    if (!_detailsView.alive()) return;
    _detailsView->gameObjectPtr()->SetActive(selected != nullptr);
    if (!selected) return;
    _detailsView->SetRelatedEntity(selected);
    // A special offer's news is headed as the offer, for as long as the same item stays shown.
    if (selected->Category == NewsCategory::SpecialOffer && selected->RelatedSpecialOffer()) _detailsView->SetTitle(kOfferTitle, true);
    // Starts the text at its top rather than where the previous item was left.
    if (_detailsScrollbar.alive()) _detailsScrollbar->SetVerticalNormalizedPosition(1.0f);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::NewsPopup);
