/*
 * Drives a choice in two steps, a race and then one of its skins, from card lists that fill
 * asynchronously. Picking a race refills the skin list and takes the skin remembered for that
 * race; the chosen skin dresses the previews and goes back into the memory. List callbacks hold
 * object references and test them first, because the scene may have ended before a list is filled.
 * The race cards come from the cache, so they are built once the static data is ready, and the
 * highest health found then scales the health bar.
 */
#include "menus/selection/RaceSkinMenuBase.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "data/Cache.h"
#include "menus/bazaar/RaceControl.h"
#include "menus/bazaar/SkinControl.h"
#include "menus/bazaar/UnlockItemPanel.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/Async.h"
#include "ui/players/AnimalPreview.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/GuiExtensionsLists.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "utils/extensions/TextExtensions.h"
#include "utils/prefs/Prefs.h"

#include "base/math/Decimal.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>

namespace Vexlings::Game::Menu {

namespace {
namespace Navigation = Models::Extensions::ModelNavigationExtensions;
using Battlefield::GUI::GuiExtensions;
using Utils::ModelsExtensions::IsAvailableForUse;

// A missing name becomes an empty text, so callers can pass the optional name of a race or skin
// straight through.
std::string Spaced(const std::optional<std::string>& name) { return Utils::ExtensionMethods::AddSpacesToSentence(name.value_or(""), true); }

// Only the letters a to z change. Other bytes, such as those of accented letters in UTF-8, pass
// through untouched, and the text keeps its length.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The price compared in the skin order: the coins when the price has them, else the gems; a skin
// sold for neither counts as free.
vx::Decimal PriceKey(const Models::Skin& skin) {
    const auto price = skin.CurrentPrice();
    // A price holding neither coins nor gems is treated like no price at all. The key carries no
    // currency, so 500 coins rank above 300 gems.
    if (!price || (!price->Coins() && !price->Gems())) return vx::Decimal(0);
    return price->RawAmount();
}
} // namespace

void RaceSkinMenuBase::InitializeOnAwake() {
    // The images are gathered here so that ChangeSelectedSkin can grey them without searching the
    // hierarchy at each selection. Clearing first keeps a second call from listing an image twice.
    _animalPreviewImages.clear();
    for (const auto& preview : _animalPreviews)
        if (preview.alive() && preview->gameObjectPtr())
            for (auto& image : preview->gameObjectPtr()->GetComponentsInChildren<Engine::Image>(true)) _animalPreviewImages.push_back(image);
}

void RaceSkinMenuBase::StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>>) { RefreshRacesPanel(); }

void RaceSkinMenuBase::OnDestroy() {
    BaseMenuScene::OnDestroy();
    // The memory is a member of this object, so it is still whole after the base class has done
    // its part.
    SaveLastSelectedSkins();
}

void RaceSkinMenuBase::ReleaseReferences() {
    // The delegate comes off the skin panel before the base class releases its references, while
    // SkinsPanel can still be reached. It is kept as a member because removal needs the delegate
    // that was added.
    if (SkinsPanel.alive() && _skinSelectionChanged) SkinsPanel->SelectionChanged().Remove(_skinSelectionChanged);
    _skinSelectionChanged = {};
    BaseMenuScene::ReleaseReferences();
}

std::string RaceSkinMenuBase::RaceTemplate() const { return "ListTemplates/RaceSelectionButtonTemplate"; }
std::string RaceSkinMenuBase::SkinTemplate() const { return "ListTemplates/SkinSelectionButtonTemplate"; }

bool RaceSkinMenuBase::IsCurrentSkinLocked() const {
    // A skin counts as locked when its race is locked, even if the skin itself is usable. Having
    // no skin chosen counts as locked too.
    return IsCurrentRaceLocked() || !_selectedSkin || !IsAvailableForUse(_selectedSkin.get());
}

std::vector<std::shared_ptr<Models::Race>> RaceSkinMenuBase::SortRaces(std::vector<std::shared_ptr<Models::Race>> races) const {
    // With A and C locked and B and D usable, the order A, B, C, D becomes B, D, A, C.
    std::stable_sort(races.begin(), races.end(), [](const auto& a, const auto& b) {
        return IsAvailableForUse(a.get()) && !IsAvailableForUse(b.get());
    });
    return races;
}

