/*
 * Builds the starring screen in code and gives the battle a way to make and close it.
 * RegisterWithBattle hands over two callbacks: one registers the templates, copies the screen and
 * returns the LoadingScript inside the copy, the other closes that loader. The template comes from
 * BuildTemplate, which leaves it to Build to create the object tree and fill the loader's members.
 * StarringController makes the matching animation. Its curves find their targets by object path,
 * so the object names in Build, Captions and StarringController must agree, and both sides take
 * the resting positions from the same constants.
 */
#include "menus/matchmaking/LoadingScriptTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "battle/core/BattleDisplays.h"
#include "menus/matchmaking/LoadingScript.h"
#include "menus/players/PlayerDetailsControl.h"
#include "menus/players/PlayerDetailsTemplate.h"
#include "ui/players/AnimalPreview.h"
#include "ui/players/AnimalPreviewTemplate.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::AnimationCurve;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Models::AnimalType;

// Where each side's things stand in the 1920 by 1080 layout (the right side mirrors the left).
constexpr float kHalfCentre = 480.0f;
// Read by Build and by the last key of the banner curve, so that the drop ends exactly where the
// layout places the banner.
constexpr float kBannerY = 300.0f;
constexpr float kAnimalsY = -170.0f;
constexpr float kCaptionsY = -360.0f;
// Around the left centre of -480 this gives x = -780, -480 and -180. The right side negates the
// offsets around +480 and gets 780, 480 and 180.
constexpr float kAnimalX[] = {-300.0f, 0.0f, 300.0f}; // fat, tall, small from the half's centre

// Adds a centred label under `parent`. It takes no raycasts, so the label lying on the play button
// leaves the click to the button's image. Without `text` the label starts empty.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text = {}) {
    auto label = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// A captions object: the race's name of the animal, "as", and the skin's own name of it.
vx::ObjectRef<SceneObject> Captions(const std::string& name, SceneObject* parent, Vector2 position) {
    // The three child names are part of the paths of the clip's alpha curves: a label renamed here
    // alone would no longer fade in. Only the word "as" is fixed; the two names are left empty for
    // the loader to fill.
    auto captions = Placed(name, parent, {280.0f, 150.0f}, position)->gameObjectPtr();
    Text("OriginalName", captions, {280.0f, 44.0f}, {0.0f, 50.0f}, 34.0f);
    Text("AS", captions, {280.0f, 30.0f}, {0.0f, 8.0f}, 24.0f, "as");
    Text("SkinName", captions, {280.0f, 50.0f}, {0.0f, -38.0f}, 40.0f);
    return vx::ObjectRef<SceneObject>(captions);
}

vx::ObjectRef<Battlefield::GUI::Controls::AnimalPreview> Animal(const std::string& name, SceneObject* parent, AnimalType type,
                                                                 Vector2 position) {
    // Position and size are set after the preview's Build, through the RectTransform the object
    // has by then, so the values given here are the ones that stay.
    auto object = SceneObject::Create(name, parent);
    auto preview = Battlefield::GUI::Controls::AnimalPreviewTemplate::Build(object.get(), type);
    object->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    object->GetComponent<RectTransform>()->SetSizeDelta({260.0f, 300.0f});
    // The captions below say the names; the preview's own stays empty.
    if (preview->_skinBasedName.alive()) preview->_skinBasedName->gameObjectPtr()->SetActive(false);
    return preview;
}

