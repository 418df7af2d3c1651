#pragma once
// A player as the others see him: profile, appearance, level, friendship with the logged-in player
// and live status. Opponents, friends, the online bot and the local AI are Players; the JSON reader
// keeps one Player object per player id, so screens holding a player see its later updates.
//
// Events name the player by shared pointer and are raised on the main thread in the frame-update
// phase, at once when the change is made there and otherwise at the next frame update. A player not
// held by a shared pointer has nobody to hand to its subscribers and raises nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/time/DateTime.h"
#include "base/types/Event.h"
#include "models/extensions/Gender.h"
#include "models/player/AiChatPersonalities.h"
#include "models/player/FriendshipStatus.h"
#include "models/player/PlayerStatusUpdate.h"
#include "models/player/PlayerTitle.h"
#include "models/ranking/Rank.h"
#include "models/ranking/Season.h"
#include "models/RunningVersionInfo.h"
#include "models/settings/ClientType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Player : public VexlingsEntity, public std::enable_shared_from_this<Player> {
public:
    // The server's online bot account, which stands in for a person.
    static constexpr std::int32_t ONLINE_BOT_ID = 235;
    // The bot's name until its displayed details are filled in.
    static constexpr std::string_view ONLINE_BOT_NAME = "ONLINE_BOT";
    // The local AI's player record.
    static constexpr std::int32_t LOCAL_AI_ID = -1;
    static constexpr float ExponentialLevelGrowRate = 1.5f;
    // Levels are 16-bit: the experience of the highest one is the most a player can level to.
    static constexpr std::int16_t MaxLevel = INT16_MAX;

    std::int32_t ExperiencePoints = 0;
    std::int32_t PortraitId = 0;
    std::int32_t MainColor = 0;
    std::int32_t SecondaryColor = 0;
    std::int32_t BannerId = 0;
    // The banner pole, by ranked league.
    Rank BannerPole = Rank::None;
    // The season of the best ranked achievement.
    Season AchievementSeason = Season::Spring;
    // Its year, as year minus 2000.
    std::uint8_t AchievementYear = 0;
    std::uint8_t AchievementDivision = 0;
    PlayerTitle Title = PlayerTitle::None;
    std::string FacebookName;
    std::optional<std::int64_t> FacebookId;
    Extensions::Gender Gender = Extensions::Gender::NotAvailable;
    // The platforms the player uses.
    ::Vexlings::ClientType AvailableClients = ::Vexlings::ClientType::Undefined;
    vx::DateTime LastAccess;
    // When the player last watched a rewarded video on request.
    vx::DateTime LastManualAdWatched;
    std::optional<RunningVersionInfo> ClientVersion;
    // In memory only.
    AiChatPersonalities ChatPersonality = AiChatPersonalities::None;

    // Argument: the player whose friendship changed.
    static inline vx::Event<std::shared_ptr<Player>> FriendshipChanged;
    // Argument: a friend (friendship Accepted) whose status changed.
    static inline vx::Event<std::shared_ptr<Player>> FriendStatusChanged;
    // Arguments: this player and its previous status, none when it had none.
    vx::Event<std::shared_ptr<Player>, std::shared_ptr<const PlayerStatusUpdate>> PlayerStatusChanged;

    Player() = default;
    Player(const Player&) = default;
    Player& operator=(const Player&) = default;

    // floor((xp / 100) ^ (2/3)) + 1, at most MaxLevel.
    static std::int16_t XpToLevel(std::int32_t xp);
    // 0 below level 1, else ceil((level - 1) ^ 1.5 x 100).
    static std::int32_t LevelToXp(std::int16_t level);
    // "You reached <style=XP>level {0}</style>".
    static std::string GetLevelUpMessage(std::int32_t levelReached);

    std::int16_t Level() const { return XpToLevel(ExperiencePoints); }
    // The experience of the next level; at the highest level, of the level after it all the same,
    // so that the gap never turns negative or zero.
    std::int32_t NextLevelXp() const;
    std::int32_t NextLevelXpGap() const;
    // Experience beyond the current level's.
    std::int32_t ExtraLevelXp() const;

    bool IsLocalAi() const noexcept { return Id() == LOCAL_AI_ID; }
    bool IsOnlineBot() const noexcept { return Id() == ONLINE_BOT_ID; }
    // The bot's displayed details have replaced its placeholder name.
    bool AreFakeBotDetailsLoaded() const;

    // For the online bot and the local AI, the logged-in player's own lobby status; otherwise the
    // last accepted status, Offline without one.
    PlayerStatus Status() const;
    ClientAvailability Availability() const;
    std::optional<std::int32_t> MatchId() const;
    // The minimum date without a status.
    vx::DateTime LastStatusUpdateUtc() const;
    const std::shared_ptr<PlayerStatusUpdate>& LastStatusUpdate() const noexcept { return _lastStatusUpdate; }
    // The player runs the same game version as this device.
    bool SameInstalledVersion() const;
    // A friend whose last status has vocal messages on.
    bool CanReceiveVocalMessages() const;
    virtual bool IsLinkedToFacebook() const { return _isLinkedToFacebook; }

    // Pronouns by the player's gender; NotSupportedException for a value that names none.
    std::string HeShe() const;
    std::string HisHer() const;
    std::string HimHer() const;

    FriendshipStatus Friendship() const noexcept { return _friendship; }
    // Unknown and the current value change nothing; a change raises FriendshipChanged.
    void SetFriendship(FriendshipStatus friendship);

    // Merges a freshly read copy of this player: profile and appearance are taken, friendship goes
    // through its setter and the copy's status is offered as an update.
    void CopyDataFrom(const Player& receivedPlayer);
    // Takes `update` as the new status unless it is older than the last one, the same moment with
    // the same content, or a step from match set-up back to automatic match making (each ignored
    // and logged). With `triggerEvents`, subscribers hear of the change.
    void ConsiderStatusUpdate(std::shared_ptr<PlayerStatusUpdate> update, bool triggerEvents);
    // A status made on this device from the last one, stamped now (UTC). The same status with the
    // same availability makes none; without an availability a new one is always made.
    void ManuallySetStatus(PlayerStatus status, std::optional<ClientAvailability> availability);

    static const TypeDescriptor& Describe();

protected:
    void SetIsLinkedToFacebook(bool linked) { _isLinkedToFacebook = linked; }

private:
    std::shared_ptr<PlayerStatusUpdate> _lastStatusUpdate;
    FriendshipStatus _friendship = FriendshipStatus::Unknown;
    bool _isLinkedToFacebook = false;
};

} // namespace Vexlings::Models
