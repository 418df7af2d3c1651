#pragma once
// The online bot's side of the in-match chat: it answers the player's canned messages and the
// match's events now and then, by the bot profile's personality, after a pause as a person would.
// A bot without a personality stays silent.

#include "models/match/IngameChatMessages.h"
#include "models/player/AiChatPersonalities.h"

#include "base/types/Enum.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::ApiProxy {

VX_ENUM(ChatTriggeringEvent, std::uint8_t, (None, 0), (GameWon, 1), (GameLost, 2), (BotAnimalDead, 3), (PlayerAnimalDead, 4))

// The weighted answers to one trigger, in the order they are tried.
class AiChatResponses {
public:
    AiChatResponses& AddResponse(Vexlings::IngameChatMessages response, float probability);
    // The first answer at which the running sum of weight x attenuation reaches a draw from 0 to 1
    // (the engine's generator); None when the list ends first.
    Vexlings::IngameChatMessages GetResponse(float attenuation) const;

private:
    std::vector<Vexlings::IngameChatMessages> _responses;
    std::vector<float> _probabilities;
};

struct AiChatPersonality {
    std::map<Vexlings::IngameChatMessages, AiChatResponses> MessageReactions;
    std::map<ChatTriggeringEvent, AiChatResponses> EventReactions;
};

class AiChat {
public:
    static constexpr float PROBABILITY_MODIFIER = 0.6f;

    // ArgumentNullException "opponent".
    explicit AiChat(std::shared_ptr<Models::Player> opponent);

    // The bot may answer, 4.5 to 10 s later, through the chat of the set-up current by then.
    void NotifyChatMessageSent(Vexlings::IngameChatMessages message);
    // The bot may react, 5 to 8 s later.
    void NotifyChatEvent(ChatTriggeringEvent chatEvent);

    // The reaction tables of a personality; none for None.
    static const AiChatPersonality* PersonalityOf(Models::AiChatPersonalities personality);

private:
    void Answer(const AiChatResponses& responses, float lowest, float fullAfter, float minDelay, float maxDelay);

    std::shared_ptr<Models::Player> _opponent;
    const AiChatPersonality* _aiPersonality = nullptr;
    double _lastMessageTime = 0.0;
};

} // namespace Vexlings::Game::ApiProxy
