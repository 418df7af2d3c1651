/*
 * Builds and fills the card that shows one mission: its picture, description, progress bar and, on
 * tall cards, the crate it rewards. Create lays out the parts and stores references to them; the
 * mapping step then fills them from the related mission, and ShowProgress later moves the bar to a
 * new amount. The bar asks the card for its text through a callback, so the wording follows the
 * ratio the bar passes in. Parts may be absent or destroyed, which is why the methods test a
 * reference before using it.
 */
#include "ui/missions/MissionControl.h"

#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "assets/looks/MissionIconRenderer.h"
#include "assets/looks/MissionsResources.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/staticdata/DamageType.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/audio/ProgressSoundType.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;
using Engine::Color32;
using TemplateParts::Picture;
using TemplateParts::Placed;

// Null while there is no resource manager or it holds no mission resources; callers fall back to
// white or to no sound.
const Menu::MissionsResources* Resources() {
    const auto* manager = AssetsDatabase::ResourceManager::Singleton();
    return manager != nullptr ? manager->MissionsResources.get() : nullptr;
}

vx::ObjectRef<Engine::RichText> Label(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                      Engine::Vector2 position, float fontSize, Engine::TextAnchor alignment) {
    return TemplateParts::Label(name, parent, size, position, fontSize, {}, Engine::Color(0.25f, 0.18f, 0.12f, 1.0f), alignment);
}

} // namespace

MissionControl::MissionControl() { SetGameObjectNameAsEntityName = false; }
MissionControl::~MissionControl() = default;

vx::ObjectRef<MissionControl> MissionControl::Create(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                                     Engine::Vector2 position) {
    auto rect = Placed(name, parent, size, position);
    Engine::SceneObject* object = rect->gameObjectPtr();
    auto plate = rect->gameObject()->AddComponent<Engine::Image>();
    plate->SetSprite(Art::RoundedPanel(Color32(250, 243, 226, 255), Color32(120, 84, 50, 255), 16));
    plate->SetType(Engine::Image::Type::Sliced);
    auto card = object->AddComponent<MissionControl>();
    const float w = size.x, h = size.y;
    // A wide, low card is a row: the picture on the left, the words and the bar beside it, no crate.
    const bool row = w > 2.2f * h;
    // In a 300 by 100 row the picture is 88 wide and centred at x -100, so it ends at -56. The
    // text is then 188 wide and centred at 47, running from -47 to 141, which leaves a gap of 9 on
    // either side of it. A 200 by 300 card takes the smaller of 126 and 100 for its picture.
    const float iconSize = row ? h - 12.0f : std::min(h * 0.42f, w * 0.5f);
    const Engine::Vector2 iconAt = row ? Engine::Vector2{-w * 0.5f + 6.0f + iconSize * 0.5f, 0.0f}
                                       : Engine::Vector2{0.0f, h * 0.5f - iconSize * 0.5f - 12.0f};
    card->_icon = Picture("Icon", object, {iconSize, iconSize}, iconAt);
    const float textWidth = row ? w - iconSize - 24.0f : w - 24.0f;
    const float textX = row ? (iconSize + 6.0f) * 0.5f : 0.0f;
    card->_description = Label("Description", object, {textWidth, row ? h * 0.55f : h * 0.22f},
                               {textX, row ? h * 0.2f : -h * 0.02f}, row ? 12.0f : 22.0f, Engine::TextAnchor::MiddleCenter);

    // The bar: a track, a masked fill and its text.
    const Engine::Vector2 barSize{row ? textWidth : w - 40.0f, row ? 18.0f : 30.0f};
    auto track = Picture("Progress", object, barSize, {textX, row ? -h * 0.25f : -h * 0.22f});
    track->SetSprite(Art::Solid(Color32(60, 50, 40, 230)));
    // Progress is shown by the fill amount of this mask, which clips a fill picture that keeps its
    // full width. The mask's own white graphic is hidden, and the fill is white so that the
    // mission's colour can tint it.
    auto mask = Picture("Mask", track->gameObjectPtr(), barSize, {});
    mask->SetSprite(Art::Solid(Color32(255, 255, 255, 255)));
    mask->SetType(Engine::Image::Type::Filled);
    mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    mask->SetFillAmount(0.0f);
    mask->gameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto fill = Picture("Fill", mask->gameObjectPtr(), barSize, {});
    fill->SetSprite(Art::Solid(Color32(255, 255, 255, 255)));
    // A child of the track and not of the mask, so the words stay whole while the bar is partly
    // filled.
    auto barText = Label("Text", track->gameObjectPtr(), barSize, {}, row ? 13.0f : 20.0f, Engine::TextAnchor::MiddleCenter);
    barText->SetColor(Engine::Color::white());
    auto bar = ColoredBar::AddTo(*track->gameObjectPtr());
    bar->_progressMask = mask;
    bar->_filledBar = fill;
    bar->_emptyBar = track;
    bar->_innerText = barText;
    bar->_progressFormat = "";
    card->_progress = bar;
    // A row card ends here with no crate picture or chest text, so those two references stay empty
    // and later code has to test them.
    if (row) return card;

    card->_crateImage = Picture("CrateImage", object, {44.0f, 44.0f}, {-w * 0.5f + 36.0f, -h * 0.5f + 30.0f});
    card->_chest = Label("Chest", object, {w - 80.0f, 36.0f}, {20.0f, -h * 0.5f + 30.0f}, 20.0f, Engine::TextAnchor::MiddleLeft);
    return card;
}

