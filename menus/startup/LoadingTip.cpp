/*
 * Builds a one-line advice overlay, shows it on request and takes it away without further help.
 * Show offers a template built in code, fetches the single instance, fills its label and activates
 * it. On waking, the instance hides itself and subscribes to the scene event. The first fully
 * initialized scene other than Loading ends that subscription and starts a delayed fade, after
 * which the object is destroyed. A flag shared by waking, the event handler and destruction tells
 * whether the subscription still has to be removed.
 */
#include "menus/startup/LoadingTip.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "runtime/ExecutionCycle.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::LoadingTip);

namespace Vexlings::Game::Menu {

namespace {

using Utils::Coroutines::Async;
using Utils::ExecutionFlow;
using Utils::Scene;

// The root carries the canvas and the component, while the text sits on a child named Tip.
// Disappear fades that child and then destroys the root, which takes the child with it.
vx::ObjectRef<Engine::SceneObject> BuildTemplate() {
    auto root = Engine::SceneObject::CreateTemplate("LoadingTip");
    root->AddComponent<Engine::RectTransform>();
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto tip = root->AddComponent<LoadingTip>();
    auto rect = Engine::SceneObject::Create("Tip", root.get())->AddComponent<Engine::RectTransform>();
    // Both anchors and the pivot lie at the middle of the bottom edge, so the offset of 40 places
    // the label's lower edge: with a height of 120 it spans from 40 to 160 units above the bottom,
    // whatever the screen's size.
    rect->SetAnchorMin({0.5f, 0.0f});
    rect->SetAnchorMax({0.5f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({1500.0f, 120.0f});
    rect->SetAnchoredPosition({0.0f, 40.0f});
    tip->_tipLabel = rect->gameObject()->AddComponent<Engine::RichText>();
    // This is a format, not the final wording: Show puts a hint in place of {0}, so the
    // placeholder must survive any change to the text.
    tip->_tipLabel->SetText("<b>Tip:</b> {0}");
    tip->_tipLabel->SetFontSize(36.0f);
    tip->_tipLabel->SetColor(Engine::Color(0.25f, 0.2f, 0.15f, 1.0f));
    tip->_tipLabel->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The label takes no touches, so it cannot block a control that lies beneath it.
    tip->_tipLabel->SetRaycastTarget(false);
    return root;
}

} // namespace

const std::vector<std::string>& LoadingTip::Hints() {
    // Built on the first call and kept until the program ends, so Show can hold references into
    // it. The list must not become empty, because Show indexes it without a check. Style and
    // sprite tags in the hints are left for the rich text label to interpret.
    static const std::vector<std::string> hints{
        "You can fire a weapon using the same direction and intensity of its last shot with a quick tap on its icon",
        "The higher you place blocks and Vexlings, the less your fortress will cost",
        "When building a Fortress, to reduce fortress cost avoid placing Vexlings too low or too close to each other",
        "Winning a game with 2 (or 3) surviving Vexlings allows you to boost <style=\"Coins\">coin</style> rewards by 2x (or 3x) and get additional <style=\"Keys\">keys</style>",
        "Some weapons, despite long reloading times, are already loaded at the beginning of the match",
        "Some special moves are more effective when the <sprite name=\"Anger\"> bar is totally filled",
        "You can look for friends using either their nicknames or Facebook names",
        "For each Facebook friend that accepts your invitation to register, you will earn <style=\"Keys\">15</style>!",
        "You can change push notifications settings in the <sprite name=\"Options\"> Options menu",
        "You can report issues and suggestions by using the 'bug' button in the recap menu",
        "You can sell your best fortress designs to other players to earn <style=\"Coins\">coins</style> and <style=\"Gems\">gems</style>",
        "During a match, you can send vocal messages to your opponent if you are friends",
        "If you join a Ranked season, you'll get rewards based on your current Rank as soon as it ends",
        "Seagulls are one of the rare animals that are able to drink salt water",
        "When selecting weapons, you can switch to a more practical representation by pressing the grid button in the upper panel",
        "You can use double taps to quicken up race, fortress and weapon selections",
        "You can filter by favorite fotresses by pressing on the star icon in the upper part of the screen",
        "You can earn additional <style=\"Coins\">coins</style> by watching a video ad every 3 hours: look for it in the 'Treasure' panel",
        "You can review and share some memorable shots by pressing the 'Replay' icon at the end of a match",
        "You can see weapon reloading times by tapping on Vexlings' healtbars",
        "You can switch off/on ingame mission recaps by clicking on them",
        "The more Races and Weapons you own, the more it will cost to unlock additional ones",
        "You can customize your portrait with any of the Races or Skins you unlocked",
        "You can see (and unlock) your opponent's Race and Fortress during a match, by dragging the Recap banner",
        "You have 15 seconds to perform your action: if you're not fast enough, you'll skip your turn",
        "If you leave a game for a minute or more, your opponent can disqualify you",
        "When playing with a friend, there's no turn timer, and you can leave the match for up to 24 hours before being disqualified",
        "You can shoot a less powerful shot by keeping your finger nearer to the shooting Vexling",
        "You can purchase gorgeous Skins to dress your Vexlings with: choose the ones that fit your style",
        "When you reject a random match invitation, we wont's send you another one for at least 5 minutes",
        "You can share your best replays on Vexlings' Facebook page",
        "You can find other players' best replays on Vexlings' Facebook page, 'Community' section",
        "You can boost your damage by making your projectiles reach higher and higher",
        "Firing from higher places will likely unlock the 'Death from Above' damage boost",
    };
    return hints;
}

void LoadingTip::Show() {
    // With no instance yet, the template is offered before Singleton() is called below, so that
    // there is something to create the tip from.
    if (!IsCurrentlyInstanced())
        Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                            [] { return BuildTemplate(); });
    LoadingTip* tip = Singleton();
    if (tip == nullptr) return;
    if (tip->_tipLabel.alive()) {
        const auto& hints = Hints();
        // The bound comes from the list itself, so an added hint joins the draw with no change
        // here.
        const std::string& chosen = hints[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(hints.size())))];
        // The label's own text serves as the format: "<b>Tip:</b> {0}" keeps its bold prefix and
        // gets the chosen hint after it.
        tip->_tipLabel->SetText(vx::Format(tip->_tipLabel->text(), chosen));
    }
    // Waking leaves the object inactive, so it has to be activated here, after the label has its
    // text.
    tip->gameObjectPtr()->SetActive(true);
}