// The screen played once: the halves slide in from the sides, the banners drop in, the animals
// grow one after the other and their names fade in; the jingle starts with the slide and the end
// tells the loader the animation is over.
vx::ObjectRef<Engine::AnimatorController> StarringController() {
    // The curve paths start at the object that holds the animator, "LoadingAnimation", whose child
    // is "ScalingContainer". The last movement ends at 2.6 seconds, which leaves a short still
    // picture before the clip's end at 3.0.
    auto clip = vx::MakeObject<Engine::AnimationClip>(LoadingScript::STARRING_STATE);
    clip->SetWrapMode(Engine::WrapMode::Once);
    clip->SetLength(LoadingScriptTemplate::ANIMATION_LENGTH);
    const std::string container = "ScalingContainer/";
    for (const auto& [side, sign] : {std::pair<std::string, float>{"Left", -1.0f}, {"Right", 1.0f}}) {
        // A half is 960 wide, so with its centre at 1440 its inner edge lies at 960, the edge of
        // the layout: it starts just outside and reaches its resting place at 480 after half a
        // second. The banner below starts at 0.4, while the halves are still moving.
        clip->SetCurve(container + side + "Background", "RectTransform.anchoredPosition.x",
                       AnimationCurve::Linear(0.0f, sign * (kHalfCentre + 960.0f), 0.5f, sign * kHalfCentre));
        clip->SetCurve(container + side + "Banner", "RectTransform.anchoredPosition.y", AnimationCurve::Linear(0.4f, 900.0f, 0.9f, kBannerY));
        const char* animals[] = {"Fat", "Tall", "Small"};
        for (int i = 0; i < 3; ++i) {
            // Fat grows from 0.9 to 1.25 seconds, tall from 1.15 to 1.5 and small from 1.4 to
            // 1.75, so each starts 0.1 seconds before the previous one is done.
            const float start = 0.9f + 0.25f * static_cast<float>(i);
            const std::string animal = container + side + animals[i] + "Vexling";
            clip->SetCurve(animal, "localScale.x", AnimationCurve::Linear(start, 0.0f, start + 0.35f, 1.0f));
            clip->SetCurve(animal, "localScale.y", AnimationCurve::Linear(start, 0.0f, start + 0.35f, 1.0f));
            const std::string captions = container + side + animals[i] + "Captions/";
            // The captions of the three animals start to fade in at 1.8, 2.0 and 2.2 seconds,
            // after the last animal has reached full size at 1.75.
            const float fade = 1.8f + 0.2f * static_cast<float>(i);
            for (const char* text : {"OriginalName", "AS", "SkinName"})
                clip->SetCurve(captions + text, "RichText.color.a", AnimationCurve::Linear(fade, 0.0f, fade + 0.4f, 1.0f));
        }
    }
    Engine::AnimationEvent jingle;
    jingle.time = 0.1f;
    // Events carry the method as text. Both names are those of LoadingScript methods, and the
    // compiler will not notice if one of them is renamed.
    jingle.functionName = "PlayStarringJingle";
    clip->AddEvent(jingle);
    Engine::AnimationEvent completed;
    // Placed on the clip's very end through the same constant as its length, so a longer or
    // shorter animation moves the event with it.
    completed.time = LoadingScriptTemplate::ANIMATION_LENGTH;
    completed.functionName = "NotifyAnimationCompleted";
    clip->AddEvent(completed);
    auto controller = vx::MakeObject<Engine::AnimatorController>();
    controller->AddState(LoadingScript::STARRING_STATE, clip);
    return controller;
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(LoadingScriptTemplate::TEMPLATE_NAME);
    LoadingScriptTemplate::Build(root.get());
    return root;
}

} // namespace