Engine::Color MissionControl::TypeColor() const {
    const auto* resources = Resources();
    if (resources == nullptr) return Engine::Color::white();
    const auto& mission = RelatedEntity();
    // Without a mission the weekly colour is used, as for any mission that is not daily.
    return mission && mission->IsDaily() ? resources->DailyColor : resources->WeeklyColor;
}

// Called by the bar with the ratio it shows. At 1 or above it also changes the bar's text colour
// to a lighter shade of the mission's colour, so it does more than return a string.
std::string MissionControl::ProgressLabel(float ratio) const {
    const auto& mission = RelatedEntity();
    if (!mission) return {};
    if (ratio >= 1.0f) {
        if (_progress.alive()) {
            const Engine::Color c = TypeColor();
            _progress->SetTextColor(Engine::Color(c.r + 0.35f, c.g + 0.35f, c.b + 0.35f, c.a));
        }
        return _progress.alive() && _progress->IsAnimating() ? "Done!" : "Done";
    }
    // Rounded down, so 99.9 percent reads as 99 and the full figure is left to "Done". The
    // percentage form needs both the compress setting and an amount above 99; otherwise 0.25 of 50
    // counts as 12 reached.
    if (_compressProgressText && mission->UnlockAmount > 99.0f) return vx::Format("{0}%", static_cast<int>(std::floor(ratio * 100.0f)));
    const float reached = std::floor(mission->UnlockAmount * ratio);
    return GuiExtensions::FormatWithK(reached, 10000) + " / " + GuiExtensions::FormatWithK(mission->UnlockAmount, 10000);
}

std::string MissionControl::StyledDescription(const Models::Mission& mission) {
    std::string text = mission.Description;
    Models::MissionConditionAssignment element;
    if (!mission.TryGetCondition(Models::MissionCondition::Element, element) || !element.Parameter()) return text;
    // A parameter that names no damage type leaves the words as they are.
    if (*element.Parameter() < 0 || *element.Parameter() > static_cast<std::int32_t>(Models::DamageType::Heal)) return text;
    const std::string type = ToString(static_cast<Models::DamageType>(*element.Parameter()));
    std::string lower = type;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string words = lower + " damage";
    const std::string styled = vx::Format("<style={0}>{1}</style>", type, words);
    // The search goes on after the inserted text, because that text contains the searched words
    // and would otherwise be found again without end. For "heal damage", 11 characters, the styled
    // form has 31, so the search resumes 31 characters past the match. Only lower-case wording in
    // the description matches.
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + styled.size()))
        text.replace(at, words.size(), styled);
    return text;
}