std::vector<std::shared_ptr<Models::Skin>> RaceSkinMenuBase::SortSkins(std::vector<std::shared_ptr<Models::Skin>> skins) const {
    std::stable_sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) {
        // Take locked skins 41 (price 200) and 42 (price 500) and usable free skins 40 and 43: the
        // result is 42, 41, 43, 40. Price and id are compared only between skins that are both
        // usable or both locked.
        const bool usableA = IsAvailableForUse(a.get()), usableB = IsAvailableForUse(b.get());
        if (usableA != usableB) return !usableA;
        const vx::Decimal priceA = PriceKey(*a), priceB = PriceKey(*b);
        if (priceA != priceB) return priceA > priceB;
        return a->Id() > b->Id();
    });
    return skins;
}

void RaceSkinMenuBase::RefreshRacesPanel() {
    auto races = Models::Caching::Cache::Manager().GetAll<Models::Race>(false);
    // The highest modifier is worked out before the panel is checked and before the list is moved
    // into SortRaces. RefreshRace divides by it, so it must be known before a race is shown.
    _maxHealth = 0.0f;
    for (const auto& race : races) _maxHealth = std::max(_maxHealth, race->HitPointsModifier);
    if (!RacesPanel.alive()) return;
    vx::ObjectRef<RaceSkinMenuBase> self(this);
    GuiExtensions::RefreshListAsync<Models::Race, RaceControl>(
        RacesPanel.get(), SortRaces(std::move(races)),
        std::function<void()>([self] {
            if (self.alive()) self->ProceedAfterRaceIconsCreation();
        }),
        RaceControlCustomization(),
        [self](RaceControl* card) {
            if (self.alive()) self->ChangeSelectedRace(card);
        },
        RaceTemplate(), std::nullopt, false);
}

void RaceSkinMenuBase::ProceedAfterRaceIconsCreation() {
    // This runs after each rebuild of the race cards, for example after a purchase. The flag links
    // the skin panel once, since a second link would handle each skin selection twice.
    if (!_skinSelectionChangedLinked && SkinsPanel.alive()) {
        _skinSelectionChangedLinked = true;
        vx::ObjectRef<RaceSkinMenuBase> self(this);
        _skinSelectionChanged = vx::Delegate<void(Engine::RectTransform*)>([self](Engine::RectTransform* element) {
            if (self.alive()) self->ChangeSelectedSkin(element);
        });
        SkinsPanel->SelectionChanged() += _skinSelectionChanged;
    }
    // The cards have just been rebuilt, so the race chosen earlier is selected again on its new
    // card.
    if (_selectedRace && RacesPanel.alive()) RacesPanel->SetSelectedEntity(_selectedRace);
    for (const auto& preview : _animalPreviews)
        if (preview.alive() && preview->gameObjectPtr()) preview->gameObjectPtr()->SetActive(true);
}

void RaceSkinMenuBase::ChangeSelectedRace(RaceControl* selectedElement) {
    if (!selectedElement) return;
    SetSelectedRace(selectedElement->RelatedEntity());
}

void RaceSkinMenuBase::SetSelectedRace(std::shared_ptr<Models::Race> race) {
    // Clicking the card of the current race stops here, so the skin list is not refilled and the
    // player's skin is not replaced by the remembered one.
    if (!race || race == _selectedRace) return;
    _selectedRace = std::move(race);
    // RefreshRace reads _selectedRace, so the race is stored first. The skin follows through the
    // virtual SetSelectedSkin, which lets a derived menu record the automatic choice as well as a
    // clicked one.
    RefreshRace();
    SetSelectedSkin(GetLastSelectedSkin(*_selectedRace));
}