// Creates the canvas on `root` and everything else below its child "LoadingAnimation", and returns
// the loader with its members linked. That child is left inactive, so whoever uses the result has
// to activate it.
vx::ObjectRef<LoadingScript> LoadingScriptTemplate::Build(Engine::SceneObject* root) {
    auto rootRect = root->AddComponent<RectTransform>();
    rootRect->SetAnchorMin({0.0f, 0.0f});
    rootRect->SetAnchorMax({1.0f, 1.0f});
    // Over the battle's own interface, under the pop-ups.
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(40);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({LoadingScript::LAYOUT_WIDTH, LoadingScript::LAYOUT_HEIGHT});
    // At 1 the scale follows the screen's height alone. A 1440 by 1080 screen therefore keeps
    // scale 1 and is too narrow for the 1920 wide layout, which is why the contents sit in a
    // container that can be scaled on its own (here by 0.75).
    scaler->SetMatchWidthOrHeight(1.0f);

    auto animationRect = SceneObject::Create("LoadingAnimation", root)->AddComponent<RectTransform>();
    // Hidden until the battle starts it, and awake only once its members are set.
    animationRect->gameObjectPtr()->SetActive(false);
    Battlefield::GUI::TemplateParts::Stretch(*animationRect);
    // Whatever is behind the loader does not take the clicks meant for it.
    auto shade = animationRect->gameObject()->AddComponent<Engine::Image>();
    shade->SetColor({0.02f, 0.02f, 0.03f, 1.0f});
    auto animator = animationRect->gameObject()->AddComponent<Engine::Animator>();
    animator->SetController(StarringController());
    // It starts once both banners are ready.
    animator->SetEnabled(false);
    // The loader shares the animator's object, where it can receive the animation's events.
    auto loader = animationRect->gameObject()->AddComponent<LoadingScript>();

    // Everything visible except the shade goes in here, so one scale resizes the whole layout.
    auto container = Placed("ScalingContainer", animationRect->gameObjectPtr(), {LoadingScript::LAYOUT_WIDTH, LoadingScript::LAYOUT_HEIGHT}, {});
    loader->_scalingContainer = container;
    SceneObject* inside = container->gameObjectPtr();
    for (const auto& [side, sign] : {std::pair<std::string, float>{"Left", -1.0f}, {"Right", 1.0f}}) {
        const bool left = sign < 0.0f;
        auto half = Battlefield::GUI::TemplateParts::Picture(side + "Background", inside, {960.0f, 1080.0f}, {sign * kHalfCentre, 0.0f});
        // Plain white, so that a colour set on the image later shows unchanged.
        half->SetSprite(Art::Solid({255, 255, 255, 255}));
        // A band behind the banner in the side's colour, a little lighter than the half.
        auto band = Battlefield::GUI::TemplateParts::Picture(side + "Band", inside, {900.0f, 8.0f}, {sign * kHalfCentre, kBannerY - 190.0f});
        band->SetSprite(Art::Solid({255, 255, 255, 255}));
        (left ? loader->_leftBackground : loader->_rightBackground) = half;
        (left ? loader->_leftTintedImages : loader->_rightTintedImages).push_back(band);

        auto bannerObject = SceneObject::Create(side + "Banner", inside);
        auto details = Battlefield::GUI::Controls::EntityMapped::PlayerDetailsTemplate::Build(bannerObject.get());
        bannerObject->GetComponent<RectTransform>()->SetAnchoredPosition({sign * kHalfCentre, kBannerY});
        (left ? loader->_leftBanner : loader->_rightBanner) = details;

        const AnimalType types[] = {AnimalType::Fat, AnimalType::Tall, AnimalType::Small};
        const char* names[] = {"Fat", "Tall", "Small"};
        // The index ties together `types`, `names`, `kAnimalX` and the loader members chosen
        // below; a change in the order of one has to be made in all of them.
        for (int i = 0; i < 3; ++i) {
            // The right side's animals stand mirrored, the fat one outermost on both sides.
            const float x = sign * kHalfCentre + (left ? kAnimalX[i] : -kAnimalX[i]);
            auto preview = Animal(side + names[i] + "Vexling", inside, types[i], {x, kAnimalsY});
            auto captions = Captions(side + names[i] + "Captions", inside, {x, kCaptionsY});
            if (left) {
                (i == 0 ? loader->_leftFatVexling : i == 1 ? loader->_leftTallVexling : loader->_leftSmallVexling) = preview;
                (i == 0 ? loader->_leftFatCaptions : i == 1 ? loader->_leftTallCaptions : loader->_leftSmallCaptions) = captions;
            } else {
                (i == 0 ? loader->_rightFatVexling : i == 1 ? loader->_rightTallVexling : loader->_rightSmallVexling) = preview;
                (i == 0 ? loader->_rightFatCaptions : i == 1 ? loader->_rightTallCaptions : loader->_rightSmallCaptions) = captions;
            }
        }
    }
    // Created after both sides and therefore drawn over them, on the seam where the halves meet.
    auto versus = Text("Versus", inside, {200.0f, 120.0f}, {0.0f, kBannerY}, 96.0f, "VS");
    versus->SetColor({1.0f, 0.85f, 0.3f, 1.0f});

    // Circle and play button share the same spot. The circle starts empty and is the one shown at
    // first, as the button is hidden below.
    auto circle = Battlefield::GUI::TemplateParts::Picture("LoadingCircle", inside, {120.0f, 120.0f}, {0.0f, -470.0f});
    circle->SetSprite(Art::Ring({255, 255, 255, 255}, 64, 10));
    circle->SetType(Engine::Image::Type::Filled);
    circle->SetFillMethod(Engine::Image::FillMethod::Radial360);
    circle->SetFillAmount(0.0f);
    loader->_loadingCircle = circle;

    auto buttonRect = Placed("PlayButton", inside, {360.0f, 130.0f}, {0.0f, -470.0f});
    auto buttonImage = buttonRect->gameObject()->AddComponent<Engine::Image>();
    buttonImage->SetSprite(Art::RoundedPanel(Color32(240, 200, 110, 255), Color32(90, 60, 30, 255), 20));
    buttonImage->SetType(Engine::Image::Type::Sliced);
    auto button = buttonRect->gameObject()->AddComponent<Battlefield::GUI::VexlingsButton>();
    button->SetTargetGraphic(buttonImage);
    // The button is built in its waiting state: not interactable, the ring showing, the "Play!"
    // label off, and the whole object hidden. Making it usable means changing all four.
    button->SetInteractable(false);
    auto wait = Battlefield::GUI::TemplateParts::Picture("WaitImage", buttonRect->gameObjectPtr(), {80.0f, 80.0f}, {});
    wait->SetSprite(Art::Ring({90, 60, 30, 255}, 64, 8));
    button->Label = Text("Label", buttonRect->gameObjectPtr(), {320.0f, 100.0f}, {}, 56.0f, "Play!");
    button->Label->SetColor({0.3f, 0.2f, 0.1f, 1.0f});
    button->Label->gameObjectPtr()->SetActive(false);
    buttonRect->gameObjectPtr()->SetActive(false);
    loader->_playButton = button;
    return loader;
}

