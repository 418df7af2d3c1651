/*
 * Decides whether a bot answers a chat message or a match event, and with what. Each personality
 * has a table of weighted answers per trigger, built once and shared by all AiChat objects. A
 * notification looks up its trigger and passes the answers to Answer, which lowers the weights
 * when the bot has spoken recently, draws, and schedules the chosen message. Messages and events
 * share the time of the last answer, so a reply to one also makes a reaction to the other less
 * likely.
 */
#include "lobby/chat/AiChat.h"

#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/Player.h"
#include "runtime/routines/Async.h"

#include "base/errors/Exception.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy {

namespace {

using M = Vexlings::IngameChatMessages;
using Utils::Coroutines::Async;
using E = ChatTriggeringEvent;
using P = Models::AiChatPersonalities;

// The weights of a trigger need not add up to 1; what is missing is the chance of silence.
// Sociable's answers to Damn add up to 0.6, and after PROBABILITY_MODIFIER at most 0.36 is left,
// so the bot stays silent at least 64% of the time.
std::map<P, AiChatPersonality> BuildPersonalities() {
    std::map<P, AiChatPersonality> all;
    auto& sociable = all[P::Sociable];
    sociable.MessageReactions[M::Damn].AddResponse(M::Ahahah, 0.35f).AddResponse(M::LikeIt, 0.2f).AddResponse(M::TakeThis, 0.05f);
    sociable.MessageReactions[M::Ouch].AddResponse(M::Ahahah, 0.5f).AddResponse(M::LikeIt, 0.3f).AddResponse(M::TakeThis, 0.05f);
    sociable.MessageReactions[M::LikeIt]
        .AddResponse(M::Ouch, 0.4f)
        .AddResponse(M::Damn, 0.15f)
        .AddResponse(M::WellPlayed, 0.2f)
        .AddResponse(M::Wtf, 0.05f);
    sociable.MessageReactions[M::TakeThis].AddResponse(M::Ouch, 0.1f).AddResponse(M::Damn, 0.2f);
    sociable.MessageReactions[M::WellPlayed].AddResponse(M::WellPlayed, 0.5f).AddResponse(M::Ahahah, 0.05f);
    sociable.MessageReactions[M::Wtf].AddResponse(M::Ahahah, 0.3f).AddResponse(M::LikeIt, 0.1f);
    sociable.MessageReactions[M::Ahahah].AddResponse(M::Ahahah, 0.3f);
    // GameLost brings taunts here and GameWon brings praise or Ouch, so both are treated as the
    // human player's result, not the bot's.
    sociable.EventReactions[E::GameLost].AddResponse(M::TakeThis, 0.25f).AddResponse(M::LikeIt, 0.25f).AddResponse(M::WellPlayed, 0.2f);
    sociable.EventReactions[E::GameWon].AddResponse(M::WellPlayed, 0.6f).AddResponse(M::Ouch, 0.3f);
    sociable.EventReactions[E::PlayerAnimalDead].AddResponse(M::TakeThis, 0.25f).AddResponse(M::LikeIt, 0.25f);
    sociable.EventReactions[E::BotAnimalDead].AddResponse(M::Ouch, 0.25f).AddResponse(M::Damn, 0.15f).AddResponse(M::WellPlayed, 0.05f);

    auto& aggressive = all[P::Aggressive];
    aggressive.MessageReactions[M::Damn].AddResponse(M::Ahahah, 0.05f).AddResponse(M::LikeIt, 0.3f).AddResponse(M::TakeThis, 0.5f);
    aggressive.MessageReactions[M::Ouch].AddResponse(M::Ahahah, 0.05f).AddResponse(M::LikeIt, 0.3f).AddResponse(M::TakeThis, 0.5f);
    aggressive.MessageReactions[M::LikeIt].AddResponse(M::Ouch, 0.05f).AddResponse(M::Damn, 0.75f).AddResponse(M::Wtf, 0.05f);
    aggressive.MessageReactions[M::TakeThis].AddResponse(M::Ouch, 0.05f).AddResponse(M::Damn, 0.7f);
    aggressive.MessageReactions[M::WellPlayed].AddResponse(M::LikeIt, 0.5f).AddResponse(M::TakeThis, 0.2f);
    aggressive.MessageReactions[M::Wtf].AddResponse(M::Ahahah, 0.1f).AddResponse(M::LikeIt, 0.1f);
    aggressive.MessageReactions[M::Ahahah].AddResponse(M::Ahahah, 0.05f);
    aggressive.EventReactions[E::GameLost].AddResponse(M::TakeThis, 0.45f).AddResponse(M::LikeIt, 0.45f);
    aggressive.EventReactions[E::GameWon].AddResponse(M::Damn, 0.2f);
    aggressive.EventReactions[E::PlayerAnimalDead].AddResponse(M::TakeThis, 0.45f).AddResponse(M::LikeIt, 0.35f);
    aggressive.EventReactions[E::BotAnimalDead].AddResponse(M::Damn, 0.35f);

    auto& shy = all[P::Shy];
    shy.MessageReactions[M::Damn].AddResponse(M::Ahahah, 0.2f);
    shy.MessageReactions[M::Ouch].AddResponse(M::Ahahah, 0.25f);
    shy.MessageReactions[M::LikeIt].AddResponse(M::Ouch, 0.25f).AddResponse(M::Damn, 0.15f);
    shy.MessageReactions[M::TakeThis].AddResponse(M::Ouch, 0.15f);
    shy.MessageReactions[M::WellPlayed].AddResponse(M::WellPlayed, 0.75f).AddResponse(M::Ahahah, 0.1f);
    shy.MessageReactions[M::Wtf].AddResponse(M::Ahahah, 0.2f);
    shy.MessageReactions[M::Ahahah].AddResponse(M::Ahahah, 0.2f);
    shy.EventReactions[E::GameLost].AddResponse(M::WellPlayed, 0.35f);
    shy.EventReactions[E::GameWon].AddResponse(M::WellPlayed, 0.65f);
    shy.EventReactions[E::PlayerAnimalDead].AddResponse(M::Ahahah, 0.15f);
    shy.EventReactions[E::BotAnimalDead].AddResponse(M::WellPlayed, 0.45f);
    return all;
}

} // namespace

