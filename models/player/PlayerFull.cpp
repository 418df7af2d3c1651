/*
 * Keeps the logged-in player's owned items, titles and favourites, and carries favourite changes
 * to the server. The compressed blob in FavoriteElementsData is the stored form; the map in
 * _favorites is decoded from it on first use, and edits touch only the map until WriteFavorites
 * compresses it back and posts it. Changes upload at once or share a sliding window, where the
 * call that finds the deadline reached does the upload. _favoritesLock is recursive because
 * methods holding it call others that take it.
 */
#include "models/player/PlayerFull.h"

#include <algorithm>
#include <limits>

#include "backend/ApiConfig.h"
#include "backend/NavigableCollection.h"
#include "backend/RequestParametersWithData.h"
#include "base/codec/Base64.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Time.h"
#include "models/economy/SpecialOffer.h"
#include "models/IFavoritable.h"
#include "models/json/JsonSettings.h"
#include "models/json/TypeDescriptor.h"
#include "models/missions/Mission.h"
#include "engine/core/Debug.h"
#include "models/player/PlayerDeserializer.h"
#include "models/ranking/RankedStatus.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/settings/GlobalSettings.h"
#include "utils/settings/UserSettings.h"

namespace Vexlings::Models {

namespace {

using Game::Utils::Coroutines::Async;

// One empty list that lives as long as the program, so that GetFavoriteIds can return a reference
// even when there are no ids to refer to.
const std::vector<std::int32_t>& NoIds() {
    static const std::vector<std::int32_t> none;
    return none;
}

} // namespace

// The mutex member cannot be copied, so copying is written by hand. The assignment operator does
// the work, which keeps the list of copied fields in one place.
PlayerFull::PlayerFull(const PlayerFull& other) : Player(other) {
    *this = other;
}

// A field added to the class must be added here too, or copies silently keep its default or old
// value. Members held by shared_ptr, such as the settings, ranked standing, friends and missions,
// are shared with the source, not cloned.
PlayerFull& PlayerFull::operator=(const PlayerFull& other) {
    // Without this check, self-assignment would reach the resets at the end and drop the record's
    // own decoded favourites and pending deadline.
    if (this == &other) return *this;
    Player::operator=(other);
    UnlockedBlocksIds = other.UnlockedBlocksIds;
    UnlockedJointsIds = other.UnlockedJointsIds;
    UnlockedRacesIds = other.UnlockedRacesIds;
    UnlockedSkinsIds = other.UnlockedSkinsIds;
    UnlockedWeaponsIds = other.UnlockedWeaponsIds;
    UnlockedFortressesIds = other.UnlockedFortressesIds;
    UnlockedBannersIds = other.UnlockedBannersIds;
    UnlockedColorSetsIds = other.UnlockedColorSetsIds;
    TotalFortressDesignSlotsOwned = other.TotalFortressDesignSlotsOwned;
    TotalFortressPurchaseSlotsOwned = other.TotalFortressPurchaseSlotsOwned;
    LastAccessUtc = other.LastAccessUtc;
    LastInteractionUtc = other.LastInteractionUtc;
    ExternalLogins = other.ExternalLogins;
    AccountSettings = other.AccountSettings;
    DeviceSettings = other.DeviceSettings;
    // Only the blob is copied: marks the source has changed but not yet written live in its map
    // alone and do not come along.
    FavoriteElementsData = other.FavoriteElementsData;
    FreeRacesIds = other.FreeRacesIds;
    FortressRatings = other.FortressRatings;
    GlobalSettings = other.GlobalSettings;
    StaticDataVersionAvailable = other.StaticDataVersionAvailable;
    Balance = other.Balance;
    PendingNotifications = other.PendingNotifications;
    AvailableTitles = other.AvailableTitles;
    CurrentRankedStatus = other.CurrentRankedStatus;
    IsPasswordProtected = other.IsPasswordProtected;
    DateOfBirth = other.DateOfBirth;
    RegistrationDate = other.RegistrationDate;
    RecoveryEmail = other.RecoveryEmail;
    RecoveryEmailConfirmed = other.RecoveryEmailConfirmed;
    PageLikes = other.PageLikes;
    Keys = other.Keys;
    AvailableCrates = other.AvailableCrates;
    Roles = other.Roles;
    HintStatus = other.HintStatus;
    AvailableSpecialOffers = other.AvailableSpecialOffers;
    ActiveMissions = other.ActiveMissions;
    _friends = other._friends;
    // Every instance builds its own title picker and favourites map, and has no upload pending.
    _availableTitlesCollection.reset();
    _favorites.reset();
    _favoritesBatchDeadline = FLT_MAX;
    return *this;
}

bool PlayerFull::IsLinkedToFacebook() const {
    return vx::HasFlag(ExternalLogins, ExternalAccountProvider::Facebook);
}

bool PlayerFull::AreVocalMessagesEnabled() const {
    return vx::HasFlag(DeviceSettings, ::Vexlings::DeviceSettings::VocalMessages);
}

void PlayerFull::SetAreVocalMessagesEnabled(bool value) {
    Assets::Vexlings::Scripts::Utils::UserSettings::Set(::Vexlings::DeviceSettings::VocalMessages, value);
}

// Built once and then kept: a later change to AvailableTitles does not rebuild it; copy assignment
// does drop it. With AvailableTitles = 5 (Patron 1 + Tester 4) the sequence is None, Patron,
// Tester, since None has no bits and so passes the flag test.
Game::ApiProxy::NavigableCollection<PlayerTitle>& PlayerFull::AvailableTitlesCollection() const {
    if (!_availableTitlesCollection) {
        std::vector<PlayerTitle> titles;
        for (const PlayerTitle title : vx::GetValues<PlayerTitle>())
            if (vx::HasFlag(AvailableTitles, title)) titles.push_back(title);
        _availableTitlesCollection = std::make_shared<Game::ApiProxy::NavigableCollection<PlayerTitle>>(titles, Title);
    }
    return *_availableTitlesCollection;
}

// Matches on the short type name, so the three fortress types share one list. The reference is to
// the member itself: ids added through it change the record.
std::vector<std::int32_t>& PlayerFull::GetPossessions(const std::type_info& type) {
    const std::string name = vx::ShortTypeName(type);
    if (name == "Block") return UnlockedBlocksIds;
    if (name == "Joint") return UnlockedJointsIds;
    if (name == "Race") return UnlockedRacesIds;
    if (name == "Skin") return UnlockedSkinsIds;
    if (name == "Weapon") return UnlockedWeaponsIds;
    if (name == "Fortress" || name == "FortressFull" || name == "PurchasableFortress") return UnlockedFortressesIds;
    if (name == "Banner") return UnlockedBannersIds;
    if (name == "ColorSet") return UnlockedColorSetsIds;
    throw vx::ArgumentException(vx::Format("Players don't own '{0}' entities", name));
}

const std::vector<std::int32_t>& PlayerFull::GetPossessions(const std::type_info& type) const {
    // Casting const away is harmless here because the other overload only picks a member and
    // writes nothing; the result becomes const again on return.
    return const_cast<PlayerFull&>(*this).GetPossessions(type);
}

FavoritableType PlayerFull::FavoritableTypeOf(const IFavoritable* element) const {
    // Checked before typeid(*element), which would otherwise throw std::bad_typeid for a null
    // pointer.
    if (element == nullptr) throw vx::ArgumentNullException("element");
    // typeid on the dereferenced element gives its run-time class. Passing true lets a full design
    // count as its fortress, while GetFavoriteIds passes false to match the exact type.
    const auto kind = FavoritesBlob::TypeOf(typeid(*element), true);
    if (!kind)
        throw vx::ArgumentException(
            vx::Format("{0} elements cannot be considered favorites", vx::ShortTypeName(typeid(*element))));
    return *kind;
}

// Const because decoding only fills a mutable cache. The lock keeps two first callers from both
// building the map.
FavoritesMap& PlayerFull::EnsureFavorites() const {
    std::lock_guard lock(_favoritesLock);
    if (!_favorites) _favorites = FavoritesBlob::Decompress(FavoriteElementsData);
    return *_favorites;
}

const FavoritesMap& PlayerFull::Favorites() const {
    return EnsureFavorites();
}

// A type that cannot be a favourite throws here, whereas GetFavoriteIds answers it with an empty
// list. A kind with no entry in the map simply gives false.
bool PlayerFull::IsFavorite(const IFavoritable* element) const {
    const FavoritableType kind = FavoritableTypeOf(element);
    const FavoritesMap& favorites = EnsureFavorites();
    const auto found = favorites.find(kind);
    return found != favorites.end() &&
           std::find(found->second.begin(), found->second.end(), element->Id()) != found->second.end();
}

const std::vector<std::int32_t>& PlayerFull::GetFavoriteIds(const std::type_info& type) const {
    const auto kind = FavoritesBlob::TypeOf(type, false);
    if (!kind) return NoIds();
    const FavoritesMap& favorites = EnsureFavorites();
    const auto found = favorites.find(*kind);
    return found == favorites.end() ? NoIds() : found->second;
}

// Edits the decoded map only; the blob stays as it was until WriteFavorites runs. With ids {4, 9},
// marking 9 again changes nothing, and unmarking 9 leaves {4}.
void PlayerFull::ChangeMark(const IFavoritable* element, bool isFavorite) {
    const FavoritableType kind = FavoritableTypeOf(element);
    std::lock_guard lock(_favoritesLock);
    FavoritesMap& favorites = EnsureFavorites();
    auto found = favorites.find(kind);
    if (found != favorites.end()) {
        auto& ids = found->second;
        const auto at = std::find(ids.begin(), ids.end(), element->Id());
        // Already in the wanted state: returning here keeps an id from being added twice.
        if ((at != ids.end()) == isFavorite) return;
    }
    // Creates an empty list when the kind has no entry yet, which is how the first mark of a kind
    // gets its place.
    auto& ids = favorites[kind];
    if (isFavorite) ids.push_back(element->Id());
    else if (const auto at = std::find(ids.begin(), ids.end(), element->Id()); at != ids.end()) ids.erase(at);
}

void PlayerFull::SetFavorite(const IFavoritable* element, bool isFavorite, FavoritesHandler callbacks) {
    ChangeMark(element, isFavorite);
    WriteFavorites(std::move(callbacks));
}

// Each change moves the deadline and schedules its own call; only a call that finds the deadline
// reached uploads. With a window of 2, changes at 10 s and 11 s set deadlines 12 and 13: the call
// at 12 returns, and the one at 13 sends both changes in one blob.
void PlayerFull::SetFavorite(const IFavoritable* element, bool isFavorite, float batchingSlidingWindow) {
    ChangeMark(element, isFavorite);
    if (batchingSlidingWindow <= 0.0f) {
        WriteFavorites(nullptr);
        return;
    }
    {
        std::lock_guard lock(_favoritesLock);
        _favoritesBatchDeadline = Engine::Time::unscaledTime() + batchingSlidingWindow;
    }
    std::weak_ptr<Player> weak = weak_from_this();
    if (weak.expired()) {
        // Without a shared owner a later call could outlive the record: upload at once instead.
        WriteFavorites(nullptr);
        return;
    }
    // The call holds the record weakly, so waiting does not keep it alive. It runs on unscaled
    // time, the same clock the deadline is measured on.
    Async::Call(batchingSlidingWindow + std::numeric_limits<float>::denorm_min(), Async::Action([weak] {
                    if (auto player = std::static_pointer_cast<PlayerFull>(weak.lock())) player->OnBatchWindowElapsed();
                }),
                Async::AsyncTimeMode::UnscaledTime, Game::Utils::ExecutionCycle::Update, false);
}

void PlayerFull::OnBatchWindowElapsed() {
    std::lock_guard lock(_favoritesLock);
    // A later change moved the deadline on and has a call of its own pending.
    if (Engine::Time::unscaledTime() < _favoritesBatchDeadline) return;
    // Cleared before writing, so that another call left over from the same window finds no
    // deadline reached and does not upload again.
    _favoritesBatchDeadline = FLT_MAX;
    WriteFavorites(nullptr);
}

// The blob is always the full set of marks, not a difference, so one upload covers all changes
// made so far.
void PlayerFull::WriteFavorites(FavoritesHandler callbacks) {
    std::vector<std::uint8_t> blob;
    {
        std::lock_guard lock(_favoritesLock);
        // Compressing under the lock keeps ChangeMark from altering the map halfway through.
        blob = FavoritesBlob::Compress(EnsureFavorites());
        // Set before the answer, so that the next write sends the current marks whatever happens.
        FavoriteElementsData = blob;
    }
    // The local bytes are moved into the request; FavoriteElementsData already has its own copy.
    auto request = std::make_shared<Game::ApiProxy::RequestParametersWithData>(
        Game::ApiProxy::ApiConfig::Urls::UpdateFavorites(), std::move(blob));
    request->ContentType = "application/octet-stream";
    Game::Utils::ExtensionMethods::CallAsync(request, Game::Utils::CallbacksExtensions::WrapNew(std::move(callbacks)));
}

// An empty blob becomes no value instead of empty text, and the setter turns no value back into an
// empty blob.
std::optional<std::string> PlayerFull::FavoriteElementsDataBase64() const {
    if (FavoriteElementsData.empty()) return std::nullopt;
    return vx::Base64Encode(FavoriteElementsData);
}

void PlayerFull::SetFavoriteElementsDataBase64(std::optional<std::string> text) {
    FavoriteElementsData = text ? vx::Base64Decode(*text) : std::vector<std::uint8_t>();
    std::lock_guard lock(_favoritesLock);
    // Forces the next use to decode the new bytes. A map left from the old blob would keep
    // answering, and the next write would overwrite the new data with it.
    _favorites.reset();
}

// Built on the first call and shared afterwards. The favourites blob goes through its accessor
// pair instead of a plain field, so reading it also drops the decoded map. ActiveMissions, the
// caches and the upload deadline are not listed, so they are not part of the described data.
const TypeDescriptor& PlayerFull::Describe() {
    using P = PlayerFull;
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<P>("PlayerFull")
            .Base<Player>()
            .Field("UnlockedBlocksIds", &P::UnlockedBlocksIds)
            .Field("UnlockedJointsIds", &P::UnlockedJointsIds)
            .Field("UnlockedRacesIds", &P::UnlockedRacesIds)
            .Field("UnlockedSkinsIds", &P::UnlockedSkinsIds)
            .Field("UnlockedWeaponsIds", &P::UnlockedWeaponsIds)
            .Field("UnlockedFortressesIds", &P::UnlockedFortressesIds)
            .Field("UnlockedBannersIds", &P::UnlockedBannersIds)
            .Field("UnlockedColorSetsIds", &P::UnlockedColorSetsIds)
            .Field("TotalFortressDesignSlotsOwned", &P::TotalFortressDesignSlotsOwned)
            .Field("TotalFortressPurchaseSlotsOwned", &P::TotalFortressPurchaseSlotsOwned)
            .Field("LastAccessUtc", &P::LastAccessUtc)
            .Field("LastInteractionUtc", &P::LastInteractionUtc)
            .Field("ExternalLogins", &P::ExternalLogins)
            .Field("AccountSettings", &P::AccountSettings)
            .Field("DeviceSettings", &P::DeviceSettings)
            .Property("FavoriteElementsData", &P::FavoriteElementsDataBase64, &P::SetFavoriteElementsDataBase64)
            .Field("FreeRacesIds", &P::FreeRacesIds)
            .Field("Friends", &P::_friends)
            .Field("FortressRatings", &P::FortressRatings)
            .Field("GlobalSettings", &P::GlobalSettings)
            .Field("StaticDataVersionAvailable", &P::StaticDataVersionAvailable)
            .Field("Balance", &P::Balance)
            .Field("PendingNotifications", &P::PendingNotifications)
            .Field("AvailableTitles", &P::AvailableTitles)
            .Field("CurrentRankedStatus", &P::CurrentRankedStatus)
            .Field("IsPasswordProtected", &P::IsPasswordProtected)
            .Field("DateOfBirth", &P::DateOfBirth)
            .Field("RegistrationDate", &P::RegistrationDate)
            .Field("RecoveryEmail", &P::RecoveryEmail)
            .Field("RecoveryEmailConfirmed", &P::RecoveryEmailConfirmed)
            .Field("PageLikes", &P::PageLikes)
            .Field("Keys", &P::Keys)
            .Field("AvailableCrates", &P::AvailableCrates)
            .Field("Roles", &P::Roles)
            .Field("HintStatus", &P::HintStatus)
            .Field("AvailableSpecialOffers", &P::AvailableSpecialOffers)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
