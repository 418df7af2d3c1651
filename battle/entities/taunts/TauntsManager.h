#pragma once
// Detects the feats of a turn (kills by fire, shock or blast, double and triple kills, own goals,
// headshots, animals sent flying), raises TauntTriggered at once, which the in-match missions
// count, and shows each taunt in turn with its sound. Taunts are presentation only: nothing here
// feeds the simulation, and the timing of their display uses the engine's clocks freely.

#include "battle/entities/TauntType.h"
#include "battle/entities/taunts/EnqueuedTaunt.h"
#include "models/match/ScreenSide.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/math/Color.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AssetField;
}

namespace Vexlings::Game::Battlefield::Core {

class Animal;
class Match;

class TauntsManager : public Utils::SingletonBehaviour<TauntsManager> {
public:
    // The defending side's health share above which a triple kill is the ultra kill.
    static constexpr float RAMPAGE_HEALTH_THRESHOLD = 0.8f;

    // The overlay's animation length when no overlay tells it.
    static constexpr float DEFAULT_OVERLAY_DURATION = 1.5f;

    TauntsManager();
    ~TauntsManager() override;

    // Template values: the text, colour and sound of each taunt. A type missing from a table shows
    // with its own name, in white, and without sound.
    std::map<TauntType, vx::ObjectRef<Engine::AudioClip>> _sounds;
    std::map<TauntType, std::string> _messages;
    std::map<TauntType, Engine::Color> _colors;
    float _doubleKillThreshold = 40.0f;
    float _tripleKillThreshold = 40.0f;
    float _timeBetweenTaunts = 0.1f;
    float _delayForFirstTaunt = 0.35f;

    // A copy takes the template values, not the match it was bound to. The content writes each
    // table as an object keyed by the taunt types' names.
    template <class V>
    static void Fields(V& v) {
        v.Value("Sounds", &TauntsManager::_sounds, &ReadSounds);
        v.Value("Messages", &TauntsManager::_messages, &ReadMessages);
        v.Value("Colors", &TauntsManager::_colors, &ReadColors);
        v.Value("DoubleKillThreshold", &TauntsManager::_doubleKillThreshold);
        v.Value("TripleKillThreshold", &TauntsManager::_tripleKillThreshold);
        v.Value("TimeBetweenTaunts", &TauntsManager::_timeBetweenTaunts);
        v.Value("DelayForFirstTaunt", &TauntsManager::_delayForFirstTaunt);
    }

    static void ReadSounds(const Engine::AssetField& field, std::map<TauntType, vx::ObjectRef<Engine::AudioClip>>& table);
    static void ReadMessages(const Engine::AssetField& field, std::map<TauntType, std::string>& table);
    static void ReadColors(const Engine::AssetField& field, std::map<TauntType, Engine::Color>& table);
    // Takes the template values of `source` (the battle's template of the manager).
    void TakeTemplateValues(const TauntsManager& source);

    // Raised when a taunt is enqueued, before it shows.
    vx::Event<std::shared_ptr<EnqueuedTaunt>> TauntTriggered;
    // Raised when a taunt shows (the taunt overlay plays it).
    vx::Event<std::shared_ptr<EnqueuedTaunt>> TauntShown;

    void Initialize();
    void ResetDeathTimes();
    float GetDefendingAnimalsHealth() const;
    void HandleAnimalKilled(Animal* killedAnimal);
    void EnqueueTaunt(TauntType type, vx::ObjectRef<Opponent> responsible);
    void ShowTaunt(std::shared_ptr<EnqueuedTaunt> taunt);
    // Drops the taunts still waiting to show and removes the manager.
    void CancelAll();

    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;

private:
    vx::ObjectRef<Match> _match;
    float _nextTauntTime = 0.0f;
    float _totalAnimalHealth = 0.0f;
    bool _isTripleKillTriggered = false;
    bool _isFailshotTriggered = false;
    std::map<Models::ScreenSide, std::vector<float>> _deathTimes;
};

} // namespace Vexlings::Game::Battlefield::Core
