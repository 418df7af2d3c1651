/*
 * Queues the mascot's speeches, shows them part by part in the balloon and moves the mouth along
 * with the text. ShowHint fills the queue, ProceedToNextHint makes the front speech the current
 * one, and UpdateBaloonContent writes its next part and plans the mouth, which Update then plays
 * against real time. The animator closes the loop: triggers set here start its states, and its
 * states and clip events call back to fetch the next speech, mark the balloon as visible or put
 * the mascot away. The current speech is the shared state that decides whether a new one shows at
 * once or waits.
 */
#include "ui/toolkit/advisor/TalkingTavvo.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "runtime/events/SafeInvoke.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <cctype>
#include <map>

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::TalkingTavvo);

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// The mouth's shape and duration per lower-case character; characters without an entry (the h
// among them) take no time and leave the mouth as it is.
const std::map<char, TalkingTavvo::LetterTiming>& Letters() {
    // Times are relative and get divided by the chat speed: at the default 2.0 an 'a' lasts 0.5
    // seconds and a full stop 1.5. Punctuation, spaces and line breaks have a beak opening of 0,
    // so they act as pauses with the beak closed.
    static const std::map<char, TalkingTavvo::LetterTiming> letters{
        {'a', {1.0f, 1.0f, 1.0f}},   {'b', {0.3f, 0.1f, 0.0f}},    {'c', {0.3f, 0.2f, 0.2f}},
        {'d', {0.25f, 0.15f, 0.25f}}, {'e', {0.8f, 0.75f, 0.1f}},  {'f', {0.3f, 0.1f, 0.0f}},
        {'g', {0.25f, 0.25f, 0.3f}}, {'i', {0.9f, 0.8f, 0.4f}},    {'j', {0.2f, 0.25f, 0.6f}},
        {'k', {0.2f, 0.3f, 0.5f}},   {'l', {0.2f, 0.2f, 1.0f}},    {'m', {0.3f, 0.05f, 0.0f}},
        {'n', {0.3f, 0.15f, 0.0f}},  {'o', {1.0f, 1.0f, 0.8f}},    {'p', {0.2f, 0.05f, 0.7f}},
        {'q', {0.4f, 0.5f, 0.5f}},   {'r', {0.3f, 0.3f, 0.1f}},    {'s', {0.25f, 0.25f, 0.7f}},
        {'t', {0.2f, 0.3f, 1.0f}},   {'u', {0.8f, 0.75f, 0.2f}},   {'v', {0.3f, 0.2f, 0.1f}},
        {'w', {0.4f, 0.5f, 0.5f}},   {'x', {0.3f, 0.45f, 0.7f}},   {'y', {0.8f, 0.75f, 0.8f}},
        {'z', {0.3f, 0.35f, 0.7f}},  {',', {1.5f, 0.0f, 0.7f}},    {';', {2.0f, 0.0f, 0.9f}},
        {'!', {2.0f, 0.0f, 1.0f}},   {'?', {2.0f, 0.0f, 1.0f}},    {':', {2.0f, 0.0f, 1.0f}},
        {'-', {2.0f, 0.0f, 1.0f}},   {'.', {3.0f, 0.0f, 1.0f}},    {' ', {1.0f, 0.0f, 0.5f}},
        {'\n', {3.0f, 0.0f, 1.0f}},
    };
    return letters;
}

// The mouth starts moving a little after the balloon begins to show the text.
constexpr double kMouthStartDelay = 0.4;

// The search resumes behind the inserted text, so a replacement that contains the searched string
// is not replaced again. The searched string must not be empty, since an empty one matches at
// every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Only carriage returns and line feeds are cut, and only at the two ends; spaces and inner breaks
// stay. Text made of nothing but breaks becomes empty.
std::string TrimLineBreaks(const std::string& text) {
    const std::size_t start = text.find_first_not_of("\r\n");
    if (start == std::string::npos) return {};
    const std::size_t end = text.find_last_not_of("\r\n");
    return text.substr(start, end - start + 1);
}

} // namespace

TalkingTavvo::TalkingTavvo() = default;
TalkingTavvo::~TalkingTavvo() = default;

