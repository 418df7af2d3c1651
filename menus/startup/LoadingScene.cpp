/*
 * Turns the progress of the static data load into a bar, changing sentences and finally a move to
 * the main menu. Waking subscribes to the load's events and to the login forms, and destruction
 * removes those same delegates. Between the two, Update runs the sentence timer, while
 * UpdateProgress moves the bar, whitens the background and brings the logo back after the welcome.
 * Two paths lead to the main menu, StaticDataReady and ProceedIfLoaded, and both decide under one
 * lock. Delayed steps capture what they need instead of the scene, so they still work if it is
 * destroyed meanwhile.
 */
#include "menus/startup/LoadingScene.h"

#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/startup/LoadingTip.h"
#include "runtime/ExecutionCycle.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/ProgramVersion.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/ConnectionProblem.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "base/text/Utf.h"
#include "engine/core/Random.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <mutex>

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::LoadingScene);

namespace Vexlings::Game::Menu {

namespace {

using Utils::Coroutines::Async;
using Utils::ExecutionFlow;
using Utils::Scene;

// The form check and the move to the main menu are one step.
std::recursive_mutex& AuthenticationCompleteEventLock() {
    // Recursive, so a thread that already holds it can enter StaticDataReady or ProceedIfLoaded
    // again, should loading the next scene lead back there, without blocking itself.
    static std::recursive_mutex lock;
    return lock;
}

// Each sentence is drawn at random among those not drawn yet, all of them again once every one has been.
class SentenceDraw {
public:
    // Hands out a reference to _last, so the text stays valid only until the next call. A new
    // round starts from the full list: with 22 sentences, the 23rd draw may repeat the 22nd.
    const std::string& Next() {
        if (_remaining.empty()) _remaining = LoadingScene::FunnyLoadingStatements();
        const int index = Engine::Random::Range(0, static_cast<int>(_remaining.size()));
        // Copied before the erase, which destroys or overwrites the element in the vector.
        _last = _remaining[static_cast<std::size_t>(index)];
        _remaining.erase(_remaining.begin() + index);
        return _last;
    }

private:
    std::vector<std::string> _remaining;
    std::string _last;
};

SentenceDraw& FunnySentences() {
    // One draw serves the whole run of the program, so coming back to this scene continues the
    // round instead of starting a new one.
    static SentenceDraw draw;
    return draw;
}

bool DataFullyLoaded() {
    // The instance test comes first, so the singleton is not asked for when there is none.
    return Data::GameData::IsCurrentlyInstanced() &&
           Data::GameData::Singleton()->StaticDataStatus() == Data::LoadingStatus::FullyLoaded;
}

} // namespace

const std::vector<std::string>& LoadingScene::FunnyLoadingStatements() {
    static const std::vector<std::string> sentences{
        "Finding Chameleons…",
        "Renewing Tavvo's driving license…",
        "Giving breath mints to Lions…",
        "Calibrating UFO's tractor ray…",
        "Heating up some lava…",
        "Packing up some crates…",
        "Gathering fresh carrots and eggs…",
        "Washing those banners…",
        "Plotting new missions…",
        "Attending Hippo's workout…",
        "Watering petunias…",
        "Unpacking toilet paper…",
        "Ironing cowboy boots…",
        "Refilling gum dispensers…",
        "Washing Pigs…",
        "Waiting for Turtles…",
        "Inspecting blackout causes…",
        "Double checking lightning rods…",
        "Trimming Goats beard…",
        "Waking up Pandas…",
        "Polishing bowling balls…",
        "Taking a towel for the sperm whale…",
    };
    return sentences;
}

void LoadingScene::InitializeOnAwake() {
    vx::ObjectRef<LoadingScene> self(this);
    Data::GameData& data = *Data::GameData::Singleton();
    // Each delegate is kept in a member because OnDestroy needs the same one to remove it. The
    // lambdas hold a weak reference and do nothing once the scene is gone.
    _onProgress = vx::Delegate<void(float, std::string)>::FromCallable("LoadingScene.UpdateProgress", [self](float completion, std::string phase) {
        if (self.alive()) self->UpdateProgress(completion, phase);
    });
    _onLoaded = vx::Delegate<void()>::FromCallable("LoadingScene.Landed", [self] {
        // Reports completion 1 with the landing text, which UpdateProgress shows and which also
        // ends the chain of sentences.
        if (self.alive()) self->UpdateProgress(1.0f, kLandingText);
    });
    data.StaticDataLoadingProgress.Add(_onProgress);
    data.StaticDataLoaded.Add(_onLoaded);
    // The bar creeps to a quarter while the first answers come.
    if (_progressBar.alive()) _progressBar->SetPercentage(0.25f, 10.0f, Utils::ProgressSoundType::None);
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (_versionLabel.alive()) _versionLabel->SetText("v" + Utils::kProgramVersion.ToString());
    _onFormShown = vx::Delegate<void(LoginFormType)>::FromCallable("LoadingScene.HideHints", [self](LoginFormType form) {
        if (self.alive()) self->HideHints(form);
    });
    AuthenticationPanel::FormShown.Add(_onFormShown);
    // Both conditions count: after a manual log-out the tip stays away even if a player name is
    // still stored.
    if (!ApiProxy::AuthenticationManager::ManuallyLoggedOut() && !ApiProxy::AuthenticationManager::PlayerName().empty())
        LoadingTip::Show();
    // Starts the chain: the call shows a sentence and sets the time at which Update asks for the
    // next.
    ShowNextFunnySentence();
}

void LoadingScene::OnDestroy() {
    // The data object may be gone before this scene, so it is tested first. FormShown belongs to
    // the class and needs no instance.
    if (Data::GameData::IsCurrentlyInstanced()) {
        Data::GameData::Singleton()->StaticDataLoadingProgress.Remove(_onProgress);
        Data::GameData::Singleton()->StaticDataLoaded.Remove(_onLoaded);
    }
    AuthenticationPanel::FormShown.Remove(_onFormShown);
    BaseMenuScene::OnDestroy();
}

void LoadingScene::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    // Clearing these has to come after OnDestroy's Remove calls, which need the original
    // delegates. It also lets go of whatever the callbacks captured.
    _onProgress = {};
    _onLoaded = {};
    _onFormShown = {};
    _onWelcomingTavvoPressed = nullptr;
}