void RaceSkinMenuBase::RefreshRace() {
    // The callbacks below capture this copy, so they keep working with the race they were started
    // for even after another has been chosen.
    const auto race = _selectedRace;
    if (!race) return;
    // The placeholder goes and the details appear with the first race only; later races just
    // change their contents.
    if (!_firstRaceSelected) {
        _firstRaceSelected = true;
        if (_emptyPlaceholder.alive()) Engine::Destroy(_emptyPlaceholder);
        if (HealthBar.alive()) HealthBar->gameObject()->SetActive(true);
        if (_specialMovePanel.alive()) _specialMovePanel->SetActive(true);
    }
    if (SkinsPanel.alive()) {
        auto skins = Navigation::GetSkins(*race);
        // Skins that are not Available get no card, yet one of them may still be the remembered
        // skin and be shown in the previews.
        std::erase_if(skins, [](const auto& skin) { return !skin || skin->Availability() != Models::EntityAvailability::Available; });
        vx::ObjectRef<RaceSkinMenuBase> self(this);
        // No click action is passed for the skin cards. Their selection arrives through the
        // panel's SelectionChanged, linked in ProceedAfterRaceIconsCreation.
        GuiExtensions::RefreshListAsync<Models::Skin, SkinControl>(
            SkinsPanel.get(), SortSkins(std::move(skins)),
            std::function<void()>([self, race] {
                if (self.alive()) self->HighlightSkinButton(race);
            }),
            SkinControlCustomization(), std::function<void(SkinControl*)>(), SkinTemplate(), std::nullopt, false);
    }
    if (HealthBar.alive()) {
        // The bar is relative to the healthiest race: a modifier of 1.2 against a highest of 1.5
        // fills 0.8 of it. A highest of zero gives an empty bar instead of a division by zero.
        HealthBar->SetPercentage(_maxHealth > 0.0f ? race->HitPointsModifier / _maxHealth : 0.0f);
        HealthBar->SetText(Upper(Spaced(race->Name())));
    }
    if (SpecialMoveName.alive()) SpecialMoveName->SetText(GuiExtensions::GetFormattedSpecialMoveName(*race));
    if (SpecialMoveDescription.alive()) SpecialMoveDescription->SetText(race->SpecialMove ? race->SpecialMove->Description : "");
    // The icon's grandparent is looked up only while no container is set, and is then kept for
    // later races.
    if (!_specialMoveIconContainer.alive() && SpecialMoveIcon.alive() && SpecialMoveIcon->gameObjectPtr()) {
        auto parent = SpecialMoveIcon->gameObjectPtr()->parent();
        if (parent.alive()) _specialMoveIconContainer = parent->parent();
    }
    if (!_specialMoveIconContainer.alive()) return;
    vx::ObjectRef<RaceSkinMenuBase> self(this);
    // The container shrinks to 0.8 in 0.1 seconds, the picture changes at the smallest point, and
    // it grows back to full size in 0.25 seconds.
    Engine::Tweens::ScaleTo(*_specialMoveIconContainer, {0.8f, 0.8f, 0.8f}, 0.1f)
        ->SetEase(Engine::Ease::InOutCubic)
        .OnComplete([self, race] {
            // Scene and container are tested again because the tween ends later. The picture comes
            // from the race's default skin, so it does not depend on the skin chosen; if that skin
            // or its assets are missing, the old picture stays and the container still grows back.
            if (!self.alive() || !self->_specialMoveIconContainer.alive()) return;
            if (self->SpecialMoveIcon.alive())
                if (const auto skin = Navigation::GetDefaultSkin(*race))
                    if (const auto assets = AssetsDatabase::ResourceManager::Races().GetAssets(skin.get()))
                        assets->SetSpecialMoveIcon(self->SpecialMoveIcon);
            Engine::Tweens::ScaleTo(*self->_specialMoveIconContainer, {1.0f, 1.0f, 1.0f}, 0.25f)->SetEase(Engine::Ease::InOutCubic);
        });
}

void RaceSkinMenuBase::HighlightSkinButton(const std::shared_ptr<Models::Race>& relatedRace) {
    if (Utils::ExecutionFlow::IsChangingScene() || !SkinsPanel.alive() || !_selectedSkin || !relatedRace) return;
    // The skin cards may be finished after the player has moved on to another race. Comparing the
    // race of the chosen skin with the one the list was built for drops such a late call.
    const auto race = Navigation::GetRace(*_selectedSkin);
    if (!race || race->Id() != relatedRace->Id()) return;
    // The skin may have no card (a deprecated one remembered): it stays shown without one.
    if (SkinsPanel->GetButton(_selectedSkin, false)) SkinsPanel->SetSelectedEntity(_selectedSkin);
}