// Empty parts are dropped, so "A||||B" gives the two parts A and B. A message of separators alone
// gives no parts, and the balloon then falls back to the placeholder text.
TalkingTavvo::TavvoSpeech::TavvoSpeech(const std::string& message, std::string title, Engine::Color textColor,
                                       vx::ObjectRef<vx::Object> spriteAsset)
    : Title(std::move(title)), TextColor(textColor), SpriteAsset(std::move(spriteAsset)) {
    const std::string separator = TAVVO_PERIODS_SEPARATOR;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = message.find(separator, from);
        std::string part = message.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!part.empty()) _messageParts.push_back(std::move(part));
        if (at == std::string::npos) break;
        from = at + separator.size();
    }
}

// The queue of parts must not be empty, because taking the front of an empty deque is undefined;
// check HasMoreMessageParts first.
std::string TalkingTavvo::TavvoSpeech::TakeNextPart() {
    std::string part = std::move(_messageParts.front());
    _messageParts.pop_front();
    return part;
}

// The lookup is case-sensitive with lower-case keys, so callers lower the character first. On
// failure the output is left untouched.
bool TalkingTavvo::TryGetLetterTiming(char character, LetterTiming& timing) {
    const auto& letters = Letters();
    const auto found = letters.find(character);
    if (found == letters.end()) return false;
    timing = found->second;
    return true;
}

void TalkingTavvo::ShowHint(const std::string& message, const std::string& title, bool replaceImmediately) {
    // The talk colour is read only if the resource manager already exists; otherwise the text is
    // black.
    const Engine::Color color = AssetsDatabase::ResourceManager::IsCurrentlyInstanced()
                                    ? AssetsDatabase::ResourceManager::Singleton()->DefaultTavvoTalkColor
                                    : Engine::Color::black();
    ShowHint(message, title, replaceImmediately, color, {});
}

// A new speech takes one of three ways. A hidden mascot is activated and its animator fetches the
// speech, a visible mascot with nothing to say shows it directly, and a talking mascot leaves it
// in the queue. In the last case replaceImmediately hides the current speech, and the new one
// follows once the balloon has closed. An empty message queues nothing, but with
// replaceImmediately it still hides the current speech.
void TalkingTavvo::ShowHint(const std::string& message, const std::string& title, bool replaceImmediately,
                            Engine::Color textColor, vx::ObjectRef<vx::Object> spriteAsset) {
    if (!message.empty()) {
        // Clearing comes before adding, so the new speech survives and is next in line.
        if (replaceImmediately) _pendingMessages.clear();
        _pendingMessages.emplace_back(message, title, textColor, std::move(spriteAsset));
        Engine::SceneObject* object = gameObjectPtr();
        if (object && !object->activeSelf()) {
            // The animator enters its first state once the mascot is visible and shows the speech.
            object->SetActive(true);
            return;
        }
        if (!_currentDisplayedMessage) {
            ProceedToNextHint();
            return;
        }
    }
    if (replaceImmediately) HideHint();
}

// Waiting speeches are kept, so hiding moves on to the next one once the animator reaches its
// Waiting state. With no current speech the trigger is not set, which avoids a leftover hide
// closing a later balloon.
void TalkingTavvo::HideHint() {
    if (!_currentDisplayedMessage) return;
    _currentDisplayedMessage.reset();
    IsBaloonFullyVisible = false;
    if (_animator.alive()) _animator->SetTrigger(HIDE_HINT);
}

void TalkingTavvo::ProceedToNextHint() {
    if (IsDestroyed()) return;
    // A hide still pending here would be accepted from any state and close the balloon that is
    // about to open.
    if (_animator.alive()) _animator->ResetTrigger(HIDE_HINT);
    if (!_pendingMessages.empty()) {
        // This replaces the current speech even if some of its parts were not shown yet; those are
        // dropped.
        _currentDisplayedMessage.emplace(std::move(_pendingMessages.front()));
        _pendingMessages.pop_front();
        // The text is written before the show trigger, so the balloon opens with the new content,
        // and listeners are told last, when the speech is already current.
        UpdateBaloonContent();
        if (_animator.alive()) _animator->SetTrigger(SHOW_HINT);
        Utils::ExtensionMethods::SafeInvoke(NewHintDisplaying);
    } else if (!_currentDisplayedMessage) {
        UpdateBaloonContent();
    }
}