void MissionControl::PerformAdditionalMappings() {
    const auto& mission = RelatedEntity();
    if (!mission) return;
    if (_icon.alive()) {
        const auto* manager = AssetsDatabase::ResourceManager::Singleton();
        // The card does without its picture: a mission the renderer cannot compose is only logged.
        try {
            if (manager != nullptr && manager->MissionIconRenderer.alive()) manager->MissionIconRenderer->AssignMissionSprite(mission, _icon);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    if (_progress.alive()) {
        const Engine::Color color = TypeColor();
        _progress->SetBarColor(color);
        // The callback holds a checked reference and not a bare pointer, since the bar may ask for
        // its text after the card is gone; it then gets an empty string.
        const vx::ObjectRef<MissionControl> self(this);
        _progress->SetProgressStringFormatter([self](float ratio) { return self.alive() ? self->ProgressLabel(ratio) : std::string(); });
        const float unlock = mission->UnlockAmount;
        // A mission with nothing to reach counts as full, which also avoids dividing by zero.
        _progress->SetPercentage(unlock > 0.0f ? mission->CurrentAmount() / unlock : 1.0f, 0.0f, Utils::ProgressSoundType::None);
        // A few steps read better as marks than as a count; the count shows once done.
        if (unlock < 10.0f && unlock >= 1.0f) {
            Engine::Color marks = Utils::ExtensionMethods::AddBrightness(color, -0.1f);
            marks.a = 0.7f;
            _progress->ShowSteps(static_cast<int>(unlock), marks, !mission->IsCompleted());
        } else {
            _progress->HideSteps();
        }
    }
    if (_description.alive()) _description->SetText(StyledDescription(*mission));
    Models::CrateType crate = Models::CrateType::Wood;
    bool hasCrate = true;
    try {
        crate = mission->CrateRewarded();
    } catch (...) {
        // A difficulty below any crate's: the card shows no crate.
        hasCrate = false;
    }
    if (_chest.alive())
        _chest->SetText(hasCrate ? vx::Format("<size=44><voffset=-2><sprite name=\"CrateLv{0}\"></voffset></size> {1}",
                                              static_cast<int>(crate) + 1, Models::Extensions::ExtensionMethods::GetName(crate))
                                 : std::string());
    if (_crateImage.alive()) {
        const auto* manager = AssetsDatabase::ResourceManager::Singleton();
        if (manager != nullptr && hasCrate) {
            const auto found = manager->CratesImages.find(crate);
            if (found != manager->CratesImages.end()) _crateImage->SetSprite(found->second);
        }
        // Set on every mapping and not only when hiding, so a card that is mapped again to a
        // mission with a crate shows the picture once more.
        _crateImage->gameObject()->SetActive(hasCrate);
    }
}

// Moves the bar to the updated amount over the given time, starting from the initial amount when
// there is one. The mission itself is not changed. Nothing happens without a mission, without a
// bar, or when the amount to reach is not positive.
void MissionControl::ShowProgress(float updatedAmount, float updateTime, std::optional<float> initialAmount) {
    const auto& mission = RelatedEntity();
    if (!mission || !_progress.alive()) return;
    const float unlock = mission->UnlockAmount;
    if (unlock <= 0.0f) return;
    if (initialAmount) _progress->SetPercentage(*initialAmount / unlock, 0.0f, Utils::ProgressSoundType::None);
    const float from = initialAmount.value_or(mission->CurrentAmount());
    // The bar never runs backwards or past full. With 10 to reach and a start of 4, an update to 2
    // stays at 4 and one to 15 stops at 10. Taking the smaller of start and goal as the lower
    // bound keeps the bounds in order, which std::clamp requires, when the start already exceeds
    // the goal.
    const float target = std::clamp(updatedAmount, std::min(from, unlock), unlock);
    const vx::ObjectRef<MissionControl> self(this);
    // Worked out now and captured by value, so the callback does not need the mission. The
    // difficulty test comes first because CrateRewarded throws for a difficulty below any crate's;
    // such missions use the wood crate's sound.
    const Models::CrateType crate = mission->Difficulty >= 5 ? mission->CrateRewarded() : Models::CrateType::Wood;
    _progress->SetPercentage(target / unlock, updateTime, Utils::ProgressSoundType::Experience, std::nullopt, [self, crate](bool animated) {
        // The sound is for a bar that has just run to its end: a change without animation, or one
        // that stops short of full, stays silent. The card and its bar are tested again because
        // either may have gone during the animation.
        if (!animated || !self.alive() || !self->_progress.alive() || self->_progress->Percentage() < 1.0f) return;
        if (const auto* resources = Resources()) {
            const auto sound = resources->CompletionSounds.find(crate);
            if (sound != resources->CompletionSounds.end()) Utils::AudioPlayer::Play(sound->second, std::nullopt, 1.0f, 10, 1.0f);
        }
    });
}

// Covers the five references that Create fills, after the base class has released its own. A new
// reference field on the card needs its own line here.
void MissionControl::ReleaseReferences() {
    EntityMappedControl<Models::Mission>::ReleaseReferences();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_icon);
    drop.Remap(_progress);
    drop.Remap(_description);
    drop.Remap(_chest);
    drop.Remap(_crateImage);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::MissionControl);