void RaceSkinMenuBase::SetSelectedSkin(std::shared_ptr<Models::Skin> skin) {
    if (!skin || skin == _selectedSkin) return;
    _selectedSkin = std::move(skin);
    const auto assets = AssetsDatabase::ResourceManager::Races().GetAssets(_selectedSkin.get());
    for (const auto& preview : _animalPreviews)
        if (preview.alive()) preview->SetSkin(assets);
    if (SkinNameText.alive()) SkinNameText->SetText(Spaced(_selectedSkin->Name()));
    // Clicked and automatic choices both pass here, so the memory follows whatever the previews
    // show.
    SetLastSelectedSkin(*_selectedSkin);
}

void RaceSkinMenuBase::ChangeSelectedSkin(Engine::RectTransform* selectedElement) {
    if (!selectedElement || !selectedElement->gameObjectPtr()) return;
    const auto card = selectedElement->gameObjectPtr()->GetComponent<SkinControl>();
    if (!card) return;
    // The skin is stored before the lock is asked for, because IsCurrentSkinLocked judges
    // _selectedSkin. Selecting the skin already in hand changes nothing above, but the lock icon
    // and the grey are still brought up to date.
    SetSelectedSkin(card->RelatedEntity());
    const bool locked = IsCurrentSkinLocked();
    if (_unlockIcon.alive()) _unlockIcon->SetActive(locked);
    const auto* resources = AssetsDatabase::ResourceManager::Singleton();
    const auto grey = resources ? resources->UiGrayscaleMaterial : vx::ObjectRef<Engine::UiMaterial>();
    // A usable skin gets an empty material, which takes the grey off again after a locked one.
    for (const auto& image : _animalPreviewImages)
        if (image.alive()) image->SetMaterial(locked ? grey : vx::ObjectRef<Engine::UiMaterial>());
}

const std::vector<std::int32_t>& RaceSkinMenuBase::LastSelectedSkins() {
    if (!_lastSelectedSkins) ReadLastSelectedSkins();
    return *_lastSelectedSkins;
}

void RaceSkinMenuBase::SetLastSelectedSkin(const Models::Skin& skin) {
    if (!_lastSelectedSkins) ReadLastSelectedSkins();
    auto& memory = *_lastSelectedSkins;
    const std::int32_t race = skin.Id() / 10;
    // With 12, 31 and 45 remembered, choosing skin 33 gives race 3, removes 31 and leaves 12, 45,
    // 33. Walking backwards means an erase shifts only entries that were already checked.
    for (std::size_t i = memory.size(); i-- > 0;)
        if (memory[i] / 10 == race) memory.erase(memory.begin() + static_cast<std::ptrdiff_t>(i));
    memory.push_back(skin.Id());
}

std::shared_ptr<Models::Skin> RaceSkinMenuBase::GetLastSelectedSkin(const Models::Race& selectedRace) {
    const auto& memory = LastSelectedSkins();
    // The search goes through the race's own skins, so a remembered id that no longer belongs to
    // one of them is passed over and the default skin is used.
    for (const auto& skin : Navigation::GetSkins(selectedRace))
        if (skin && std::find(memory.begin(), memory.end(), skin->Id()) != memory.end()) return skin;
    return Navigation::GetDefaultSkin(selectedRace);
}

std::string RaceSkinMenuBase::FormatSkinMemory(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The separator goes only between ids, so an empty memory is stored as an empty text.
        if (i > 0) text += '|';
        text += std::to_string(ids[i]);
    }
    return text;
}

std::vector<std::int32_t> RaceSkinMenuBase::ParseSkinMemory(const std::string& stored) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    // The last piece has no separator after it, so its end is the end of the text; the next start
    // then lies past the size and ends the loop. For example, "12||45x|7" gives 12 and 7: the
    // second piece is empty, and the third is not wholly a number.
    while (start <= stored.size()) {
        const std::size_t end = std::min(stored.find('|', start), stored.size());
        const std::string_view piece(stored.data() + start, end - start);
        if (!piece.empty()) {
            std::int32_t id = 0;
            const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
            // A piece that is not a whole number is a damaged preference: it is skipped, never fatal.
            if (error == std::errc() && last == piece.data() + piece.size()) ids.push_back(id);
        }
        start = end + 1;
    }
    return ids;
}

