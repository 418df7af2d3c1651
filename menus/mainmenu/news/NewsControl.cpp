/*
 * Spreads one news item over whichever widgets are linked, and opens the item's link when its
 * button is clicked. SetupMappings wires the button, while PerformAdditionalMappings rewrites the
 * widgets from the bound item on each pass. A title given through SetTitle is held against those
 * passes for as long as the same item stays bound.
 */
#include "menus/mainmenu/news/NewsControl.h"

#include "assets/ResourceManager.h"
#include "assets/looks/NewsResources.h"
#include "menus/framework/DeepLink.h"
#include "menus/framework/LinkManager.h"
#include "menus/framework/widgets/UrlBasedImage.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/ScrollRect.h"

#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

// Empty text counts as blank too, since the search then finds nothing and returns npos.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

NewsControl::NewsControl() = default;
NewsControl::~NewsControl() = default;

// Answers false for every item, the one already held included, so this class never asks for a
// reassignment to be skipped.
bool NewsControl::SkipEntityReassignment(const std::shared_ptr<Models::News>&) const { return false; }

void NewsControl::SetupMappings() {
    ListItemControl<Models::News>::SetupMappings();
    if (!_callToActionButton.alive()) return;
    // The listener holds a reference it can test instead of a bare this, so a click arriving after
    // the control is gone does nothing.
    vx::ObjectRef<NewsControl> self(this);
    _callToActionButton->onClick().AddListener([self] {
        if (self.alive()) self->OpenCallToAction();
    });
}

// Bind the item before calling this with the hold on: the hold belongs to the item bound at that
// moment, and the next pass with another one drops it. Calling with the hold off writes the title
// and lets the next pass replace it.
void NewsControl::SetTitle(const std::string& title, bool preventOverrideForTheSameEntity) {
    if (_title.alive()) _title->SetText(title);
    _preventTitleOverride = preventOverrideForTheSameEntity;
    _titledEntity = preventOverrideForTheSameEntity ? RelatedEntity() : nullptr;
}

bool NewsControl::IsCallToActionAvailable(const Models::News& news) {
    if (!news.IsCallToActionSpecified()) return false;
    // A web address opens in the browser whatever the level; any other link must be a screen the
    // player may reach, and a link that names no screen is not offered rather than failing.
    if (Menu::LinkManager::ParseWebAddress(news.CallToActionLink)) return true;
    try {
        return Menu::DeepLink(news.CallToActionLink).IsAvailableAtCurrentLevel();
    } catch (...) {
        return false;
    }
}

void NewsControl::OpenCallToAction() {
    const auto& news = RelatedEntity();
    // Only the presence of a link is checked here; whether the player may follow it was decided
    // when the mapping pass showed or hid the button's zone.
    if (!news || IsBlank(news->CallToActionLink)) return;
    Menu::LinkManager::OpenLink(news->CallToActionLink);
}

void NewsControl::PerformAdditionalMappings() {
    ListItemControl<Models::News>::PerformAdditionalMappings();
    const auto& news = RelatedEntity();
    if (!news) return;
    // Items are compared by pointer, so a different object counts as another item even if it
    // describes the same news. The hold is released before the title is written below, which lets
    // the new item's own name appear in the same pass.
    if (_preventTitleOverride && news != _titledEntity) {
        _preventTitleOverride = false;
        _titledEntity.reset();
    }
    if (_title.alive() && !_preventTitleOverride) _title->SetText(news->Name().value_or(""));
    if (_content.alive()) _content->SetText(news->FormattedContent());
    if (AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) {
        const auto& resources = AssetsDatabase::ResourceManager::Singleton()->News();
        if (resources.alive()) {
            const auto color = resources->CategoryColors.find(news->Category);
            const auto name = resources->CategoryNames.find(news->Category);
            if (color != resources->CategoryColors.end()) {
                if (_categoryBorder.alive()) _categoryBorder->SetColor(color->second);
                if (_category.alive()) _category->SetColor(color->second);
            }
            // A category without a name writes an empty text, so a reused row does not go on
            // showing the previous item's category.
            if (_category.alive()) _category->SetText(name != resources->CategoryNames.end() ? name->second : std::string());
        }
    }
    if (_date.alive())
        _date->SetText((news->Unread() ? std::string(kUnreadMark) : std::string()) + GuiExtensions::ToUserFriendlyString(news->PublishingDateUtc));
    if (_newsImage.alive()) {
        const bool hasImage = !IsBlank(news->MainImageUrl);
        _newsImage->gameObjectPtr()->SetActive(hasImage);
        if (hasImage) _newsImage->LoadImage(news->MainImageUrl);
    }
    // The zone and its button are handled as a pair: unless both are linked, neither is touched.
    // The caption is written only when the zone is shown.
    if (_callToActionZone.alive() && _callToActionButton.alive()) {
        const bool available = IsCallToActionAvailable(*news);
        _callToActionZone->SetActive(available);
        if (available) _callToActionButton->SetText(news->CallToAction);
    }
    // Position 1 is the top, so an item is read from its beginning wherever the previous one had
    // been scrolled to.
    if (_scrollbar.alive()) _scrollbar->SetVerticalNormalizedPosition(1.0f);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsControl);
