// The text family of GuiExtensions: styled amounts, prices and captions, relative dates, reading and
// writing the text of any control, and the helpers screens use around purchases and statistics.

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "backend/AuthenticationManager.h"
#include "designer/ManipulableGroup.h"
#include "menus/bazaar/GemPurchasePanel.h"
#include "menus/bazaar/UnlockItemPanel.h"
#include "models/economy/Currency.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/DamageDistribution.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"
#include "base/text/Format.h"
#include "base/time/DateHumanizer.h"
#include "base/time/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace Vexlings::Game::Battlefield::GUI {
namespace {

// Builds the marked-up strings for amounts, prices and dates, and reads or writes the text of a
// control whichever text component it uses. SetText and GetText share one lookup, which prefers
// rich text over plain text. The price helpers build on each other: the Currency overload skips
// empty or zero amounts and joins the single-currency pieces. The purchase helpers choose which
// panel to open and adapt the caller's callbacks to it, while the last two gather figures for
// designer elements and damage bars.
bool HasAmount(const std::optional<vx::Decimal>& amount) { return amount.has_value() && *amount != vx::Decimal::Zero; }

// The text component SetText and GetText work on: the component itself when it is a rich text, else
// the rich text at `index` below its object (inactive ones included), else the plain text found the
// same way. One of the two results is set, or neither.
struct TextTarget {
    Engine::RichText* rich = nullptr;
    Engine::Text* plain = nullptr;
};

// A component that is itself a T wins at once, whatever the index, even a negative one. Otherwise
// a negative index gives null before the cast to size_t, which would turn it into a huge number.
// The const_cast lets callers holding a const component still write its text.
template <class T>
T* AtIndex(const Engine::Component& component, int index) {
    if (auto* self = dynamic_cast<T*>(const_cast<Engine::Component*>(&component))) return self;
    const Engine::SceneObject* object = component.gameObjectPtr();
    if (object == nullptr || index < 0) return nullptr;
    auto found = object->GetComponentsInChildren<T>(true);
    return static_cast<std::size_t>(index) < found.size() ? found[static_cast<std::size_t>(index)].get() : nullptr;
}

// The rich search runs to its end before the plain one, so a plain Text with a rich text at that
// index below it yields the child, not itself. The index counts within one type: with one rich and
// two plain texts, index 1 finds no rich text and picks the second plain one.
TextTarget FindTarget(const Engine::Component& component, int index) {
    if (auto* rich = AtIndex<Engine::RichText>(component, index)) return {rich, nullptr};
    return {nullptr, AtIndex<Engine::Text>(component, index)};
}

} // namespace

// The amount gets thousands separators, so 12500 is shown as 12,500, and zero still prints as 0.
std::string GuiExtensions::ApplyTextStyle(int amount, TextStyle style) {
    return vx::Format("<style={0}>{1:#,##0}</style>", ToString(style), amount);
}

// The text goes in as it is, without escaping, so tags inside it remain markup.
std::string GuiExtensions::ApplyTextStyle(const std::string& text, TextStyle style) {
    return "<style=" + ToString(style) + ">" + text + "</style>";
}

// The currency's name doubles as the style name. The format has no decimals, so a fractional
// amount is shown as a whole number.
std::string GuiExtensions::GetPriceDescription(const vx::Decimal& amount, CurrencyButtonType type) {
    return vx::Format("<style=\"{0}\">{1:#,##0}</style>", ToString(type), amount);
}

// Keys are printed without thousands separators, unlike the other prices: 1200 stays 1200.
std::string GuiExtensions::GetPriceDescription(int keys) { return vx::Format("<style=\"Keys\">{0}</style>", keys); }