void RaceSkinMenuBase::ReadLastSelectedSkins() {
    auto parsed = ParseSkinMemory(Utils::Prefs::Get(Utils::PrefString::RaceSkinSelection_LastSelectedSkins, ""));
    // Even an empty preference leaves a list in place, so the preferences are not read again at
    // the next use.
    _lastSelectedSkins = std::move(parsed);
}

void RaceSkinMenuBase::SaveLastSelectedSkins() {
    // A memory that was never read is not written, since that would replace the stored one with
    // nothing.
    if (!_isLastSelectedSkinsSaveEnabled || !_lastSelectedSkins) return;
    Utils::Prefs::Set(Utils::PrefString::RaceSkinSelection_LastSelectedSkins, FormatSkinMemory(*_lastSelectedSkins));
}

void RaceSkinMenuBase::Unlock() {
    if (!RacesPanel.alive() || !SkinsPanel.alive() || !_selectedSkin) return;
    auto* skinCard = dynamic_cast<SkinControl*>(SkinsPanel->SelectedButton());
    vx::ObjectRef<SkinControl> notedSkinCard(skinCard);
    vx::ObjectRef<RaceSkinMenuBase> self(this);
    // A default skin leads to buying its race, and so does a skin already unlocked whose race is
    // still locked. In other cases, including a locked extra skin of a locked race, the skin
    // itself is offered.
    if (Navigation::IsDefaultSkin(*_selectedSkin) || (Utils::ModelsExtensions::IsUnlocked(_selectedSkin.get()) && IsCurrentRaceLocked())) {
        auto* raceCard = dynamic_cast<RaceControl*>(RacesPanel->SelectedButton());
        UnlockItemPanel::Show<Models::Race>(
            raceCard, {},
            [self, notedSkinCard](Battlefield::GUI::EntityMappedControl<Models::Race>*) {
                if (!self.alive()) return;
                // The purchase changes which races are usable and so their order, hence the whole
                // list is rebuilt. The skin card noted before the dialog opened is refreshed by
                // itself.
                self->RefreshRacesPanel();
                if (notedSkinCard.alive()) notedSkinCard->ForceRefresh(true);
                // The rebuild is asynchronous, so the effect waits 1.5 seconds and looks up the
                // selected card only then; a card captured earlier could have been replaced.
                // Unscaled time keeps the wait independent of the game's speed.
                Utils::Coroutines::Async::Call(1.5f, Utils::Coroutines::Async::Action([self] {
                                                   if (!self.alive() || !self->RacesPanel.alive()) return;
                                                   if (auto* card = dynamic_cast<RaceControl*>(self->RacesPanel->SelectedButton()))
                                                       GuiExtensions::ShowUnlockEffect(card);
                                               }),
                                               Utils::Coroutines::Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
            },
            NavigationArrowsMode::ShowAll, false);
        return;
    }
    UnlockItemPanel::Show<Models::Skin>(
        skinCard, {},
        [self](Battlefield::GUI::EntityMappedControl<Models::Skin>* bought) {
            if (!self.alive() || !self->RacesPanel.alive() || !bought || !bought->RelatedEntity()) return;
            // Buying a skin leaves the order of the races alone, so only the card of its race is
            // refreshed, if there is one.
            const auto race = Navigation::GetRace(*bought->RelatedEntity());
            if (!race) return;
            if (auto* card = dynamic_cast<RaceControl*>(self->RacesPanel->GetButton(race, false))) card->ForceRefresh(false);
        },
        NavigationArrowsMode::None, false);
}

void RaceSkinMenuBase::ShowRaceDetails() {
    if (_selectedRace) UnlockItemPanel::ShowEntity<Models::Race>(_selectedRace, {}, {}, false);
}

} // namespace Vexlings::Game::Menu
