#include "models/extensions/ModelsExtensions.h"

#include "backend/AuthenticationManager.h"
#include "battle/entities/DamageableEntity.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "models/EntityAvailability.h"
#include "models/IPurchasable.h"
#include "models/IVersioned.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "utils/settings/GlobalSettings.h"

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Enum.h"
#include "base/Exception.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Vexlings::Game::Utils::ModelsExtensions {

namespace {

namespace Navigation = Models::Extensions::ModelNavigationExtensions;
namespace Possessions = Models::Extensions::PlayerPossessionsExtensions;

std::shared_ptr<Models::PlayerFull> LoggedInPlayer() { return ApiProxy::AuthenticationManager::LoggedInPlayer(); }

bool IsNotAvailable(const Models::VexlingsEntity& item) {
    const auto* versioned = dynamic_cast<const Models::IVersioned*>(&item);
    return versioned && versioned->Availability() != Models::EntityAvailability::Available;
}

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Whether the player's possessions of the item's kind hold it; false for kinds players do not own.
bool IsAmongPossessions(const Models::PlayerFull& player, const Models::VexlingsEntity& item) {
    try {
        return Contains(player.GetPossessions(typeid(item)), item.Id());
    } catch (const vx::ArgumentException&) {
        return false;
    }
}

const Models::PlayerFull& RequireLoggedInPlayer(const std::shared_ptr<Models::PlayerFull>& player) {
    if (!player) throw vx::InvalidOperationException("Cannot determine item possession: there is no logged in player.");
    return *player;
}

// Owned without the default-skin rule: the item seen as a purchase of its own.
bool IsPurchased(const Models::IPurchasable& item) {
    const auto player = LoggedInPlayer();
    const auto* entity = dynamic_cast<const Models::VexlingsEntity*>(&item);
    return entity && IsAmongPossessions(RequireLoggedInPlayer(player), *entity);
}

} // namespace

vx::TimeSpan GetTimeSinceRegistration(const Models::PlayerFull* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    return vx::DateTime::UtcNow() - player->RegistrationDate;
}

bool IsTemporarilyFree(const Models::Race* race) {
    if (race == nullptr) throw vx::ArgumentNullException("race");
    const auto player = LoggedInPlayer();
    return player && Contains(player->FreeRacesIds, race->Id());
}

bool IsPlayingThisMatch(const Models::Player* player, std::optional<std::int32_t> matchId) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    if (player->IsOnlineBot()) return true;
    if (!matchId) matchId = ApiProxy::MatchSetup::Id();
    if (!matchId) return false;
    if (player->Status() == PlayerStatus::WatchingReplay) return false;
    const std::optional<std::int32_t> playing = player->MatchId();
    return playing.has_value() && *playing == *matchId;
}

bool IsAvailableForUse(const Models::IPurchasable* item) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    if (const auto* fortress = dynamic_cast<const Models::Fortress*>(item)) return IsAvailableForUse(fortress);
    if (const auto* entity = dynamic_cast<const Models::VexlingsEntity*>(item); entity && IsNotAvailable(*entity)) return false;
    return Possessions::IsFree(*item, true) || IsUnlocked(item);
}

bool IsAvailableForUse(const Models::Fortress* item) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    if (IsNotAvailable(*item)) return false;
    if (item->IsPubliclyAvailableFortress) return true;
    const auto player = LoggedInPlayer();
    return player && item->IsOwnedBy(player.get()) &&
           Models::Extensions::ExtensionMethods::CanBeUsedIngame(item->Status, item->IsCreatedByLoggedInUser());
}

bool IsUnlocked(const Models::IPurchasable* item) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    const auto player = LoggedInPlayer();
    const auto& owner = RequireLoggedInPlayer(player);
    // A default skin is never bought by itself: it comes with its race.
    if (const auto* skin = dynamic_cast<const Models::Skin*>(item); skin && Navigation::IsDefaultSkin(*skin)) {
        const auto race = Navigation::GetRace(*skin);
        return race && IsUnlocked(race.get());
    }
    const auto* entity = dynamic_cast<const Models::VexlingsEntity*>(item);
    return entity && IsAmongPossessions(owner, *entity);
}

float GetAffordabilityRatio(const Models::IPurchasable* item, bool considerGems) {
    if (item == nullptr) throw vx::ArgumentNullException("item");
    const auto player = LoggedInPlayer();
    if (!player) return 0.0f;
    if (item->IsFree() || IsPurchased(*item)) return 2.0f;
    const auto price = item->CurrentPrice();
    const Models::Currency balance = player->Balance.value_or(Models::Currency());
    // A price component of 0 asks nothing of the balance.
    const auto ratio = [](std::optional<vx::Decimal> owned, vx::Decimal asked) {
        if (asked.IsZero()) return 1.0f;
        return (owned.value_or(vx::Decimal()) / asked).ToSingle();
    };
    float r = 0.0f;
    if (price && price->Coins()) r = ratio(balance.Coins(), *price->Coins());
    if (considerGems && price && price->Gems()) r = std::max(r, ratio(balance.Gems(), *price->Gems()));
    return std::clamp(r, 0.0f, 1.0f);
}