// The two lists run in parallel, so index i of one belongs to index i of the other and both must
// grow together. Returning the object allows the chained calls of the tables.
AiChatResponses& AiChatResponses::AddResponse(Vexlings::IngameChatMessages response, float probability) {
    _responses.push_back(response);
    _probabilities.push_back(probability);
    return *this;
}

Vexlings::IngameChatMessages AiChatResponses::GetResponse(float attenuation) const {
    const float draw = Engine::Random::value();
    float sum = 0.0f;
    for (std::size_t i = 0; i < _responses.size(); ++i) {
        // With weights 0.35, 0.2 and 0.05 and an attenuation of 0.6, the running sums are 0.21,
        // 0.33 and 0.36. A draw of 0.30 picks the second answer, and a draw of 0.5 picks none.
        sum += _probabilities[i] * attenuation;
        if (sum >= draw) return _responses[i];
    }
    return Vexlings::IngameChatMessages::None;
}

const AiChatPersonality* AiChat::PersonalityOf(Models::AiChatPersonalities personality) {
    // Built on the first call and not changed afterwards, so the returned pointers stay valid and
    // AiChat can keep one without owning it.
    static const std::map<P, AiChatPersonality> personalities = BuildPersonalities();
    const auto found = personalities.find(personality);
    return found == personalities.end() ? nullptr : &found->second;
}

AiChat::AiChat(std::shared_ptr<Models::Player> opponent) : _opponent(std::move(opponent)) {
    if (!_opponent) throw vx::ArgumentNullException("opponent");
    // A bot profile without a personality has no tables: it never answers.
    _aiPersonality = PersonalityOf(_opponent->ChatPersonality);
}

void AiChat::Answer(const AiChatResponses& responses, float lowest, float fullAfter, float minDelay, float maxDelay) {
    const double now = Engine::Time::unscaledTimeAsDouble();
    // Rises from 0 just after an answer to 1 once `fullAfter` seconds have passed; the clamp keeps
    // longer silences from raising the chance further. The last answer time starts at 0, so before
    // the first answer the fraction follows the engine's own clock.
    const float fraction = std::clamp(static_cast<float>((now - _lastMessageTime) / fullAfter), 0.0f, 1.0f);
    // For a chat message 15 s after the last answer, with lowest 0.05 and fullAfter 30, this gives
    // (0.05 + 0.95 x 0.5) x 0.6 = 0.315.
    const float attenuation = (lowest + (1.0f - lowest) * fraction) * PROBABILITY_MODIFIER;
    const Vexlings::IngameChatMessages response = responses.GetResponse(attenuation);
    // Silence leaves the last answer time alone, so the chance keeps recovering.
    if (response == Vexlings::IngameChatMessages::None) return;
    // Set when the answer is chosen, not when it is shown, so a trigger arriving during the delay
    // already meets the lowered chance.
    _lastMessageTime = now;
    // The action captures only the response, not this object, so it does not depend on the AiChat
    // still existing when it runs. If there is no chat by then, the answer is dropped.
    Async::Call(Engine::Random::Range(minDelay, maxDelay), Async::Action([response] {
                    if (ChatManager* chat = MatchSetup::Chat()) chat->ShowAiChatMessage(response);
                }),
                Async::AsyncTimeMode::UnscaledTime);
}

void AiChat::NotifyChatMessageSent(Vexlings::IngameChatMessages message) {
    if (_aiPersonality == nullptr) return;
    // A trigger missing from the table means silence, and find leaves the shared table without a
    // new empty entry.
    const auto found = _aiPersonality->MessageReactions.find(message);
    if (found == _aiPersonality->MessageReactions.end()) return;
    Answer(found->second, 0.05f, 30.0f, 4.5f, 10.0f);
}

void AiChat::NotifyChatEvent(ChatTriggeringEvent chatEvent) {
    if (_aiPersonality == nullptr) return;
    const auto found = _aiPersonality->EventReactions.find(chatEvent);
    if (found == _aiPersonality->EventReactions.end()) return;
    // Events recover faster than messages and from a higher floor: 7.5 s after an answer the
    // attenuation is (0.2 + 0.8 x 0.5) x 0.6 = 0.36.
    Answer(found->second, 0.2f, 15.0f, 5.0f, 8.0f);
}

} // namespace Vexlings::Game::ApiProxy