void LoadingScriptTemplate::EnsureRegistered() {
    // Build also uses the player details template, so that one is registered first.
    Battlefield::GUI::Controls::EntityMapped::PlayerDetailsTemplate::EnsureRegistered();
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

void LoadingScriptTemplate::RegisterWithBattle() {
    Battlefield::Core::BattleDisplays::RegisterStarringLoader(
        {[] {
             // Registration happens when a loader is made, not when the callbacks are handed over,
             // so this runs again for every copy.
             EnsureRegistered();
             auto copy = AssetsDatabase::ResourceManager::GetGuiElement(TEMPLATE_NAME, nullptr, false);
             // Hidden until the battle controller prepares it.
             copy->SetActive(false);
             // The `true` includes inactive objects in the search. Both the copy and its
             // "LoadingAnimation" child are inactive here, so the loader would otherwise not be
             // found.
             auto loader = copy->GetComponentInChildren<LoadingScript>(true);
             return vx::ObjectRef<vx::Object>(loader.get());
         },
         [](vx::Object& loader) {
             // The battle holds the loader only as a plain object; one of another type is ignored.
             if (auto* script = dynamic_cast<LoadingScript*>(&loader)) script->CloseLoadingAnimation();
         }});
}

} // namespace Vexlings::Game::Menu