std::vector<std::shared_ptr<Models::FortressFull>> GetPlayable(const std::vector<std::shared_ptr<Models::FortressFull>>* fortresses,
                                                              Models::FortressCategory allowedCategories) {
    std::vector<std::shared_ptr<Models::FortressFull>> playable;
    if (!fortresses) return playable;
    for (const auto& fortress : *fortresses)
        if (fortress && fortress->IsValidated() && vx::HasFlag(allowedCategories, fortress->Category) && IsAvailableForUse(fortress.get()))
            playable.push_back(fortress);
    return playable;
}

std::vector<std::shared_ptr<Models::FortressFull>> GetPurchasedFortresses(const Models::PlayerFull* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    std::vector<std::shared_ptr<Models::FortressFull>> bought;
    for (const auto& fortress : Models::Caching::Cache::Manager().GetAll<Models::FortressFull>(false)) {
        if (!fortress || fortress->IsPubliclyAvailableFortress) continue;
        if (fortress->OwnerId && *fortress->OwnerId == player->Id()) continue;
        if (IsNotAvailable(*fortress) || !Contains(player->UnlockedFortressesIds, fortress->Id())) continue;
        bought.push_back(fortress);
    }
    return bought;
}

bool NeedsUserValidation(const Models::Fortress* fortress) {
    if (fortress == nullptr) throw vx::ArgumentNullException("fortress");
    return fortress->ServerSideValidation != Models::FortressServerSideValidationOutcome::CorrectlyValidated;
}

Models::FortressCategory CalculateCategory(const Models::Fortress* fortress) {
    if (fortress == nullptr) throw vx::ArgumentNullException("fortress");
    return Models::Extensions::ExtensionMethods::CalculateFortressCategory(fortress->Value);
}

bool IsSameEntity(const Models::VexlingsEntity* mainEntity, const Models::VexlingsEntity* comparedEntity) {
    if (!mainEntity || !comparedEntity) return false;
    return typeid(*mainEntity) == typeid(*comparedEntity) && mainEntity->Id() == comparedEntity->Id();
}

std::string GetBotName(const Models::Match* match) {
    const auto& opponents = GlobalSettings::FakeOpponents();
    std::vector<std::shared_ptr<Models::Player>> named;
    for (const auto& opponent : opponents)
        if (opponent) named.push_back(opponent);
    if (named.empty()) throw vx::InvalidOperationException("The server settings hold no made-up opponents");
    const std::size_t index = match ? static_cast<std::size_t>(match->StartingMatchId) % named.size() : 0;
    return named[index]->Name().value_or(std::string());
}

bool IsPlatformCompatible(const Models::Player* player) {
    if (!player) return false;
    if (player->IsOnlineBot()) return true;
    return vx::HasFlag(player->AvailableClients, ApiProxy::AuthenticationManager::ClientType());
}

float ReloadTimeScore(const Models::Weapon* weapon) {
    if (!weapon) return 0.0f;
    return 1.0f - static_cast<float>(weapon->ReloadTime) / MAX_RELOAD_TIME;
}

float AccuracyScore(const Models::Weapon* weapon) {
    if (!weapon) return 0.0f;
    const auto shots = Navigation::GetShoots(*weapon);
    if (shots.empty()) throw vx::InvalidOperationException("Sequence contains no elements");
    float sum = 0.0f;
    for (const auto& shot : shots) sum += std::abs(shot->Deviation) + 2.0f * shot->MaxRandomAdditionalDeviation;
    const float average = sum / static_cast<float>(shots.size());
    return weapon->AdditionalAccuracyScoreMultiplier * (1.0f - average / 20.0f);
}

float GetBlockValue(const Models::Block* block, const Battlefield::Core::DamageableEntity* damageableEntityComponent) {
    if (block == nullptr) throw vx::ArgumentNullException("block");
    if (damageableEntityComponent == nullptr) throw vx::ArgumentNullException("damageableEntityComponent");
    const auto material = Navigation::GetMaterial(*block);
    const float perUnit = material ? material->GetValuePerUnit() : 0.0f;
    return block->ValueModifier * perUnit * damageableEntityComponent->MaxDurability * (0.5f * block->DensityModifier() + 0.5f);
}

float GetJointValue(const Models::Joint* joint) {
    if (joint == nullptr) throw vx::ArgumentNullException("joint");
    return joint->ValueModifier * 80.0f;
}

} // namespace Vexlings::Game::Utils::ModelsExtensions