void LoadingScene::ShowNextFunnySentence() {
    // Returning here sets no new time, so the chain stops once the load is complete.
    if (_currentProgress >= 1.0f || IsDestroyed()) return;
    std::string text = "Connection problem";
    const bool connectionProblem = Battlefield::GUI::ConnectionProblem::IsCurrentlyInstanced() &&
                                   Battlefield::GUI::ConnectionProblem::Singleton()->Status() != Battlefield::GUI::InternetConnectionStatus::Available;
    // During a connection problem the bar's text is left alone and no sentence is used up. The
    // placeholder text then only determines how long to wait before looking again.
    if (!connectionProblem) {
        text = FunnySentences().Next();
        if (_progressBar.alive()) _progressBar->SetText(text);
    }
    // Counts characters, not bytes: "Washing Pigs…" is 13 characters but 15 bytes in UTF-8, as the
    // ellipsis alone takes three.
    const float seconds = _timeBetweenFunnyStatements.GetOutput(static_cast<float>(vx::Utf8ToUtf32(text).size()));
    // Unscaled time keeps the sentences changing even when the game's time scale is zero.
    _nextFunnySentenceAt = Engine::Time::unscaledTimeAsDouble() + seconds;
}

void LoadingScene::Update() {
    BaseMenuScene::Update();
    // The sentences change with the scene's own frames, so nothing of them outlives the scene.
    if (_nextFunnySentenceAt && Engine::Time::unscaledTimeAsDouble() >= *_nextFunnySentenceAt) {
        // Cleared before the call, because ShowNextFunnySentence may return without setting a new
        // time; the old one would then trigger it again in every frame.
        _nextFunnySentenceAt.reset();
        ShowNextFunnySentence();
    }
}

// Sets the bar without animation and past UpdateProgress's rule against going back.
// _currentProgress stays as it was.
void LoadingScene::SetBarPercentageAtOnce(float value) {
    if (!_progressBar.alive()) return;
    _progressBar->SetPercentage(value, 0.0f, Utils::ProgressSoundType::None);
}

