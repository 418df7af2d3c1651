/*
 * Ties one category button to a stored set of category bits shared by the buttons of this type.
 * SetCategory dresses the button and takes its pressed state from that set; a later press or
 * release goes through the base class to ApplyFilter, which writes the set back with this
 * category's bits changed.
 */
#include "menus/mainmenu/news/NewsFilterCategory.h"

#include "assets/ResourceManager.h"
#include "assets/looks/NewsResources.h"
#include "utils/prefs/Prefs.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Menu {

using Models::NewsCategory;

NewsFilterCategory::NewsFilterCategory() = default;
NewsFilterCategory::~NewsFilterCategory() = default;

NewsCategory NewsFilterCategory::CurrentlyAppliedFilters() {
    return Utils::Prefs::Get(Utils::PrefEnum::News_SelectedFilters, NewsCategory::None, true);
}

void NewsFilterCategory::SetCurrentlyAppliedFilters(NewsCategory filters) {
    Utils::Prefs::Set(Utils::PrefEnum::News_SelectedFilters, filters);
}

void NewsFilterCategory::SetCategory(NewsCategory value) {
    // Setting the category already held leaves the label, tint and pressed state as they are, and
    // that includes None on a button that still has its default.
    if (value == _category) return;
    _category = value;
    if (AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) {
        const auto& resources = AssetsDatabase::ResourceManager::Singleton()->News();
        if (resources.alive()) {
            if (const auto name = resources->CategoryNames.find(value); name != resources->CategoryNames.end() && _label.alive())
                _label->SetText(name->second);
            if (const auto color = resources->CategoryColors.find(value); color != resources->CategoryColors.end()) {
                if (_label.alive()) _label->SetColor(color->second);
                if (_background.alive()) {
                    // The colour is the category's; the alpha stays the pressed state's.
                    Engine::Color tint = color->second;
                    tint.a = _background->color().a;
                    _background->SetColor(tint);
                }
            }
        }
    }
    // Pressed exactly while the category is filtered on (pressing it then adds nothing new).
    SetIsPressed((vx::ToUnderlying(CurrentlyAppliedFilters()) & vx::ToUnderlying(value)) != 0);
}

void NewsFilterCategory::ApplyFilter() {
    // Read afresh on each change, because other category buttons write the same stored value and a
    // kept copy would undo their changes.
    const NewsCategory filters = CurrentlyAppliedFilters();
    // Only this category's bits change. If the stored bits were 5 and the category's bit 2,
    // pressing gives 5 | 2 = 7, and releasing gives 7 & ~2 = 5 again.
    const auto bits = IsPressed() ? vx::ToUnderlying(filters) | vx::ToUnderlying(_category)
                                  : vx::ToUnderlying(filters) & ~vx::ToUnderlying(_category);
    SetCurrentlyAppliedFilters(static_cast<NewsCategory>(bits));
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::NewsFilterCategory);