// The balloon stays open: no trigger is set and NewHintDisplaying is not raised. For "A||B" the
// first call shows B and answers true, the next answers false.
bool TalkingTavvo::ShowRemainingMessageParts() {
    if (!_currentDisplayedMessage || !_currentDisplayedMessage->HasMoreMessageParts()) return false;
    UpdateBaloonContent();
    return true;
}

void TalkingTavvo::SetText(const std::string& text) {
    if (_text.alive()) _text->SetText(text);
}

void TalkingTavvo::SetTitle(const std::string& title) {
    if (!_title.alive()) return;
    _title->SetText(title);
    // An empty title switches its object off instead of leaving a blank label.
    _title->gameObject()->SetActive(!title.empty());
}

// The mascot stays active until the exit clip reports its end. Queued speeches are not cleared.
void TalkingTavvo::HideTavvo(std::function<bool()> performOnClosed) {
    _performOnClosed = std::move(performOnClosed);
    if (_animator.alive()) {
        _animator->SetTrigger(HIDE_ALL);
        // Exit has a transition on the show trigger, so one left pending would bring the balloon
        // straight back; a pending hide would likewise pull the animator out of Exit.
        _animator->ResetTrigger(SHOW_HINT);
        _animator->ResetTrigger(HIDE_HINT);
    }
    _currentDisplayedMessage.reset();
    IsBaloonFullyVisible = false;
}

// An answer of false keeps the mascot active and leaves its state untouched. With true, or with no
// callback, it goes inactive, and the next ShowHint has to activate it again.
void TalkingTavvo::OnExitAnimationCompleted() {
    if (_performOnClosed && !_performOnClosed()) return;
    _currentDisplayedMessage.reset();
    IsBaloonFullyVisible = false;
    if (Engine::SceneObject* object = gameObjectPtr()) object->SetActive(false);
}

// Unlike HideHint this only forgets the current speech: no hide animation is triggered.
void TalkingTavvo::SetIsHintVisible(bool value) {
    if (value)
        throw vx::InvalidOperationException(
            "Cannot assign 'true' value to IsHintVisible. Assign to _currentDisplayedMessage instead.");
    _currentDisplayedMessage.reset();
}

// The height is that of the text's parent area, not of the balloon graphic. It is 0 when no speech
// is current or the area cannot be found.
float TalkingTavvo::CurrentBaloonHeight() const {
    if (!_currentDisplayedMessage || !_text.alive()) return 0.0f;
    const vx::ObjectRef<Engine::SceneObject> parent = _text->gameObject()->parent();
    const auto rect = parent.alive() ? parent->GetComponent<Engine::RectTransform>() : vx::ObjectRef<Engine::RectTransform>();
    return rect.alive() ? rect->rect().height : 0.0f;
}

std::string TalkingTavvo::CurrentMessageShown() const { return _text.alive() ? _text->text() : std::string(); }

void TalkingTavvo::UpdateBaloonContent() {
    if (!_currentDisplayedMessage || !_currentDisplayedMessage->HasMoreMessageParts()) {
        SetText(DEFAULT_EMPTY_MESSAGE);
        SetTitle("");
        return;
    }
    TavvoSpeech& speech = *_currentDisplayedMessage;
    SetTitle(speech.Title);
    // The title is cleared after its first use, so the following parts pass an empty one and the
    // title disappears from the second part on.
    speech.Title.clear();
    std::string text = speech.TakeNextPart();
    ReplaceAll(text, "<em>", "<style=EM>");
    ReplaceAll(text, "</em>", "</style>");
    // Trimming each part lets authors put the separator on a line of its own without blank lines
    // showing in the balloon.
    text = TrimLineBreaks(text);
    SetText(text);
    if (_text.alive()) _text->SetColor(speech.TextColor);
    PlanMouth(text, Engine::Time::realtimeSinceStartupAsDouble() + kMouthStartDelay);
}

