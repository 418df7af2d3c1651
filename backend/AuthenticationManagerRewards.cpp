// What the logged-in player gains between two loads of the player's information: each reward the
// server grants is applied to the local copy, so the screens show the new balance, unlocks and
// experience without asking the server again.

#include "backend/AuthenticationManager.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "models/economy/CrateType.h"
#include "models/economy/Crates.h"
#include "models/economy/Currency.h"
#include "models/economy/Reward.h"
#include "models/economy/GenericPurchase.h"
#include "models/economy/Purchase.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/Fortress.h"
#include "models/missions/Mission.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/events/SafeInvoke.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/settings/CurrencySpentDetails.h"
#include "utils/settings/ItemTransactionDetails.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <cstdlib>

namespace Vexlings::Game::ApiProxy {

namespace {

using Models::RewardType;
using Utils::AnalyticsExtensions;
using Event = Utils::VexlingsAnalyticsEvent;

// The amount is signed: 100 coins with an amount of -30 leave 70. Any type but Coins is counted as
// gems, so callers must pass one of the two. A missing balance, or a missing currency in it, stays
// missing and does not start from zero.
void AddAmount(std::optional<Models::Currency>& balance, RewardType type, std::int32_t amount) {
    if (!balance) return;
    if (type == RewardType::Coins) {
        if (const auto coins = balance->Coins()) balance->SetCoins(*coins + vx::Decimal(amount));
    } else if (const auto gems = balance->Gems()) {
        balance->SetGems(*gems + vx::Decimal(amount));
    }
}

} // namespace

// The switch changes the player and describes the change in itemId and quantity, which the code
// after it turns into analytics; a type that sets no itemId is not reported. Nothing here
// remembers which rewards were applied, so consuming the same coins twice adds them twice. The
// reward object is written to as well. Without a logged-in player the reward is only logged.
void AuthenticationManager::ConsumeReward(Models::Reward* reward) {
    if (reward == nullptr) throw vx::ArgumentNullException("reward");
    Engine::Debug::Log(vx::Format("AuthenticationManager is consuming a new Reward: {0}", reward->ToString()));
    const auto player = LoggedInPlayer();
    if (!player) return;
    // Its meaning depends on the type: an amount for experience, coins, gems and keys, a crate
    // type for crates, an id for most unlocks and a count for purchase slots.
    const std::int32_t content = reward->Content;
    std::optional<std::string> itemId;
    std::int32_t quantity = 1;
    // Content 12 with the prefix "BB_" adds 12 to the list and reports "BB_12"; quantity stays 1,
    // because the content is an id here.
    const auto unlock = [&](std::vector<std::int32_t>& ids, const char* prefix) {
        ids.push_back(content);
        itemId = vx::Format("{0}{1}", prefix, content);
    };
    switch (reward->Type) {
    case RewardType::Experience: {
        // Read before the points are added, as the comparison below needs the old level. A gain
        // that crosses several levels logs one LevelUp, with the final level.
        const std::int16_t levelBefore = player->Level();
        reward->AdditionalInfo = player->ExperiencePoints;
        player->ExperiencePoints += content;
        if (player->Level() > levelBefore) AnalyticsExtensions::Log(Event::LevelUp, static_cast<int>(player->Level()));
        itemId = "Experience";
        quantity = content;
        break;
    }
    case RewardType::Coins:
    case RewardType::Gems:
        AddAmount(player->Balance, reward->Type, content);
        itemId = reward->Type == RewardType::Coins ? "Coins" : "Gems";
        quantity = content;
        break;
    case RewardType::Keys:
        player->Keys += content;
        itemId = "Keys";
        quantity = content;
        break;
    case RewardType::Crate: {
        const auto type = static_cast<Models::CrateType>(content);
        // The first crate creates the container, since an empty optional must not be dereferenced.
        // Each reward adds one crate of the kind named by the content.
        if (!player->AvailableCrates) player->AvailableCrates.emplace();
        (*player->AvailableCrates)[type] += 1;
        if (reward->Cause == Models::RewardCause::WeeklyMissionCompleted) AnalyticsExtensions::Log(Event::WeeklyMissionCompleted);
        if (reward->Cause == Models::RewardCause::DailyMissionCompleted) AnalyticsExtensions::Log(Event::DailyMissionCompleted);
        itemId = Models::ToString(type);
        break;
    }
    case RewardType::UnlockedBlock: unlock(player->UnlockedBlocksIds, "BB_"); break;
    case RewardType::UnlockedJoint: unlock(player->UnlockedJointsIds, "J_"); break;
    case RewardType::UnlockedWeapon: unlock(player->UnlockedWeaponsIds, "W_"); break;
    case RewardType::UnlockedRace: unlock(player->UnlockedRacesIds, "R_"); break;
    case RewardType::UnlockedSkin: unlock(player->UnlockedSkinsIds, "S_"); break;
    case RewardType::UnlockedFortress:
        unlock(player->UnlockedFortressesIds, "F_");
        // Told after the id has joined the list, so a listener that reads the player finds the
        // fortress there.
        Utils::SessionHooks::NotifyFortressUnlocked(content);
        break;
    case RewardType::UnlockedFortressDesignSlot:
        player->TotalFortressDesignSlotsOwned += 1;
        itemId = "FortressDesignSlot";
        break;
    case RewardType::UnlockedColorSet: unlock(player->UnlockedColorSetsIds, "COL_"); break;
    case RewardType::UnlockedBanner: unlock(player->UnlockedBannersIds, "BNR_"); break;
    // The total is set, not added to: a content of 2 makes 6 slots whatever the player had, so
    // applying the same reward again changes nothing.
    case RewardType::UnlockedFortressPurchaseSlots:
        // The content counts the slots bought beyond the four every player has.
        player->TotalFortressPurchaseSlotsOwned = content + 4;
        itemId = "FortressPurchaseSlots";
        break;
    case RewardType::UnlockedFeature: break;
    default:
        // Thrown before anything on the player has changed.
        throw vx::NotImplementedException(
            vx::Format("Reward type '{0}' is not implemented yet in 'ConsumeReward'.", Models::ToString(reward->Type)));
    }
    if (!itemId) return;
    const float amount = static_cast<float>(std::abs(quantity));
    // The sign picks the event and the amount goes out without it: -50 coins give ItemConsumed
    // with 50. A quantity of zero counts as acquired.
    AnalyticsExtensions::Log(quantity < 0 ? Event::ItemConsumed : Event::ItemAcquired,
                             Utils::ItemTransactionDetails(reward->Cause, amount, reward->Type, *itemId, reward->TransactionId));
    // The flag stops a second CurrencySpent for the same reward object; the item event above does
    // not depend on it.
    if (quantity < 0 && !reward->IsLoggedToAnalytics) {
        AnalyticsExtensions::Log(Event::CurrencySpent,
                                 Utils::CurrencySpentDetails(reward->Type, Models::ToString(reward->Cause), "-", amount));
        reward->IsLoggedToAnalytics = true;
    }
}

// A success runs in a fixed order: the hook, which sees the player before the rewards and may edit
// the list, then the rewards, and last the caller's success, when the local copy is up to date.
void AuthenticationManager::PurchaseItem(const Models::IPurchasable* item, const Models::Currency& paidAmount,
                                         std::function<void(std::vector<Models::Reward>&)> onSuccessBeforeRewardsTrance,
                                         Handler callbacks) {
    auto parameters = std::make_shared<RequestParametersWithData>(
        ApiConfig::Urls::PurchaseItem(), Models::Extensions::ExtensionMethods::GetPurchaseableDetails(item, paidAmount));
    auto purchased = Utils::CallbacksExtensions::WrapNew<std::vector<Models::Reward>>(callbacks);
    purchased->AddSuccessWithResultHandler(
        [onSuccessBeforeRewardsTrance, callbacks](std::vector<Models::Reward> rewards) {
            if (onSuccessBeforeRewardsTrance) {
                // The server has already answered with the rewards, so a hook that throws is
                // logged and must not keep them from the player.
                try {
                    onSuccessBeforeRewardsTrance(rewards);
                } catch (...) {
                    Engine::Debug::LogException(std::current_exception());
                }
            }
            for (auto& reward : rewards) {
                // Caught for each reward: if the second of three throws, the third is still
                // consumed and the caller still hears success.
                try {
                    ConsumeReward(&reward);
                } catch (...) {
                    Engine::Debug::LogException(std::current_exception());
                }
            }
            Utils::CallbacksExtensions::Succeed(callbacks);
        },
        true);
    Utils::ExtensionMethods::CallAsync<std::vector<Models::Reward>>(std::move(parameters), purchased);
}

void AuthenticationManager::UnlockNewSlots(Handler callbacks, const Models::Currency& paidAmount,
                                           std::function<void()> onSuccessAction) {
    // Short of the gems, the player is offered the gem shop instead, and the slots wait.
    if (Utils::InterfaceHooks::ShowsGemShopInstead(paidAmount, callbacks, "unlock more slots", nullptr)) return;
    const auto priceAndSlots = Models::Fortress::GetPurchaseSlotPrice();
    const auto price = priceAndSlots.first;
    const auto slots = priceAndSlots.second;
    Utils::InterfaceHooks::MessageBox box;
    box.Text = vx::Format("You are about to unlock {0} new purchase slots using {1}", slots, paidAmount.ToString());
    box.Title = "Unlock new slots";
    box.ProceedText = "Yeah, unlock!";
    box.CancelText = "Whoops, no";
    box.Icon = Utils::InterfaceHooks::BoxIcon::None;
    // Captured by value, because the box holds this handler and the parameters may be gone when
    // the answer comes.
    box.OnAnswer = [callbacks, paidAmount, onSuccessAction, price](Utils::InterfaceHooks::BoxAnswer answer) {
        // On any other answer no purchase is sent, and this handler tells the caller neither
        // success nor failure.
        if (answer != Utils::InterfaceHooks::BoxAnswer::Proceed) return;
        // Looked up at the answer, since the player may have logged out while the box was open.
        const auto player = LoggedInPlayer();
        if (!player) return;
        auto handler = Utils::CallbacksExtensions::WrapNew(callbacks);
        if (onSuccessAction) handler->AddSuccessHandler(onSuccessAction);
        // The purchase names the pack by the slots owned beyond the three of the first pack.
        Models::GenericPurchase purchase(Models::PurchasableEntityType::FortressPurchaseSlots);
        // A player with 4 slots asks for pack 1, one with 6 slots for pack 3.
        purchase.SetId(player->TotalFortressPurchaseSlotsOwned - 3);
        purchase.SetBasePrice(price);
        PurchaseItem(&purchase, paidAmount, nullptr, handler);
    };
    Utils::InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
}

std::int32_t AuthenticationManager::FreeFortressPurchaseSlots() {
    const auto player = LoggedInPlayer();
    if (!player) return 0;
    // The cast keeps the subtraction signed: 6 slots and 4 purchased fortresses leave 2, and more
    // fortresses than slots give a negative number.
    return player->TotalFortressPurchaseSlotsOwned -
           static_cast<std::int32_t>(Utils::ModelsExtensions::GetPurchasedFortresses(player.get()).size());
}

// The mission is found by id, so another object for the same mission matches too. Without a match
// the list stays as it is and no event is raised.
void AuthenticationManager::ReplaceActiveMission(const std::shared_ptr<Models::Mission>& oldMission,
                                                 const std::shared_ptr<Models::Mission>& newMission) {
    if (!IsLoggedIn() || !oldMission) return;
    auto& missions = LoggedInPlayer()->ActiveMissions;
    for (auto& mission : missions) {
        if (!mission || mission->Id() != oldMission->Id()) continue;
        if (mission == newMission) return;
        // Stored before the event, so listeners already find the new mission in the player's list.
        mission = newMission;
        Utils::ExtensionMethods::SafeInvoke(ActiveMissionReplaced, oldMission, newMission);
        return;
    }
}

} // namespace Vexlings::Game::ApiProxy