// Without a type both currencies are listed, coins first; with one, only that currency. A price of
// 1200 coins and 30 gems gives "1,200" and "30" in their styles with a space between. The result
// is empty when nothing matches, so a free price shows no text.
std::string GuiExtensions::GetPriceDescription(const Models::Currency& price, std::optional<CurrencyButtonType> type) {
    std::string text;
    if (HasAmount(price.Coins()) && (!type || *type == CurrencyButtonType::Coins))
        text += GetPriceDescription(*price.Coins(), CurrencyButtonType::Coins) + " ";
    // Gems add no space of their own. When they are left out, the space after the coins is still
    // at the end, and the trim below removes it.
    if (HasAmount(price.Gems()) && (!type || *type == CurrencyButtonType::Gems))
        text += GetPriceDescription(*price.Gems(), CurrencyButtonType::Gems);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The threshold decides only when to shorten; the divisor is 1000 regardless. With a threshold of
// 10000, 9999 prints as 9,999 and 12500 as 12.5 followed by a k. A threshold of 500 would turn 600
// into 0.6. Negative amounts stay below a positive threshold and are printed in full.
std::string GuiExtensions::FormatWithK(float amount, int threshold) {
    if (amount < static_cast<float>(threshold)) return vx::Format("{0:#,##0}", amount);
    return vx::Format("{0:0.0}<alpha=#66><space=0.1em>k</color>", amount / 1000.0f);
}

// A race without a special move gives an empty pair of quotes rather than an error.
std::string GuiExtensions::GetFormattedSpecialMoveName(const Models::Race& race) {
    const std::string name = race.SpecialMove ? race.SpecialMove->Name : std::string();
    return "<style=\"Anger_L\">Special ability:</style> \"" + name + "\"";
}

// SpecifyKind relabels the time as UTC without shifting it, so the caller must pass a UTC value; a
// local time would read wrong by the zone's offset. The casing works byte by byte, and the
// unsigned char casts keep negative char values out of toupper and tolower, where they are
// undefined.
std::string GuiExtensions::ToUserFriendlyString(const vx::DateTime& dateTime) {
    std::string text = vx::DateHumanizer::Humanize(vx::DateTime::SpecifyKind(dateTime, vx::DateTimeKind::Utc),
                                                    vx::DateTime::UtcNow());
    // Sentence case: the first letter upper case, the rest lower case.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(text[i]))
                                           : std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

// A control with no text component at that index is left alone silently, while GetText throws in
// the same case.
void GuiExtensions::SetText(const Engine::Component* component, const std::string& text, int textElementIndex) {
    if (component == nullptr) throw vx::ArgumentNullException("component");
    const TextTarget target = FindTarget(*component, textElementIndex);
    if (target.rich) target.rich->SetText(text);
    else if (target.plain) target.plain->SetText(text);
}

// Returning an empty string for a missing text would look like an empty label, so the failure
// carries the object's name and the index instead.
std::string GuiExtensions::GetText(const Engine::Component* component, int textElementIndex) {
    if (component == nullptr) throw vx::ArgumentNullException("component");
    const TextTarget target = FindTarget(*component, textElementIndex);
    if (target.rich) return target.rich->text();
    if (target.plain) return target.plain->text();
    const Engine::SceneObject* object = component->gameObjectPtr();
    throw Engine::MissingComponentException(
        vx::Format("Cannot find any child Text component into this one ({0}, element at {1} index)",
                   object ? object->name() : std::string(), textElementIndex));
}

// True means the gem panel has been opened and the caller must not go on with its purchase; false
// means it may proceed. Only gems are checked here, so a shortage of coins has to be caught
// elsewhere. The action description completes "enough Gems to ...", so pass a verb phrase such as
// "unlock this skin".
bool GuiExtensions::NeedsToShowGemPurchasePanelInstead(const Models::Currency& amountToPay,
                                                       std::shared_ptr<ISuccessFailureHandler<>> caller,
                                                       const std::string& actionDescription,
                                                       std::function<void()> successAction) {
    if (!HasAmount(amountToPay.Gems())) return false;
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // An exact balance is enough: a price of 50 passes with 50 gems. A missing player, balance or
    // gem amount counts as too little and leads to the panel.
    if (player && player->Balance && player->Balance->Gems() && *amountToPay.Gems() <= *player->Balance->Gems())
        return false;
    auto handler = Utils::CallbacksExtensions::WrapNew<bool>(caller);
    if (successAction) handler->AddSuccessHandler(std::move(successAction), false);
    Menu::GemPurchasePanel::Show(handler, vx::Format("Looks like you don't have enough Gems to {0}... but fear not: you "
                                                     "can purchase them now!",
                                                     actionDescription));
    return true;
}

// An id of 20 opens the panel for the skin's race, while 21 opens it for the skin itself. The
// caller's onUnlocked takes no argument, so each branch wraps it to drop the unlocked entity it
// receives.
void GuiExtensions::ShowUnlockItemPanel(const std::shared_ptr<Models::Skin>& skin, std::function<void()> onClosed,
                                        std::function<void()> onUnlocked, bool bringOverRecapMenu) {
    if (!skin) throw vx::ArgumentNullException("skin");
    // A race's default skin (id a multiple of 10) is bought with its race.
    if (skin->Id() % 10 == 0) {
        std::function<void(std::shared_ptr<Models::Race>)> raceUnlocked;
        // Wrapped only when set: a lambda around an empty function would look callable to the
        // panel and throw when called. The skin branch does the same.
        if (onUnlocked) raceUnlocked = [onUnlocked](std::shared_ptr<Models::Race>) { onUnlocked(); };
        Menu::UnlockItemPanel::ShowEntity<Models::Race>(Models::Extensions::ModelNavigationExtensions::GetRace(*skin), std::move(onClosed), std::move(raceUnlocked),
                                                        bringOverRecapMenu);
        return;
    }
    std::function<void(std::shared_ptr<Models::Skin>)> skinUnlocked;
    if (onUnlocked) skinUnlocked = [onUnlocked](std::shared_ptr<Models::Skin>) { onUnlocked(); };
    Menu::UnlockItemPanel::ShowEntity<Models::Skin>(skin, std::move(onClosed), std::move(skinUnlocked), bringOverRecapMenu);
}

// A group adds its AllChildCount and nothing for itself, so two single elements and a group
// reporting 3 give 5. References whose element is gone are skipped before get is used.
int GuiExtensions::GetCountIncludingNested(std::span<const vx::ObjectRef<Designer::ManipulableElement>> elements) {
    int count = 0;
    for (const auto& element : elements) {
        if (!element.alive()) continue;
        if (const auto* group = dynamic_cast<const Designer::ManipulableGroup*>(element.get())) count += group->AllChildCount();
        else ++count;
    }
    return count;
}

// The bars start from the existing map if one is given, else from an empty one, so several damage
// distributions can be fed through in turn. The map is taken by value and moved, which leaves an
// lvalue argument of the caller untouched. Healing goes under the Health bar.
std::map<ProgressBarMeaning, float> GuiExtensions::ToProgressBarValues(
    const Models::DamageDistribution& damage, std::optional<std::map<ProgressBarMeaning, float>> existingValues) {
    std::map<ProgressBarMeaning, float> values = existingValues ? std::move(*existingValues) : std::map<ProgressBarMeaning, float>{};
    AddValueToElement(values, ProgressBarMeaning::Impact, damage.Impact, false);
    AddValueToElement(values, ProgressBarMeaning::Fire, damage.Fire, false);
    AddValueToElement(values, ProgressBarMeaning::Electric, damage.Electric, false);
    AddValueToElement(values, ProgressBarMeaning::Explosion, damage.Explosion, false);
    AddValueToElement(values, ProgressBarMeaning::Health, damage.Heal, false);
    return values;
}

} // namespace Vexlings::Game::Battlefield::GUI
