/*
 * Builds two interface templates in code, the advisor with its mascot and the single hint button,
 * and hands their builders to the asset bundle manager under fixed asset paths. BuildAdvisor
 * creates the object tree from the root down and stores each part the advisor and the mascot need
 * in their fields, so a part must exist before it is wired. MascotController supplies the animator
 * that drives the mascot. Its parameters come from TalkingTavvo's constants, while its clip events
 * carry plain strings that TalkingTavvo compares by name, so both sides must change together.
 */
#include "ui/toolkit/advisor/RiruvaTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/advisor/TalkingTavvo.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::AnimatorConditionMode;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;
using TemplateParts::ImageOn;
using TemplateParts::Rect;
using TemplateParts::Stretch;

constexpr Color32 kBaloonFill{255, 252, 240, 255};
constexpr Color32 kBaloonOutline{90, 70, 50, 255};
constexpr Color32 kMascotFill{246, 178, 60, 255};
constexpr Color32 kButtonFill{96, 170, 90, 255};

// The text fills its parent, so callers place and size the parent instead. It takes no raycasts,
// which leaves clicks to the graphics around it. Black is only a starting colour: the mascot's
// text is recoloured for each speech.
vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, float size, Engine::TextAnchor alignment) {
    auto rect = Rect(name, parent);
    Stretch(*rect);
    auto text = rect->gameObject()->AddComponent<Engine::RichText>();
    text->SetFontSize(size);
    text->SetColor(Engine::Color::black());
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

// The clip gets a length and no curves, so here it serves as a timer. With an event name, the
// event sits exactly at the end: the 0.25 second balloon clip reports at 0.25. Without one the
// clip ends silently and only transitions react.
vx::ObjectRef<Engine::AnimationClip> Clip(const std::string& name, float length, const char* eventAtEnd = nullptr) {
    auto clip = vx::MakeObject<Engine::AnimationClip>(name);
    clip->SetLength(length);
    if (eventAtEnd) {
        Engine::AnimationEvent atEnd;
        atEnd.time = length;
        atEnd.functionName = eventAtEnd;
        clip->AddEvent(atEnd);
    }
    return clip;
}

// The mascot's animator contract: becoming visible and hiding the balloon both lead to a state that
// shows the next queued speech; "ShowHint" plays the balloon's show, which reports when it is done;
// "HideHint" hides the balloon; "HideAll" plays the exit, which reports when the mascot may go.
vx::ObjectRef<Engine::AnimatorController> MascotController() {
    auto c = vx::MakeObject<Engine::AnimatorController>();
    c->AddParameter(TalkingTavvo::SHOW_HINT, Engine::AnimatorControllerParameterType::Trigger);
    c->AddParameter(TalkingTavvo::HIDE_HINT, Engine::AnimatorControllerParameterType::Trigger);
    c->AddParameter(TalkingTavvo::HIDE_ALL, Engine::AnimatorControllerParameterType::Trigger);
    c->AddParameter(TalkingTavvo::BEAK_OPENING_PARAMETER, Engine::AnimatorControllerParameterType::Float);
    c->AddParameter(TalkingTavvo::TONGUE_PARAMETER, Engine::AnimatorControllerParameterType::Float);
    // The state names are plain strings repeated in the behaviours and transitions below, so a
    // rename has to reach all of them. Talking and Waiting have no clip because they last until a
    // trigger arrives.
    c->AddState("Appear", Clip("Appear", 0.2f));
    c->AddState("ShowBaloon", Clip("ShowBaloon", 0.25f, "OnShowHintAnimationCompleted"));
    c->AddState("Talking");
    c->AddState("HideBaloon", Clip("HideBaloon", 0.15f));
    c->AddState("Waiting");
    c->AddState("Exit", Clip("Exit", 0.3f, "OnExitAnimationCompleted"));
    // These two states pull the next speech from the queue. Talking has no such behaviour, so a
    // displayed speech stays until something hides or replaces it. After a hide the path is
    // HideBaloon for 0.15 seconds, then Waiting, then the next speech.
    c->AddBehaviour<ProceedToNextHint>("Appear");
    c->AddBehaviour<ProceedToNextHint>("Waiting");
    const std::vector<Engine::AnimatorCondition> show{{TalkingTavvo::SHOW_HINT, AnimatorConditionMode::If}};
    // HideBaloon is not among the sources, so a balloon that is closing finishes through Waiting
    // before another opens. Exit is among them, which lets a new speech call the mascot back while
    // it is leaving.
    for (const char* from : {"Appear", "Talking", "Waiting", "Exit"}) c->AddTransition(from, "ShowBaloon", show);
    // With no conditions these two moves depend on clip progress alone: 1.0 stands for the whole
    // clip, so the state changes when the show or hide has fully played.
    c->AddTransition("ShowBaloon", "Talking", {}, true, 1.0f);
    c->AddTransition("HideBaloon", "Waiting", {}, true, 1.0f);
    // Hiding must work at whatever point the mascot is, even halfway through opening the balloon,
    // so both hide triggers are accepted from any state.
    c->AddAnyStateTransition("Exit", {{TalkingTavvo::HIDE_ALL, AnimatorConditionMode::If}});
    c->AddAnyStateTransition("HideBaloon", {{TalkingTavvo::HIDE_HINT, AnimatorConditionMode::If}});
    return c;
}

vx::ObjectRef<SceneObject> BuildAdvisor() {
    auto root = SceneObject::CreateTemplate("Riruva");
    root->AddComponent<RectTransform>();
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    // The blocking background is the advisor's own graphic: a lifted target, placed as its first
    // child, draws above it.
    auto background = root->AddComponent<Engine::Image>();
    background->SetColor(Engine::Color(0.05f, 0.04f, 0.03f, 0.6f));
    auto advisor = root->AddComponent<Riruva>();
    advisor->_background = background;
    // One text colour for each hint type listed here; a new type needs its own entry if it is to
    // have a colour of its own.
    advisor->_textColors = {{Hint::HintType::Info, Engine::Color::black()},
                            {Hint::HintType::Error, Engine::Color(0.7f, 0.1f, 0.1f, 1.0f)},
                            {Hint::HintType::Success, Engine::Color(0.1f, 0.5f, 0.15f, 1.0f)}};

    // The row is anchored along the bottom edge from left to right, so its width of 0 means no
    // difference from the parent's width, and 420 is its real height.
    auto mascotRect = Rect("Tavvo", root.get(), {0.0f, 420.0f});
    mascotRect->SetAnchorMin({0.0f, 0.0f});
    mascotRect->SetAnchorMax({1.0f, 0.0f});
    mascotRect->SetPivot({0.5f, 0.0f});
    // The animator and TalkingTavvo must share this object: ProceedToNextHint looks for the mascot
    // on the animator's own object.
    auto animator = mascotRect->gameObject()->AddComponent<Engine::Animator>();
    animator->SetController(MascotController());
    // A paused game does not hold the advisor.
    animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    auto tavvo = mascotRect->gameObject()->AddComponent<TalkingTavvo>();
    tavvo->_animator = animator;
    advisor->_tavvo = tavvo;

    // The mascot stands at the left of its row, the balloon fills the rest.
    auto body = Rect("Body", mascotRect->gameObjectPtr(), {300.0f, 300.0f});
    body->SetAnchorMin({0.0f, 0.0f});
    body->SetAnchorMax({0.0f, 0.0f});
    body->SetPivot({0.0f, 0.0f});
    body->SetAnchoredPosition({40.0f, 30.0f});
    // The ring is the mascot's outer background and takes the player's secondary colour; the belly
    // inside it is the inner one and takes the main colour.
    tavvo->_outerBackground = ImageOn(*body, Art::Ring(kBaloonOutline, 64, 10), false);
    auto belly = Rect("Belly", body->gameObjectPtr());
    Stretch(*belly, {-40.0f, -40.0f});
    tavvo->_innerBackground = ImageOn(*belly, Art::RoundedPanel(kMascotFill, kBaloonOutline, 60));

    auto baloonRect = Rect("Baloon", mascotRect->gameObjectPtr());
    baloonRect->SetAnchorMin({0.0f, 0.0f});
    baloonRect->SetAnchorMax({1.0f, 0.0f});
    baloonRect->SetPivot({0.5f, 0.24f});
    // The offsets set the edges directly: left at 380, right 40 short of the row's end, bottom at
    // 30 and top at 390, so the balloon is 360 high. The body ends at 40 + 300 = 340, which leaves
    // a gap of 40.
    baloonRect->SetOffsetMin({380.0f, 30.0f});
    baloonRect->SetOffsetMax({-40.0f, 390.0f});
    advisor->_baloon = ImageOn(*baloonRect, Art::RoundedPanel(kBaloonFill, kBaloonOutline, 28));
    // Both fields get the sprite the image already has, so switching between them leaves the
    // balloon's look unchanged.
    advisor->_baloonBottom = advisor->_baloon->sprite();
    advisor->_baloonTop = advisor->_baloon->sprite();
    // This area is more than a margin: CurrentBaloonHeight measures the rectangle of the text's
    // parent, so putting another object between them changes the reported height.
    auto textArea = Rect("TextArea", baloonRect->gameObjectPtr());
    Stretch(*textArea, {-80.0f, -110.0f});
    tavvo->_text = Label("Text", textArea->gameObjectPtr(), 44.0f, Engine::TextAnchor::MiddleLeft);
    auto titleArea = Rect("TitleArea", baloonRect->gameObjectPtr(), {-80.0f, 60.0f});
    titleArea->SetAnchorMin({0.0f, 1.0f});
    titleArea->SetAnchorMax({1.0f, 1.0f});
    titleArea->SetAnchoredPosition({0.0f, -44.0f});
    tavvo->_title = Label("Title", titleArea->gameObjectPtr(), 48.0f, Engine::TextAnchor::MiddleLeft);
    tavvo->_title->SetFontStyle(Engine::FontStyle::Bold);

    auto dots = Rect("Progress", baloonRect->gameObjectPtr(), {90.0f, 90.0f});
    dots->SetAnchorMin({1.0f, 0.0f});
    dots->SetAnchorMax({1.0f, 0.0f});
    dots->SetAnchoredPosition({-70.0f, 60.0f});
    advisor->_progress = ImageOn(*dots, Art::Ring(Color32(180, 170, 150, 255), 64, 12), false);
    advisor->_progress->SetType(Engine::Image::Type::Filled);
    advisor->_progress->SetFillMethod(Engine::Image::FillMethod::Radial360);
    // The second ring is a child stretched over the first, so it draws on top and its filled share
    // covers the same share of the ring below. No fill amount is set here for either.
    auto done = Rect("CompletedSteps", dots->gameObjectPtr());
    Stretch(*done);
    advisor->_completedSteps = ImageOn(*done, Art::Ring(Color32(255, 255, 255, 255), 64, 12), false);
    advisor->_completedSteps->SetType(Engine::Image::Type::Filled);
    advisor->_completedSteps->SetFillMethod(Engine::Image::FillMethod::Radial360);

    auto proceed = Rect("ProceedButton", baloonRect->gameObjectPtr(), {96.0f, 72.0f});
    proceed->SetAnchorMin({1.0f, 0.0f});
    proceed->SetAnchorMax({1.0f, 0.0f});
    // The same corner anchors the progress ring at -70, so the two stand 110 apart, enough for
    // widths of 96 and 90 without overlapping.
    proceed->SetAnchoredPosition({-180.0f, 56.0f});
    auto proceedImage = ImageOn(*proceed, Art::RoundedPanel(kButtonFill, kBaloonOutline, 16));
    auto proceedButton = proceed->gameObject()->AddComponent<VexlingsButton>();
    proceedButton->SetTargetGraphic(proceedImage);
    proceedButton->Label = Label("Text", proceed->gameObjectPtr(), 40.0f, Engine::TextAnchor::MiddleCenter);
    proceedButton->Label->SetText(">");
    advisor->_proceedButton = proceedButton;

    auto buttons = Rect("HintButtons", baloonRect->gameObjectPtr(), {-80.0f, 80.0f});
    buttons->SetAnchorMin({0.0f, 0.0f});
    buttons->SetAnchorMax({1.0f, 0.0f});
    buttons->SetAnchoredPosition({0.0f, -30.0f});
    auto buttonsRow = buttons->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    buttonsRow->SetSpacing(20.0f);
    buttonsRow->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // The row starts hidden and empty, and the advisor keeps the object itself so that it can be
    // switched on later.
    buttons->gameObject()->SetActive(false);
    advisor->_buttonsContainer = buttons->gameObject();

    // Being added to the root after the mascot, the pointer draws above it. Its hand ignores
    // raycasts, so a click passes through to whatever it points at.
    auto pointer = Rect("Pointer", root.get(), {120.0f, 120.0f});
    auto hand = Rect("Hand", pointer->gameObjectPtr());
    Stretch(*hand);
    ImageOn(*hand, Art::RoundedPanel(Color32(255, 255, 255, 255), kBaloonOutline, 40))->SetRaycastTarget(false);
    pointer->gameObject()->SetActive(false);
    advisor->_pointer = pointer;

    // The mascot appears when it first has something to say.
    mascotRect->gameObject()->SetActive(false);
    return root;
}

// The button is a template of its own, so any number of copies can be made. Its height of 72 fits
// the 80 high row in the advisor's balloon.
vx::ObjectRef<SceneObject> BuildHintButton() {
    auto root = SceneObject::CreateTemplate("HintButton");
    auto rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({260.0f, 72.0f});
    auto image = ImageOn(*rect, Art::RoundedPanel(kButtonFill, kBaloonOutline, 16));
    auto button = root->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    button->Label = Label("Text", root.get(), 36.0f, Engine::TextAnchor::MiddleCenter);
    return root;
}

} // namespace

// Each template is registered under its own path, so either can be supplied by the bundle without
// the other. The paths are the lookup keys and must equal those used for loading.
void RiruvaTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildAdvisor(); });
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, HINT_BUTTON_ASSET_PATH,
                                                        [] { return BuildHintButton(); });
}

} // namespace Vexlings::Game::Battlefield::GUI
