/*
 * Derives a player's level from experience, answers questions about live status, and applies
 * changes of friendship and status while telling subscribers. A received copy enters through
 * CopyDataFrom, which passes friendship to SetFriendship and status to ConsiderStatusUpdate;
 * ManuallySetStatus ends in ConsiderStatusUpdate too. The new value is stored first and events
 * follow through RaiseOnMainThread, possibly a frame later. Nothing here locks the player's
 * fields, so callers must keep changes and reads on one thread.
 */
#include "models/player/Player.h"

#include <cmath>
#include <limits>
#include <utility>

#include "backend/AuthenticationManager.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "lobby/LobbyClient.h"
#include "lobby/PlayerStatusTracker.h"
#include "runtime/ValueHelpers.h"
#include "models/json/TypeDescriptor.h"
#include "runtime/routines/Async.h"
#include "runtime/events/SafeInvoke.h"

namespace Vexlings::Models {

namespace {

using Game::Utils::Coroutines::Async;
namespace Utils = Game::Utils::ExtensionMethods;

// The single-precision 2/3 of the level curve, taken to double precision.
constexpr double kLevelExponent = static_cast<double>(2.0f / 3.0f);

// The experience of a level, for levels one beyond the 16-bit range too.
std::int32_t XpOfLevel(std::int32_t level) {
    if (level < 1) return 0;
    // Level 5 needs 4 ^ 1.5 x 100 = 800 points. Rounding up makes the result the first whole
    // number of points that reaches the level.
    const double xp = std::ceil(std::pow(static_cast<double>(level - 1), static_cast<double>(Player::ExponentialLevelGrowRate)) * 100.0);
    // The comparison is made in double precision, before the cast, because casting a value outside
    // the 32-bit range is undefined. Level 32768, one past MaxLevel, needs about 593 million and
    // stays below the cap.
    return xp >= static_cast<double>(std::numeric_limits<std::int32_t>::max()) ? std::numeric_limits<std::int32_t>::max()
                                                                               : static_cast<std::int32_t>(xp);
}

// Runs `raise` with the player on the main thread in the frame-update phase: inside this call when
// it is made there, otherwise at the next frame update.
template <class F>
void RaiseOnMainThread(const Player& player, F raise) {
    // The weak pointer does not keep the player alive while the call waits; a player destroyed
    // before then simply raises nothing.
    std::weak_ptr<const Player> weak = player.weak_from_this();
    if (weak.expired()) return;
    Async::Call(0.0f, Async::Action([weak, raise = std::move(raise)] {
                    if (auto alive = std::const_pointer_cast<Player>(weak.lock())) raise(alive);
                }),
                Async::AsyncTimeMode::UnscaledTime, Game::Utils::ExecutionCycle::Update, true);
}

} // namespace

std::int16_t Player::XpToLevel(std::int32_t xp) {
    // Besides giving level 1, this keeps negative experience away from pow, which yields NaN for a
    // negative base with a fractional exponent.
    if (xp <= 0) return 1;
    const float hundreds = static_cast<float>(xp) / 100.0f;
    // The exponent, rounded to single precision, lies slightly above 2/3, so exact thresholds do
    // not fall just short of a whole number: 800 points give 8 ^ (2/3), a hair over 4, and so
    // level 5, while 799 give about 3.997 and level 4.
    const double level = std::floor(std::pow(static_cast<double>(hundreds), kLevelExponent)) + 1.0;
    // The largest 32-bit experience would give a level above 70000, so the cap must come before
    // the cast to 16 bits.
    return level >= MaxLevel ? MaxLevel : static_cast<std::int16_t>(level);
}

std::int32_t Player::LevelToXp(std::int16_t level) {
    return XpOfLevel(level);
}

std::string Player::GetLevelUpMessage(std::int32_t levelReached) {
    return vx::Format("You reached <style=XP>level {0}</style>", levelReached);
}

std::int32_t Player::NextLevelXp() const {
    // Calls XpOfLevel directly because LevelToXp takes a 16-bit level, which cannot hold MaxLevel
    // + 1.
    return XpOfLevel(static_cast<std::int32_t>(Level()) + 1);
}

std::int32_t Player::NextLevelXpGap() const {
    // At level 5 this is 1119 - 800 = 319 points.
    return NextLevelXp() - LevelToXp(Level());
}

std::int32_t Player::ExtraLevelXp() const {
    // A player with 900 points is at level 5 and has 900 - 800 = 100 extra. At MaxLevel the
    // experience can go on growing, so this may exceed NextLevelXpGap.
    return ExperiencePoints - LevelToXp(Level());
}

bool Player::AreFakeBotDetailsLoaded() const {
    // Compares the name only, so it is also true for a player who is not the bot and has another
    // name.
    return Name() != std::string(ONLINE_BOT_NAME);
}

PlayerStatus Player::Status() const {
    // Only the status is borrowed from the logged-in player; Availability, MatchId and
    // LastStatusUpdateUtc still read this object's own last update, for computer players too.
    if (IsOnlineBot() || IsLocalAi()) {
        // The computer plays wherever the logged-in player is. The lobby only holds that presence
        // from its first connection on; until then the player is where the presence starts, the menu.
        // Reading a status never creates the lobby client: a new one would hold no presence either.
        if (!Game::ApiProxy::LobbyClient::IsCurrentlyInstanced()) return PlayerStatus::Menu;
        const auto* tracker = Game::ApiProxy::LobbyClient::Singleton()->PlayerStatus();
        return tracker == nullptr ? PlayerStatus::Menu : tracker->CurrentStatus();
    }
    return _lastStatusUpdate ? _lastStatusUpdate->Status : PlayerStatus::Offline;
}

ClientAvailability Player::Availability() const {
    return _lastStatusUpdate ? _lastStatusUpdate->Availability : ClientAvailability::NoIssues;
}

std::optional<std::int32_t> Player::MatchId() const {
    return _lastStatusUpdate ? _lastStatusUpdate->MatchId : std::nullopt;
}

vx::DateTime Player::LastStatusUpdateUtc() const {
    return _lastStatusUpdate ? _lastStatusUpdate->LastStatusUpdateUtc : vx::DateTime::MinValue;
}

bool Player::SameInstalledVersion() const {
    // Without a status the installed version is unknown and the answer is false.
    return _lastStatusUpdate && _lastStatusUpdate->InstalledVersion == Game::ApiProxy::AuthenticationManager::RunningGameVersion();
}

bool Player::CanReceiveVocalMessages() const {
    return _lastStatusUpdate && _lastStatusUpdate->AreVocalMessagesEnabled && _friendship == FriendshipStatus::Accepted;
}

std::string Player::HeShe() const {
    // The switch has no default case, so a number outside the declared genders reaches the throw
    // below.
    switch (Gender) {
    case Extensions::Gender::NotAvailable: return "they";
    case Extensions::Gender::Male: return "he";
    case Extensions::Gender::Female: return "she";
    }
    throw Extensions::ExtensionMethods::ThrowNotSupportedException(Gender);
}

std::string Player::HisHer() const {
    switch (Gender) {
    case Extensions::Gender::NotAvailable: return "their";
    case Extensions::Gender::Male: return "his";
    case Extensions::Gender::Female: return "her";
    }
    throw Extensions::ExtensionMethods::ThrowNotSupportedException(Gender);
}

std::string Player::HimHer() const {
    switch (Gender) {
    case Extensions::Gender::NotAvailable: return "them";
    case Extensions::Gender::Male: return "him";
    case Extensions::Gender::Female: return "her";
    }
    throw Extensions::ExtensionMethods::ThrowNotSupportedException(Gender);
}

void Player::SetFriendship(FriendshipStatus friendship) {
    // Unknown counts as no information: merging a copy that carries no friendship keeps the one
    // already known.
    if (friendship == FriendshipStatus::Unknown || friendship == _friendship) return;
    _friendship = friendship;
    // With no subscribers at this moment nothing is scheduled, so one who subscribes before the
    // next frame does not hear of this change.
    if (FriendshipChanged.IsEmpty()) return;
    RaiseOnMainThread(*this, [](const std::shared_ptr<Player>& player) { Utils::SafeInvoke(FriendshipChanged, player); });
}

void Player::CopyDataFrom(const Player& receivedPlayer) {
    // Members not named below, such as Gender, the Facebook data, LastAccess and ClientVersion,
    // keep the values of this object.
    if (&receivedPlayer == this) return;
    AvailableClients = receivedPlayer.AvailableClients;
    ExperiencePoints = receivedPlayer.ExperiencePoints;
    Title = receivedPlayer.Title;
    BannerId = receivedPlayer.BannerId;
    BannerPole = receivedPlayer.BannerPole;
    AchievementSeason = receivedPlayer.AchievementSeason;
    AchievementYear = receivedPlayer.AchievementYear;
    AchievementDivision = receivedPlayer.AchievementDivision;
    SetName(receivedPlayer.Name());
    MainColor = receivedPlayer.MainColor;
    SecondaryColor = receivedPlayer.SecondaryColor;
    PortraitId = receivedPlayer.PortraitId;
    // Friendship goes before status, because ConsiderStatusUpdate looks at it to decide whether
    // FriendStatusChanged is due.
    SetFriendship(receivedPlayer._friendship);
    // The status is copied into an object of its own, so that the two players do not share one
    // mutable record.
    if (receivedPlayer._lastStatusUpdate)
        ConsiderStatusUpdate(std::make_shared<PlayerStatusUpdate>(*receivedPlayer._lastStatusUpdate), true);
}

void Player::ConsiderStatusUpdate(std::shared_ptr<PlayerStatusUpdate> update, bool triggerEvents) {
    if (!update) return;
    // A later time stamp skips both checks. With equal stamps only the content decides: the same
    // content is dropped, while different content is still taken as the new status.
    if (_lastStatusUpdate && _lastStatusUpdate->LastStatusUpdateUtc >= update->LastStatusUpdateUtc) {
        if (_lastStatusUpdate->LastStatusUpdateUtc > update->LastStatusUpdateUtc) {
            Engine::Debug::LogWarning(vx::Format("Ignoring PlayerStatus update since OLDER than {0}: {1}.",
                                                 _lastStatusUpdate->LastStatusUpdateUtc, *update));
            return;
        }
        if (_lastStatusUpdate->IsEquivalentTo(update.get())) {
            Engine::Debug::Log(vx::Format("Ignoring PlayerStatus update since EQUIVALENT to previous {0} -> {1}.",
                                          *_lastStatusUpdate, *update));
            return;
        }
    }
    // This step is refused even when its time stamp is newer, so a player in match set-up has to
    // pass through some other status before waiting for automatic match making again.
    if (_lastStatusUpdate && _lastStatusUpdate->Status == PlayerStatus::MatchSetup &&
        update->Status == PlayerStatus::WaitingForAutoMatchmaking) {
        Engine::Debug::LogWarning(
            vx::Format("Ignoring PlayerStatus change from {0} to {1}", _lastStatusUpdate->Status, update->Status));
        return;
    }
    // The old record is replaced before any event is raised, so subscribers read the new status
    // from the player and get the old one as the argument.
    std::shared_ptr<const PlayerStatusUpdate> previous = std::exchange(_lastStatusUpdate, std::move(update));
    if (!triggerEvents) return;
    // A cheap test that avoids scheduling a call nobody would hear. Friendship is tested again
    // when the call runs, since it may have changed by then.
    const bool friendListens = _friendship == FriendshipStatus::Accepted && !FriendStatusChanged.IsEmpty();
    if (PlayerStatusChanged.IsEmpty() && !friendListens) return;
    RaiseOnMainThread(*this, [previous](const std::shared_ptr<Player>& player) {
        Utils::SafeInvoke(player->PlayerStatusChanged, player, previous);
        if (player->Friendship() == FriendshipStatus::Accepted) Utils::SafeInvoke(FriendStatusChanged, player);
    });
}

void Player::ManuallySetStatus(PlayerStatus status, std::optional<ClientAvailability> availability) {
    // A player without a status gets a default record first, which gives the comparison and the
    // copy below something to start from.
    if (!_lastStatusUpdate) _lastStatusUpdate = std::make_shared<PlayerStatusUpdate>();
    if (status == _lastStatusUpdate->Status && availability && *availability == _lastStatusUpdate->Availability) return;
    // Works on a copy, which carries over the remaining members such as the match id. Changing the
    // held record in place would make ConsiderStatusUpdate compare it with itself and ignore the
    // change as equivalent.
    auto update = std::make_shared<PlayerStatusUpdate>(*_lastStatusUpdate);
    update->Status = status;
    if (availability) update->Availability = *availability;
    update->LastStatusUpdateUtc = vx::DateTime::UtcNow();
    // The rules for received updates hold here too, so going from match set-up to automatic match
    // making is also ignored when set by hand.
    ConsiderStatusUpdate(std::move(update), true);
}

const TypeDescriptor& Player::Describe() {
    using P = Player;
    // Built once, on the first call, and shared from then on. Naming private members works because
    // this is a member function. A new field is not described until it is added here;
    // ChatPersonality is left out because it lives in memory only.
    static const TypeDescriptor descriptor = TypeDescriptor::For<P>("Player")
                                                 .Base<VexlingsEntity>()
                                                 .Field("ExperiencePoints", &P::ExperiencePoints)
                                                 .Field("PortraitId", &P::PortraitId)
                                                 .Field("MainColor", &P::MainColor)
                                                 .Field("SecondaryColor", &P::SecondaryColor)
                                                 .Field("BannerId", &P::BannerId)
                                                 .Field("BannerPole", &P::BannerPole)
                                                 .Field("AchievementSeason", &P::AchievementSeason)
                                                 .Field("AchievementYear", &P::AchievementYear)
                                                 .Field("AchievementDivision", &P::AchievementDivision)
                                                 .Field("Title", &P::Title)
                                                 .Field("LastStatusUpdate", &P::_lastStatusUpdate)
                                                 .Field("Friendship", &P::_friendship)
                                                 .Field("FacebookName", &P::FacebookName)
                                                 .Field("FacebookId", &P::FacebookId)
                                                 .Property("IsLinkedToFacebook", &P::IsLinkedToFacebook)
                                                 .Field("Gender", &P::Gender)
                                                 .Field("AvailableClients", &P::AvailableClients)
                                                 .Field("LastAccess", &P::LastAccess)
                                                 .Field("LastManualAdWatched", &P::LastManualAdWatched)
                                                 .Field("ClientVersion", &P::ClientVersion)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