void LoadingScene::UpdateProgress(float completion, const std::string& phaseName) {
    // A phase name made only of white space hides the bar too. Any other name shows it again, even
    // after HideHints has hidden it.
    if (_progressBar.alive()) _progressBar->gameObjectPtr()->SetActive(!vx::TrimWhiteSpace(phaseName).empty());
    // Has to run before _currentProgress is overwritten, since it compares with the previous
    // value. Going from 0.6 to 1 shows the name, while a second report of 1 leaves the text alone.
    // Names of earlier phases are not shown, so the funny sentences stay.
    if (completion >= 1.0f && completion > _currentProgress && _progressBar.alive()) _progressBar->SetText(phaseName);
    _currentProgress = completion;
    if (_progressBar.alive()) {
        if (completion <= 0.0f) {
            _currentProgress = 0.0f;
            _progressBar->ResetToZero();
        } else {
            // If the bar has already crept to 0.25 and a step reports 0.1, it stays at 0.25.
            // _currentProgress still takes the reported 0.1.
            _progressBar->SetPercentage(std::max(completion, _progressBar->Percentage()));
        }
    }
    if (_whiteBackground.alive()) {
        // The white stays invisible up to half the load and then grows evenly: 0.75 gives an alpha
        // of 0.4, and 1 gives 0.8.
        const float alpha = 0.8f * std::clamp((_currentProgress - 0.5f) / 0.5f, 0.0f, 1.0f);
        Engine::Tweens::ColorTo(*_whiteBackground, Engine::Color(1.0f, 1.0f, 1.0f, alpha), 0.6f);
    }
    // A stored height means that ShowWelcomingTavvo has raised the logo. The next progress report
    // brings it back, and the reset makes that happen once per welcome.
    if (_initialLogoPosition && _vexlingsLogo.alive()) {
        Engine::Vector2 back = _vexlingsLogo->anchoredPosition();
        back.y = *_initialLogoPosition;
        Engine::Tweens::AnchoredMoveTo(*_vexlingsLogo, back, 0.4f);
        _initialLogoPosition.reset();
    }
}

void LoadingScene::StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> /*callbacks*/) {
    const std::lock_guard lock(AuthenticationCompleteEventLock());
    const LoginFormType form = AuthenticationPanel::CurrentlyOpenedForm();
    // With one of these forms open the player stays here, and the move waits for another call,
    // such as ProceedIfLoaded.
    if (form == LoginFormType::Register || form == LoginFormType::SecureAccount || form == LoginFormType::AssignPassword) return;
    ExecutionFlow::Load(Scene::MainMenu);
}

void LoadingScene::ProceedIfLoaded() {
    const std::lock_guard lock(AuthenticationCompleteEventLock());
    // The scene test keeps a call made from elsewhere in the game from pulling the player to the
    // main menu. If the data are not loaded yet, nothing happens here and StaticDataReady is left
    // to make the move.
    if (ExecutionFlow::IsActive(Scene::Loading) && DataFullyLoaded()) ExecutionFlow::Load(Scene::MainMenu);
}

