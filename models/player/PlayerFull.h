#pragma once
// The logged-in player's own full profile: balances, collections of unlocked items, slots,
// settings, missions, ranked standing, flags and the server's game settings. One is current at a
// time (the log-in state holds it); it is read by the plain rules, never merged into the
// one-object-per-id map of other players.

#include <cfloat>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/time/DateTime.h"
#include "models/economy/Crates.h"
#include "models/economy/Currency.h"
#include "models/fortress/FortressRatings.h"
#include "models/player/AuthorizationRoles.h"
#include "models/player/ExternalAccountProvider.h"
#include "models/player/FacebookPages.h"
#include "models/player/FavoritesBlob.h"
#include "models/player/HintCollections.h"
#include "models/player/PendingPlayerNotifications.h"
#include "models/player/Player.h"
#include "models/settings/AccountSettings.h"
#include "models/settings/DeviceSettings.h"

namespace Vexlings {
class GlobalSettings;
}
namespace Vexlings::Game::Battlefield::GUI {
template <class T> class ISuccessFailureHandler;
}
namespace Vexlings::Game::ApiProxy {
// The titles picker's sequence (backend/NavigableCollection.h).
template <class T> class NavigableCollection;
}

namespace Vexlings::Models {

class IFavoritable;
class Mission;
class RankedStatus;
class SpecialOffer;

class PlayerFull : public Player {
public:
    using FavoritesHandler = std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<void>>;

    std::vector<std::int32_t> UnlockedBlocksIds;
    std::vector<std::int32_t> UnlockedJointsIds;
    std::vector<std::int32_t> UnlockedRacesIds;
    std::vector<std::int32_t> UnlockedSkinsIds;
    std::vector<std::int32_t> UnlockedWeaponsIds;
    // Bought fortresses.
    std::vector<std::int32_t> UnlockedFortressesIds;
    std::vector<std::int32_t> UnlockedBannersIds;
    std::vector<std::int32_t> UnlockedColorSetsIds;
    // Design slots in the workshop.
    std::int32_t TotalFortressDesignSlotsOwned = 0;
    // Slots for bought fortresses.
    std::int32_t TotalFortressPurchaseSlotsOwned = 0;
    vx::DateTime LastAccessUtc;
    vx::DateTime LastInteractionUtc;
    ExternalAccountProvider ExternalLogins = ExternalAccountProvider::Undefined;
    ::Vexlings::AccountSettings AccountSettings = ::Vexlings::AccountSettings::NotSet;
    ::Vexlings::DeviceSettings DeviceSettings = ::Vexlings::DeviceSettings::NotSet;
    // The favourites blob; Base64 text in the JSON form.
    std::vector<std::uint8_t> FavoriteElementsData;
    // Races free to play for now.
    std::vector<std::int32_t> FreeRacesIds;
    std::vector<Models::FortressRatings> FortressRatings;
    // The game rules the server delivers with the profile; absent until a profile carries them.
    std::shared_ptr<Vexlings::GlobalSettings> GlobalSettings;
    // The newest static-data row version on the server.
    std::int64_t StaticDataVersionAvailable = 0;
    // Coins and gems.
    std::optional<Currency> Balance;
    Models::PendingPlayerNotifications PendingNotifications = Models::PendingPlayerNotifications::None;
    // The titles the player may choose.
    PlayerTitle AvailableTitles = PlayerTitle::None;
    std::shared_ptr<RankedStatus> CurrentRankedStatus;
    bool IsPasswordProtected = false;
    std::optional<vx::DateTime> DateOfBirth;
    vx::DateTime RegistrationDate;
    std::string RecoveryEmail;
    bool RecoveryEmailConfirmed = false;
    FacebookPages PageLikes = FacebookPages::None;
    // Keys for crates.
    std::int32_t Keys = 0;
    // Crates waiting to be opened.
    std::optional<Crates> AvailableCrates;
    AuthorizationRoles Roles = AuthorizationRoles::None;
    // Hint collections already shown.
    HintCollections HintStatus = HintCollections::None;
    std::vector<std::shared_ptr<SpecialOffer>> AvailableSpecialOffers;
    // In memory only: the four active missions, set by the data loader.
    std::vector<std::shared_ptr<Mission>> ActiveMissions;