void LoadingTip::Hide() {
    // The check keeps a call to hide from asking for an instance when there is none. Hiding only
    // deactivates the object; its scene subscription stays.
    if (IsCurrentlyInstanced()) Singleton()->gameObjectPtr()->SetActive(false);
}

void LoadingTip::InitializeOnAwake() {
    gameObjectPtr()->SetActive(false);
    vx::ObjectRef<LoadingTip> self(this);
    // The delegate is stored because Remove must later be given the same one that Add received. It
    // tests its reference before use, so an event that outlives the tip does nothing.
    _onFullyInitialized = vx::Delegate<void()>::FromCallable("LoadingTip.SceneFullyInitialized", [self] {
        if (self.alive()) self->OnSceneFullyInitialized();
    });
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(_onFullyInitialized);
    _subscribed = true;
}

void LoadingTip::HandleOnDestroy() {
    // After the handler has already unsubscribed, the flag is false and this removal is skipped.
    if (_subscribed) ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(_onFullyInitialized);
    _subscribed = false;
}

void LoadingTip::ReleaseReferences() {
    SingletonBehaviour<LoadingTip>::ReleaseReferences();
    _onFullyInitialized = {};
}

void LoadingTip::OnSceneFullyInitialized() {
    const Scene scene = ExecutionFlow::ActiveScene();
    // Loading is where the tip is meant to be read, so its own event is ignored and the
    // subscription stays for the scene that follows.
    if (scene == Scene::Loading) return;
    // Unsubscribing before the fade makes this a one-time step: later scene changes cannot start a
    // second one.
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(_onFullyInitialized);
    _subscribed = false;
    // Counting the 0.1 second margin in Disappear, the tip is destroyed about 1.6 seconds after
    // the main menu is ready (0.5 + 1.0 + 0.1), and about 0.6 seconds after another scene is (0 +
    // 0.5 + 0.1).
    if (scene == Scene::MainMenu) Disappear(0.5f, 1.0f);
    else Disappear(0.0f, 0.5f);
}

void LoadingTip::Disappear(float delay, float fadeTime) {
    vx::ObjectRef<LoadingTip> self(this);
    // Two timed steps, the second scheduled from inside the first, so the wait for destruction
    // counts from the start of the fade. Both run on unscaled time, as does the tween, so a
    // changed time scale cannot pull them apart.
    Async::Call(delay, Async::Action::FromCallable("LoadingTip.Fade", [self, fadeTime] {
                    if (!self.alive()) return;
                    if (self->_tipLabel.alive()) {
                        auto group = self->_tipLabel->gameObject()->GetComponent<Engine::CanvasGroup>();
                        // The template gives the label no group, so one is normally added here; an
                        // existing one is reused.
                        if (!group.alive()) group = self->_tipLabel->gameObject()->AddComponent<Engine::CanvasGroup>();
                        Engine::Tweens::FadeTo(*group, 0.0f, fadeTime)->SetUnscaled(true);
                    }
                    // The extra 0.1 seconds lets the tween finish before its target is destroyed.
                    // This step is scheduled even when the label is gone, so the root is still
                    // removed.
                    Async::Call(fadeTime + 0.1f, Async::Action::FromCallable("LoadingTip.Go", [self] {
                                    if (self.alive()) Engine::Destroy(self->gameObject());
                                }),
                                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

} // namespace Vexlings::Game::Menu