void LoadingScene::RequestLeave(Scene sceneToOpen, std::function<void()> proceed) {
    SetBarPercentageAtOnce(1.0f);
    if (_progressBarGroup.alive()) Engine::Tweens::FadeTo(*_progressBarGroup, 0.0f, 0.2f);
    if (_versionLabel.alive()) {
        auto group = _versionLabel->gameObject()->GetComponent<Engine::CanvasGroup>();
        // An existing group is reused, and one is added only if the label has none, as the fade
        // needs it.
        if (!group.alive()) group = _versionLabel->gameObject()->AddComponent<Engine::CanvasGroup>();
        Engine::Tweens::FadeTo(*group, 0.0f, 0.2f)->SetUnscaled(true);
    }
    if (_progressBar.alive()) _progressBar->SetText("");
    // The 0.3 s wait leaves time for the 0.2 s fades to end. It runs on unscaled time, so a paused
    // game can still leave.
    Async::Call(0.3f, Async::Action::FromCallable("LoadingScene.Leave", [sceneToOpen, proceed = std::move(proceed)] {
                    // Read when the wait ends, not when it starts, so a block set during the 0.3 s
                    // still counts. In that case proceed is not called, and the target scene
                    // serves only for the warning.
                    if (BlockSceneLoading) {
                        Engine::Debug::LogWarning(
                            vx::Format("Cannot move to {0} because BlockSceneLoading is true", Utils::ToString(sceneToOpen)));
                        return;
                    }
                    proceed();
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

// The exception goes to the log, while the player sees a fixed text and a red bar.
void LoadingScene::DefaultErrorHandler(std::exception_ptr exception, const std::string& /*message*/) {
    Engine::Debug::LogException(exception);
    if (_progressBar.alive()) _progressBar->SetBarColor(Engine::Color::red());
    Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        "There has been a problem connecting to server.", "Connection problem", "Retry", "Quit",
        [](Ostrel::MessageBoxAction answer) {
            // Retry loads this same scene again; every answer other than Proceed ends the
            // application.
            if (answer == Ostrel::MessageBoxAction::Proceed) ExecutionFlow::Load(Scene::Loading, true);
            else ExecutionFlow::QuitApplication(1);
        },
        Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, Ostrel::MessageBoxAction::Proceed);
}

void LoadingScene::BackClick() {
    Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        "Sure you wanna quit Vexlings?", "Quit game", "Yeah", "Nope",
        [](Ostrel::MessageBoxAction answer) {
            // Any other answer just leaves the player in the scene.
            if (answer == Ostrel::MessageBoxAction::Proceed) ExecutionFlow::QuitApplication(1);
        },
        Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, Ostrel::MessageBoxAction::Proceed);
}

void LoadingScene::HideHints(LoginFormType /*form*/) {
    LoadingTip::Hide();
    if (!_progressBar.alive()) return;
    // The bar is emptied before it is hidden. When a later phase shows it again, it grows from
    // zero: a bar hidden at 0.6 can then stand at 0.3, which the rule against going back would
    // otherwise prevent.
    SetBarPercentageAtOnce(0.0f);
    _progressBar->ResetToZero();
    _progressBar->gameObjectPtr()->SetActive(false);
}

// Looks at the mascot's own active flag, so a hidden parent does not change the answer.
bool LoadingScene::IsWelcomingTavvoShown() const { return _welcomingTavvo.alive() && _welcomingTavvo->activeSelf(); }

void LoadingScene::ShowWelcomingTavvo(std::function<void()> onWelcomingTavvoPressed) {
    if (_vexlingsLogo.alive()) {
        // The height is remembered before the move starts, because UpdateProgress needs it to
        // bring the logo back.
        _initialLogoPosition = _vexlingsLogo->anchoredPosition().y;
        Engine::Vector2 up = _vexlingsLogo->anchoredPosition();
        up.y = 700.0f;
        Engine::Tweens::AnchoredMoveTo(*_vexlingsLogo, up, 0.4f);
    }
    // Stored before the mascot is tested, so both ways on, with a mascot or without, take the
    // callback from the same member.
    _onWelcomingTavvoPressed = std::move(onWelcomingTavvoPressed);
    if (!_welcomingTavvo.alive()) {
        // Without a mascot the form comes back at once.
        if (auto pressed = std::exchange(_onWelcomingTavvoPressed, nullptr)) pressed();
        return;
    }
    if (_welcomingTavvoText.alive()) _welcomingTavvoText->SetText("<b>" + _welcomeTitle + "</b>\n" + _welcomeMessage);
    _welcomingTavvo->SetActive(true);
    if (_clickableArea.alive()) _clickableArea->SetActive(true);
    // Above the forms.
    if (AuthenticationPanel::IsCurrentlyInstanced()) {
        _welcomingTavvo->SetParent(AuthenticationPanel::Singleton()->gameObjectPtr(), false);
        // The last sibling is drawn last, so the mascot covers the panel's other children.
        _welcomingTavvo->SetAsLastSibling();
    }
}

void LoadingScene::ProceedAfterWelcomingTavvo() {
    if (IsDestroyed() || !_welcomingTavvo.alive()) return;
    // With the clickable area gone, a second tap finds nothing to press during the farewell.
    if (_clickableArea.alive()) Engine::Destroy(_clickableArea);
    if (Battlefield::GUI::Riruva::IsCurrentlyInstanced()) Battlefield::GUI::Riruva::Singleton()->gameObjectPtr()->SetActive(false);
    Engine::Tweens::ScaleTo(*_welcomingTavvo, {0.9f, 0.9f, 1.0f}, 0.35f);
    auto tavvo = _welcomingTavvo;
    // Taking the callback out of the member makes it run once at most: a second call within the
    // delay would schedule an empty one.
    auto pressed = std::exchange(_onWelcomingTavvoPressed, nullptr);
    // The wait outlasts the 0.35 s shrinking by 0.2 s. The action holds its own copies of the
    // mascot reference and the callback, so the callback still runs if the scene has been
    // destroyed by then.
    Async::Call(0.55f, Async::Action::FromCallable("LoadingScene.AfterWelcome", [tavvo, pressed] {
                    // Runs before the mascot is destroyed, so whatever the callback opens is
                    // requested while the mascot still exists.
                    if (pressed) pressed();
                    if (tavvo.alive()) Engine::Destroy(tavvo);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

} // namespace Vexlings::Game::Menu
