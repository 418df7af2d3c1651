#pragma once
// The news window of the hub: the category filter buttons and the unread-only option (both kept on
// the device), the list of recent news those leave, and the item selected in detail, which counts
// as read once it has stayed selected for a few seconds. It lives on a canvas of its own from its
// opening until the player closes it, holding the opener's handler open meanwhile; the start-up
// check opens it once a run on the newest unread item.

#include "models/news/NewsCategory.h"
#include "runtime/SingletonBehaviour.h"
#include "ui/toolkit/modal/IClosable.h"

#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
class ScrollRect;
} // namespace Engine
namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
class EntityRelatedRadioGroup;
namespace Controls::EntityMapped {
class NewsControl;
}
} // namespace Vexlings::Game::Battlefield::GUI
namespace Vexlings::Models {
class News;
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Game::Menu {

class NewsPopup final : public Utils::SingletonBehaviour<NewsPopup>, public Battlefield::GUI::IClosable {
public:
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"NewsPopup", 10, Utils::GuiPrefabCanvasMode::OwnCanvas};
    static constexpr const char* TEMPLATE_NAME = "NewsPopup";
    // The template of a row of the list.
    static constexpr const char* ROW_TEMPLATE = "ListTemplates/NewsRow";
    // The heading of the details of a special offer's news.
    static constexpr const char* kOfferTitle = "Limited time offer";

    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    using NewsPtr = std::shared_ptr<Models::News>;

    // How long an unread item must stay selected to count as read, in real seconds.
    static constexpr float kDisplayTimeToConsiderRead = 4.0f;
    // The categories whose unread items open the news at start-up: all five.
    static constexpr Models::NewsCategory kCategoriesToPopupWhenUnread = static_cast<Models::NewsCategory>(31);
    // The time the window takes to grow in.
    static constexpr float kGrowTime = 0.35f;

    // Parts of the template.
    float _displayTimeToConsiderRead = kDisplayTimeToConsiderRead;
    vx::ObjectRef<Battlefield::GUI::EntityRelatedRadioGroup> _newsContainer;
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::NewsControl> _detailsView;
    vx::ObjectRef<Engine::SceneObject> _noSelectionPlaceholder;
    vx::ObjectRef<Engine::SceneObject> _categoryFilterTemplate;
    vx::ObjectRef<Engine::RectTransform> _categoryFilterContainer;
    vx::ObjectRef<Engine::CanvasGroup> _categoryFilterCanvasGroup;
    vx::ObjectRef<Engine::ScrollRect> _listScrollbar;
    vx::ObjectRef<Engine::ScrollRect> _detailsScrollbar;
    vx::ObjectRef<Engine::Button> _closeButton;

    template <class V>
    static void Fields(V& v) {
        v.Value("_displayTimeToConsiderRead", &NewsPopup::_displayTimeToConsiderRead);
        v.Link("_newsContainer", &NewsPopup::_newsContainer);
        v.Link("_detailsView", &NewsPopup::_detailsView);
        v.Link("_noSelectionPlaceholder", &NewsPopup::_noSelectionPlaceholder);
        v.Link("_categoryFilterTemplate", &NewsPopup::_categoryFilterTemplate);
        v.Link("_categoryFilterContainer", &NewsPopup::_categoryFilterContainer);
        v.Link("_categoryFilterCanvasGroup", &NewsPopup::_categoryFilterCanvasGroup);
        v.Link("_listScrollbar", &NewsPopup::_listScrollbar);
        v.Link("_detailsScrollbar", &NewsPopup::_detailsScrollbar);
        v.Link("_closeButton", &NewsPopup::_closeButton);
    }

    NewsPopup();
    ~NewsPopup() override;

    // The instance; the built-in template is put in place first when the interface bundle has none.
    static NewsPopup* Singleton();

    // The ten most recent news that can be shown, unread first, less what the filters leave out (an
    // item of no category is always kept). `filtersApplied` tells whether a filter was in force.
    static std::vector<NewsPtr> ListedNews(bool* filtersApplied = nullptr);
    // The newest unread item of the start-up categories that can be shown; none when there is none.
    static NewsPtr NewsToShowAtStartUp();

    static const NewsPtr& SelectedNews() noexcept;
    // The same item does nothing; otherwise the details follow, and an unread item is marked read
    // if it is still the selected item, still unread, the display time later.
    static void SetSelectedNews(NewsPtr item);

    // The start-up check: opens the window on the item found, 1.5 s later, holding `callbacks`
    // until it is closed; with no item the handler succeeds at once.
    static void CheckForNewsToShow(Handler callbacks);
    // Opens the window on the item (or the first listed one) after `delay` real seconds; the
    // filters first change so that the item is listed. `onCloseAction` runs and `callbacks`
    // succeed when the player closes it.
    static void Show(NewsPtr selectedNews, std::function<void()> onCloseAction, Handler callbacks, float delay);

    // Closes the window. With an operation to attach to, the close action and the window's own
    // handler wait for that operation to complete.
    void Close() override { Close(nullptr); }
    void Close(Handler callbacksToAttachTo);

    // Rebuilds the list from the news and the filters in force and selects the item (or the first one).
    void RefreshContent(NewsPtr selectedNews);
    void ApplyFilters();
    void RefreshNewsDetails();

    static void ResetForNewRun();

    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;
    void InitializeOnStart() override;
    void HandleOnDestroy() override;

private:
    void OnListSelectionChanged(std::shared_ptr<Models::VexlingsEntity> entity);

    std::function<void()> _onCloseAction;
    Handler _callbacks;
    // While the list is rebuilt its clearing is no choice of the player's.
    bool _refreshing = false;
    vx::Delegate<void(std::shared_ptr<Models::VexlingsEntity>)> _onListSelection;
    vx::Delegate<void()> _onFilterToggle;
};

} // namespace Vexlings::Game::Menu
