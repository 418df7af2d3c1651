#pragma once
// The game's mascot with a speech balloon: it queues speeches, shows each in parts (split at "||"),
// and moves its beak and tongue letter by letter while a part is written out. The help advisor
// speaks through it; its animator calls back at fixed moments (shown, hidden, gone).

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/animation/AnimatorStateBehaviour.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/ui/events/EventInterfaces.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Animator;
class Image;
class RichText;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class TalkingTavvo : public Engine::ComponentBase<TalkingTavvo>,
                     public Engine::IPointerClickHandler,
                     public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* SHOW_HINT = "ShowHint";
    static constexpr const char* HIDE_HINT = "HideHint";
    static constexpr const char* HIDE_ALL = "HideAll";
    static constexpr const char* BEAK_OPENING_PARAMETER = "BeakOpening";
    static constexpr const char* TONGUE_PARAMETER = "Tongue";
    static constexpr const char* TAVVO_PERIODS_SEPARATOR = "||";
    static constexpr const char* DEFAULT_EMPTY_MESSAGE = "...";

    // One mouth position: how long it lasts (relative), how far the beak opens and the tongue shows.
    struct LetterTiming {
        float Time = 0.0f;
        float BeakOpening = 0.0f;
        float Tongue = 0.0f;
    };

    // A queued speech: its parts (the message split at "||", empty parts dropped), the title that
    // only the first part carries, the text colour and the inline sprites' asset.
    class TavvoSpeech {
    public:
        TavvoSpeech(const std::string& message, std::string title, Engine::Color textColor,
                    vx::ObjectRef<vx::Object> spriteAsset);
        std::string Title;
        Engine::Color TextColor;
        vx::ObjectRef<vx::Object> SpriteAsset;
        bool HasMoreMessageParts() const { return !_messageParts.empty(); }
        std::string TakeNextPart();

    private:
        std::deque<std::string> _messageParts;
    };

    TalkingTavvo();
    ~TalkingTavvo() override;

    // Set on the template.
    vx::ObjectRef<Engine::Animator> _animator;
    vx::ObjectRef<Engine::RichText> _text;
    vx::ObjectRef<Engine::RichText> _title;
    vx::ObjectRef<Engine::Image> _innerBackground;
    vx::ObjectRef<Engine::Image> _outerBackground;
    float _beakUpdateTime = 0.15f;
    float _chatSpeed = 2.0f;
    // Raised when the mascot is clicked.
    vx::Event<> _onClick;

    template <class V>
    static void Fields(V& v) {
        v.Link("_animator", &TalkingTavvo::_animator);
        v.Link("_text", &TalkingTavvo::_text);
        v.Link("_title", &TalkingTavvo::_title);
        v.Link("_innerBackground", &TalkingTavvo::_innerBackground);
        v.Link("_outerBackground", &TalkingTavvo::_outerBackground);
        v.Value("_beakUpdateTime", &TalkingTavvo::_beakUpdateTime);
        v.Value("_chatSpeed", &TalkingTavvo::_chatSpeed);
    }

    // Raised when a queued speech starts to show.
    vx::Event<> NewHintDisplaying;
    // Set once the balloon's show animation has completed.
    bool IsBaloonFullyVisible = false;

    // The speech queue: with the resource manager's default talk colour and no sprite asset.
    void ShowHint(const std::string& message, const std::string& title, bool replaceImmediately);
    void ShowHint(const std::string& message, const std::string& title, bool replaceImmediately, Engine::Color textColor,
                  vx::ObjectRef<vx::Object> spriteAsset);
    void HideHint();
    void ProceedToNextHint();
    // Shows the next part of the displayed speech and answers true; false when it has none left.
    bool ShowRemainingMessageParts();
    void SetText(const std::string& text);
    void SetTitle(const std::string& title);
    // Leaves the screen; `performOnClosed` is asked when the exit animation ends whether the mascot
    // may now go inactive.
    void HideTavvo(std::function<bool()> performOnClosed);
    void OnShowHintAnimationCompleted() { IsBaloonFullyVisible = true; }
    void OnExitAnimationCompleted();

    bool IsHintVisible() const { return _currentDisplayedMessage.has_value(); }
    // Only false may be set ("true" is an InvalidOperationException).
    void SetIsHintVisible(bool value);
    float CurrentBaloonHeight() const;
    std::string CurrentMessageShown() const;
    bool MoreHintsToShow() const { return !_pendingMessages.empty(); }
    static bool TryGetLetterTiming(char character, LetterTiming& timing);

    // The mouth plan still to play: each position with the real time it is due at.
    struct PlannedLetter {
        double DueAt = 0.0;
        float BeakOpening = 0.0f;
        float Tongue = 0.0f;
    };
    const std::deque<PlannedLetter>& LettersToSpell() const { return _lettersToSpell; }
    // Plans the mouth for `shownText` from `startTime` on (real seconds since start-up).
    void PlanMouth(const std::string& shownText, double startTime);
    float CurrentBeakOpening() const { return _currentBeakOpening; }
    float CurrentTongue() const { return _currentTongue; }

    void OnEnable() override;
    void Update() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

private:
    void UpdateBaloonContent();
    void ApplyPlayerColors();

    float _desiredBeakOpening = 0.0f;
    float _currentBeakOpening = 0.0f;
    float _desiredTongue = 0.0f;
    float _currentTongue = 0.0f;
    float _beakVelocity = 0.0f;
    float _tongueVelocity = 0.0f;
    std::deque<TavvoSpeech> _pendingMessages;
    std::function<bool()> _performOnClosed;
    std::deque<PlannedLetter> _lettersToSpell;
    int _appliedForeColor = 0;
    int _appliedBackColor = 0;
    std::optional<TavvoSpeech> _currentDisplayedMessage;
};

// The animator state behaviour that has the mascot show its next queued speech when its state is
// entered (the mascot has become visible, or has hidden its balloon).
class ProceedToNextHint final : public Engine::AnimatorStateBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    vx::ObjectRef<TalkingTavvo> _tavvo;
};

} // namespace Vexlings::Game::Battlefield::GUI