    PlayerFull() = default;
    PlayerFull(const PlayerFull& other);
    PlayerFull& operator=(const PlayerFull& other);

    bool IsLinkedToFacebook() const override;
    // Whether the device settings allow vocal messages. Setting it goes through the user settings,
    // which change the logged-in player's device settings and save them to the server.
    bool AreVocalMessagesEnabled() const;
    void SetAreVocalMessagesEnabled(bool value);

    // The titles of AvailableTitles in declaration order (None always first), the current Title
    // selected; built on first use.
    Game::ApiProxy::NavigableCollection<PlayerTitle>& AvailableTitlesCollection() const;

    // The live list of owned ids of an entity type (blocks, joints, races, skins, weapons,
    // fortresses, banners, colour sets); ArgumentException "Players don't own '{0}' entities" for
    // any other type.
    std::vector<std::int32_t>& GetPossessions(const std::type_info& type);
    const std::vector<std::int32_t>& GetPossessions(const std::type_info& type) const;
    template <class T>
    const std::vector<std::int32_t>& GetPossessions() const {
        return GetPossessions(typeid(T));
    }

    // Favourites: blocks, joints, fortresses (a full design counts as its fortress) and news, by
    // the element's run-time type. ArgumentNullException "element" for none, ArgumentException
    // "{0} elements cannot be considered favorites" for another type.
    bool IsFavorite(const IFavoritable* element) const;
    // Changes the mark, then writes the blob and uploads it at once, reporting the upload to
    // `callbacks` (none: failures reach the default error display).
    void SetFavorite(const IFavoritable* element, bool isFavorite, FavoritesHandler callbacks);
    // Changes the mark; with a window above 0 the upload waits until no further change has come for
    // that many seconds of unscaled time, otherwise it happens at once.
    void SetFavorite(const IFavoritable* element, bool isFavorite, float batchingSlidingWindow);
    // The live ids of exactly T (a full design is not mapped to its fortress here), or an empty list.
    template <class T>
    const std::vector<std::int32_t>& GetFavoriteIds() const {
        return GetFavoriteIds(typeid(T));
    }
    const std::vector<std::int32_t>& GetFavoriteIds(const std::type_info& type) const;
    // Built from FavoriteElementsData on first use.
    const FavoritesMap& Favorites() const;
    // Writes the marks into FavoriteElementsData at once and posts them to the server.
    void WriteFavorites(FavoritesHandler callbacks);

    // The players of the friends list, friend requests either way included, each with its friendship.
    const std::vector<std::shared_ptr<Player>>& Friends() const noexcept { return _friends; }

    static const TypeDescriptor& Describe();

private:
    FavoritableType FavoritableTypeOf(const IFavoritable* element) const;
    FavoritesMap& EnsureFavorites() const;
    void ChangeMark(const IFavoritable* element, bool isFavorite);
    void OnBatchWindowElapsed();

    std::optional<std::string> FavoriteElementsDataBase64() const;
    void SetFavoriteElementsDataBase64(std::optional<std::string> text);

    std::vector<std::shared_ptr<Player>> _friends;
    mutable std::shared_ptr<Game::ApiProxy::NavigableCollection<PlayerTitle>> _availableTitlesCollection;
    mutable std::optional<FavoritesMap> _favorites;
    // Unscaled seconds after which a batched upload is due; the largest float while none is pending.
    float _favoritesBatchDeadline = FLT_MAX;
    mutable std::recursive_mutex _favoritesLock;
};

} // namespace Vexlings::Models