// Replaces any earlier plan. Each position is due when its letter starts, and the letter's time
// moves the next one: "ab" from 10.0 at speed 2.0 puts a at 10.0 and b at 10.5. Text between angle
// brackets is skipped, so formatting tags are not spoken. The closing entry is due at 0.0, a time
// already past, so Update takes it on the call after the last letter. Empty text leaves just that
// entry.
void TalkingTavvo::PlanMouth(const std::string& shownText, double startTime) {
    _lettersToSpell.clear();
    double t = startTime;
    bool insideTag = false;
    for (const char raw : shownText) {
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        if (c == '<') {
            insideTag = true;
            continue;
        }
        if (c == '>') {
            insideTag = false;
            continue;
        }
        LetterTiming timing;
        if (insideTag || !TryGetLetterTiming(c, timing)) continue;
        _lettersToSpell.push_back({t, timing.BeakOpening, timing.Tongue});
        // The chat speed must be above zero; doubling it halves every duration.
        t += timing.Time / _chatSpeed;
    }
    // The beak closes after the last letter.
    _lettersToSpell.push_back({0.0, 0.0f, 0.0f});
}

// This runs each time the mascot becomes active, so a changed player colour is picked up at its
// next appearance.
void TalkingTavvo::OnEnable() { ApplyPlayerColors(); }

void TalkingTavvo::ApplyPlayerColors() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player || (player->MainColor == _appliedForeColor && player->SecondaryColor == _appliedBackColor)) return;
    try {
        if (_innerBackground.alive())
            GuiExtensions::SetColorShader(_innerBackground.get(), ColorShader::Hsv, Utils::ExtensionMethods::ToColor(player->MainColor));
        if (_outerBackground.alive())
            GuiExtensions::SetColorShader(_outerBackground.get(), ColorShader::Hsv,
                                          Utils::ExtensionMethods::ToColor(player->SecondaryColor));
        // The colours are remembered only after both images were handled, so if tinting throws,
        // the next activation tries again. The exception is logged and does not leave this method.
        _appliedForeColor = player->MainColor;
        _appliedBackColor = player->SecondaryColor;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void TalkingTavvo::Update() {
    if (!_animator.alive()) return;
    // At most one position is taken per call, so after a long frame the overdue letters follow one
    // by one on the next calls. Real time keeps the plan running while the game is paused.
    if (!_lettersToSpell.empty() && _lettersToSpell.front().DueAt <= Engine::Time::realtimeSinceStartupAsDouble()) {
        _desiredBeakOpening = _lettersToSpell.front().BeakOpening;
        _desiredTongue = _lettersToSpell.front().Tongue;
        _lettersToSpell.pop_front();
    }
    // Once both values have reached their targets, the smoothing and the animator writes are
    // skipped until the plan sets a new target.
    if (_currentBeakOpening == _desiredBeakOpening && _currentTongue == _desiredTongue) return;
    // Beak and tongue each keep their own velocity between calls, because the smoothing continues
    // from it; sharing one would mix the two movements.
    _currentBeakOpening = Engine::Mathf::SmoothDamp(_currentBeakOpening, _desiredBeakOpening, _beakVelocity, _beakUpdateTime);
    _currentTongue = Engine::Mathf::SmoothDamp(_currentTongue, _desiredTongue, _tongueVelocity, _beakUpdateTime);
    _animator->SetFloat(BEAK_OPENING_PARAMETER, _currentBeakOpening);
    _animator->SetFloat(TONGUE_PARAMETER, _currentTongue);
}

void TalkingTavvo::OnPointerClick(Engine::PointerEventData&) { Utils::ExtensionMethods::SafeInvoke(_onClick); }

// The names must equal those given to the clips in the animator's controller; other events are
// ignored.
void TalkingTavvo::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "OnShowHintAnimationCompleted") OnShowHintAnimationCompleted();
    else if (animationEvent.functionName == "OnExitAnimationCompleted") OnExitAnimationCompleted();
}

void ProceedToNextHint::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    // The mascot is looked up on first entry and kept, and looked up again only if the kept
    // reference has died.
    if (!_tavvo.alive()) _tavvo = animator.gameObject()->GetComponent<TalkingTavvo>();
    if (_tavvo.alive()) _tavvo->ProceedToNextHint();
}

} // namespace Vexlings::Game::Battlefield::GUI
