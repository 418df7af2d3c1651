/*
 * Builds the replay booth's widgets under the booth's object and hands them back as a Looks of
 * references, keeping no state of its own. Build makes the canvas, then three helpers each add one
 * group and store the parts that the booth later switches, tints or fills. Clicks go from the
 * buttons to ReplayManager methods, and the booth decides from its own state which parts are
 * active. MakeThumbnail and MakeVideoEnding are called later, once the picture size is known and
 * when a closure is first recorded. Creation order matters, since later siblings are drawn over
 * earlier ones.
 */
#include "battle/presentation/replay/ReplayBoothTemplate.h"

#include "assets/PlaceholderArt.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "battle/presentation/replay/ReplayTurn.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"

#include <string>

namespace Vexlings::Game::Battlefield::ReplayBoothTemplate {

namespace {

using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using GUI::TemplateParts::Picture;
using GUI::TemplateParts::Placed;
using GUI::TemplateParts::Rect;
using GUI::TemplateParts::Stretch;
namespace Art = AssetsDatabase::PlaceholderArt;

// Over the battle's own canvas and its end-of-match banner, under the pop-up boxes.
constexpr int kSortingOrder = 20;
// The export's overlay stays over the starring screen (40) that the intro shows.
constexpr int kOverlaySortingOrder = 41;
constexpr float kReferenceWidth = 1920.0f;
// The scaler matches the height alone, so vertical positions can count on this value: from the
// centre, the top edge lies at 540. The width in units varies with the shape of the screen.
constexpr float kReferenceHeight = 1080.0f;
constexpr Color32 kButtonFill{247, 178, 62, 255};
constexpr Color32 kRecordFill{226, 84, 72, 255};
constexpr Color32 kButtonOutline{110, 70, 30, 255};
const Engine::Color kButtonText{0.30f, 0.20f, 0.10f, 1.0f};
constexpr Color32 kThumbnailPlate{44, 46, 62, 255};

// A rectangle anchored to a corner or edge of its parent (anchor and pivot alike), at `position` from it.
vx::ObjectRef<RectTransform> Anchored(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    auto rect = Rect(name, parent, size);
    // Anchor and pivot share one value, so the offset runs from the parent's corner to the same
    // corner of the rectangle: {0, 1} with {30, -30} puts its top left corner 30 in and 30 down.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    return rect;
}

vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text = {}, Engine::Color color = Engine::Color::white()) {
    return GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, color);
}

// A plate with its caption that runs `operation` on the booth when clicked.
vx::ObjectRef<GUI::VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 position, const std::string& caption,
                                          Color32 fill, ReplayManager& booth, void (ReplayManager::*operation)()) {
    auto rect = Placed(name, parent, {380.0f, 110.0f}, position);
    auto image = GUI::TemplateParts::ImageOn(*rect, Art::RoundedPanel(fill, kButtonOutline, 20));
    auto button = rect->gameObject()->AddComponent<GUI::VexlingsButton>();
    button->SetTargetGraphic(image);
    button->Label = Text("Label", rect->gameObjectPtr(), {360.0f, 100.0f}, {}, 46.0f, caption, kButtonText);
    // The handler checks that the booth is still alive, so a click that outlives it does nothing.
    button->onClick().AddListener([target = vx::ObjectRef<ReplayManager>(&booth), operation] {
        if (target.alive()) ((*target).*operation)();
    });
    // Each button starts hidden by itself, not just through its row; ShowPlaybackControls switches
    // on the ones that fit the moment.
    rect->gameObjectPtr()->SetActive(false);
    return button;
}

// A screen-wide dimmed layer that takes the touches away from what lies under it.
vx::ObjectRef<SceneObject> Backdrop(const std::string& name, SceneObject* parent, Engine::Color color) {
    auto rect = Rect(name, parent);
    Stretch(*rect);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    // A plain white sprite leaves colour and dimming to the tint alone: an alpha of 0.92 nearly
    // hides the battle, 1.0 covers it.
    image->SetSprite(Art::Solid({255, 255, 255, 255}));
    image->SetColor(color);
    return vx::ObjectRef<SceneObject>(rect->gameObjectPtr());
}

// The grid is left empty and without a cell size here; ProceedShowingTurnsThumbnails sets both
// once it knows the size of the pictures.
void BuildRecap(Looks& looks, SceneObject* canvas) {
    auto recap = Backdrop("MatchRecap", canvas, {0.05f, 0.06f, 0.12f, 0.92f});
    looks.MatchRecap = recap;
    auto title = Anchored("Title", recap.get(), {0.5f, 1.0f}, {900.0f, 110.0f}, {0.0f, -20.0f});
    looks.ReplayIcon = Picture("ReplayIcon", title->gameObjectPtr(), {90.0f, 90.0f}, {-300.0f, 0.0f});
    // White, because the tint multiplies the sprite's colour and TintWithPlayerColor has to get
    // the player's colour out unchanged.
    looks.ReplayIcon->SetSprite(Art::Ring({255, 255, 255, 255}, 64, 14));
    Text("Caption", title->gameObjectPtr(), {520.0f, 100.0f}, {40.0f, 0.0f}, 64.0f, "Replay");
    Text("Hint", recap.get(), {1200.0f, 50.0f}, {0.0f, 400.0f}, 34.0f, "Choose the turn to watch",
         {0.85f, 0.85f, 0.9f, 1.0f});

    // The strip scrolls down when the turns do not fit on one screen.
    auto view = Rect("TurnsView", recap.get());
    view->SetAnchorMin({0.0f, 0.0f});
    view->SetAnchorMax({1.0f, 1.0f});
    view->SetOffsetMin({40.0f, 40.0f});
    // The 190 units at the top are kept for the title and the hint: at the reference height the
    // view starts at 540 - 190 = 350, below the hint's lower edge at 400 - 25 = 375.
    view->SetOffsetMax({-40.0f, -190.0f});
    view->gameObject()->AddComponent<Engine::RectMask2D>();
    auto scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetViewport(view);
    auto content = Rect("ReplayTurns", view->gameObjectPtr());
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    // With its pivot on the top edge the content grows downwards, so the first row stays in place
    // as rows are added.
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto grid = content->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetSpacing({24.0f, 24.0f});
    grid->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // The content has no height of its own (its size delta is 0). The fitter takes it from the
    // grid's rows, which gives the scroll view something to scroll.
    content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    looks.ReplayTurnsContainer = grid;
    recap->SetActive(false);
}

void BuildPlayback(Looks& looks, SceneObject* canvas, ReplayManager& booth) {
    auto controls = Anchored("PlaybackControls", canvas, {0.5f, 0.0f}, {1700.0f, 150.0f}, {0.0f, 30.0f});
    SceneObject* row = controls->gameObjectPtr();
    looks.PlaybackControls = vx::ObjectRef<SceneObject>(row);
    // NextTurn and AddTurn share one place and one operation, StartRecording and FinalizeRecording
    // share the other place; ShowPlaybackControls shows at most one of each pair. The plates are
    // 380 wide, so centres at -210 and 210 leave a gap of 40 between them.
    looks.NextTurnButton = Button("NextTurn", row, {-210.0f, 0.0f}, "Next turn", kButtonFill, booth, &ReplayManager::PlayNextTurn);
    looks.AddTurnButton = Button("AddTurn", row, {-210.0f, 0.0f}, "Add next turn", kButtonFill, booth, &ReplayManager::PlayNextTurn);
    looks.StartRecordingButton = Button("StartRecording", row, {210.0f, 0.0f}, "Save video", kRecordFill, booth, &ReplayManager::SaveReplay);
    looks.FinalizeRecordingButton = Button("FinalizeRecording", row, {210.0f, 0.0f}, "Finish video", kRecordFill, booth, &ReplayManager::Finalize);
    row->SetActive(false);

    // The way back to the thumbnails, in the top left corner.
    auto back = Anchored("BackToRecap", canvas, {0.0f, 1.0f}, {260.0f, 100.0f}, {30.0f, -30.0f});
    auto plate = GUI::TemplateParts::ImageOn(*back, Art::RoundedPanel({255, 255, 255, 255}, {255, 255, 255, 255}, 20));
    auto button = back->gameObject()->AddComponent<GUI::VexlingsButton>();
    button->SetTargetGraphic(plate);
    button->Label = Text("Label", back->gameObjectPtr(), {240.0f, 90.0f}, {}, 42.0f, "Turns", kButtonText);
    button->onClick().AddListener([target = vx::ObjectRef<ReplayManager>(&booth)] {
        if (target.alive()) target->ShowTurnsThumbnails();
    });
    // The plate's image is stored, not the button, because the booth tints it and reaches the
    // object through it. It hangs on the canvas and not in the row, so hiding the row leaves it
    // visible and the booth has to switch it off separately.
    looks.BackToRecapButton = plate;
    back->gameObjectPtr()->SetActive(false);

    // Who plays whom, while a turn plays and the buttons are away.
    auto versus = Anchored("VsImage", canvas, {0.5f, 1.0f}, {900.0f, 80.0f}, {0.0f, -24.0f});
    auto badge = GUI::TemplateParts::ImageOn(*versus, Art::RoundedPanel({20, 20, 40, 190}, {255, 210, 90, 255}, 16));
    // The badge only informs, so touches pass it by.
    badge->SetRaycastTarget(false);
    looks.VsText = Text("Players", versus->gameObjectPtr(), {880.0f, 70.0f}, {}, 40.0f, "VS", {1.0f, 0.85f, 0.3f, 1.0f});
    looks.VsImage = vx::ObjectRef<SceneObject>(versus->gameObjectPtr());
    looks.VsImage->SetActive(false);
}

void BuildEncodingOverlay(Looks& looks, SceneObject* canvas) {
    auto overlay = Backdrop("EncodingOverlay", canvas, {0.0f, 0.0f, 0.0f, 0.55f});
    // Over the starring screen too, which the intro shows.
    auto own = overlay->AddComponent<Engine::Canvas>();
    // Without the override this nested canvas would be drawn with its parent, whose order of 20 is
    // below the starring screen.
    own->SetOverrideSorting(true);
    own->SetSortingOrder(kOverlaySortingOrder);
    auto panel = Placed("Panel", overlay.get(), {1000.0f, 320.0f}, {0.0f, 0.0f});
    GUI::TemplateParts::ImageOn(*panel, Art::RoundedPanel({250, 243, 226, 255}, {120, 84, 50, 255}, 24));
    looks.EncodingSteps = Text("Steps", panel->gameObjectPtr(), {900.0f, 70.0f}, {0.0f, 95.0f}, 52.0f, {}, kButtonText);
    looks.EncodingDescription = Text("Description", panel->gameObjectPtr(), {900.0f, 60.0f}, {0.0f, 20.0f}, 40.0f, {}, kButtonText);
    auto track = Picture("BarTrack", panel->gameObjectPtr(), {820.0f, 56.0f}, {0.0f, -80.0f});
    track->SetSprite(Art::RoundedPanel({90, 70, 50, 255}, {90, 70, 50, 255}, 12));
    track->SetType(Engine::Image::Type::Sliced);
    // The bar is 800 by 40 in a track of 820 by 56, which leaves a rim of 10 at the sides and 8
    // above and below. It is white to take the colour of the current step, and a fill amount of
    // 0.25 shows 200 units of it.
    auto bar = Picture("Bar", track->gameObjectPtr(), {800.0f, 40.0f}, {});
    bar->SetSprite(Art::Solid({255, 255, 255, 255}));
    bar->SetType(Engine::Image::Type::Filled);
    bar->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0.0f);
    looks.EncodingProgress = bar;
    looks.EncodingOverlay = overlay;
    overlay->SetActive(false);
}

} // namespace

// VideoEndingOverlay is left empty in the result; RefreshEncodingOverlay creates it on the first
// Ending step.
Looks Build(ReplayManager& booth) {
    Looks looks;
    auto root = SceneObject::Create("ReplayBoothCanvas", booth.gameObjectPtr());
    auto rect = root->AddComponent<RectTransform>();
    Stretch(*rect);
    auto canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateLayout();
    looks.Canvas = root;
    // Drawn in this order: the versus line and the playback buttons under the thumbnails, the
    // export's overlay over all.
    BuildPlayback(looks, root.get(), booth);
    BuildRecap(looks, root.get());
    BuildEncodingOverlay(looks, root.get());
    return looks;
}

vx::ObjectRef<ReplayTurn> MakeThumbnail(Engine::SceneObject& parent, float width, float height) {
    // The margins of 16 and 87 appear again in the grid's cell size in
    // ProceedShowingTurnsThumbnails, so the two places have to change together.
    auto rect = Rect("ReplayTurn", &parent, {width + 16.0f, height + 87.0f});
    SceneObject* root = rect->gameObjectPtr();
    // A dark plate under the picture and the caption, framed by the film, which shows the status.
    auto plate = GUI::TemplateParts::ImageOn(*rect, Art::RoundedPanel(kThumbnailPlate, kThumbnailPlate, 12));
    auto frame = Rect("Film", root);
    Stretch(*frame);
    // The fill has an alpha of 0, so only the rim shows and the tint below colours just that.
    auto film = GUI::TemplateParts::ImageOn(*frame, Art::RoundedPanel({255, 255, 255, 0}, {255, 255, 255, 255}, 12));
    film->SetRaycastTarget(false);
    film->SetColor({0.45f, 0.46f, 0.55f, 1.0f});
    auto thumbnail = rect->gameObject()->AddComponent<ReplayTurn>();
    // The picture's top edge lies 8 under the cell's. The height cancels out, so the centre is at
    // 87 / 2 - 8 = 35.5 whatever the picture's size.
    const float pictureY = (height + 87.0f) / 2.0f - 8.0f - height / 2.0f;
    ReplayTurn::Looks parts;
    parts.Film = film;
    // What is seen of the plate is its tint times its sprite's own colour, so both are multiplied
    // to get one plain colour. With a white tint the red part is 44 / 255, about 0.17.
    parts.CaptionBackground = plate->color() * Engine::Color(kThumbnailPlate.r / 255.0f, kThumbnailPlate.g / 255.0f, kThumbnailPlate.b / 255.0f, 1.0f);
    parts.Screenshot = Picture("Screenshot", root, {width, height}, {0.0f, pictureY});
    parts.Screenshot->SetPreserveAspect(true);
    parts.GrayedOutScreenshot = Picture("GrayedOutScreenshot", root, {width, height}, {0.0f, pictureY});
    parts.GrayedOutScreenshot->SetType(Engine::Image::Type::Filled);
    parts.GrayedOutScreenshot->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    // Fills from the end opposite to the export's progress bar, whose origin is 0.
    parts.GrayedOutScreenshot->SetFillOrigin(1);
    parts.GrayedOutScreenshot->SetFillAmount(0.0f);
    parts.GrayedOutScreenshot->gameObjectPtr()->SetActive(false);
    auto loading = Picture("Loading", root, {90.0f, 90.0f}, {0.0f, pictureY});
    loading->SetSprite(Art::Ring({255, 255, 255, 255}, 64, 10));
    parts.Loading = vx::ObjectRef<SceneObject>(loading->gameObjectPtr());
    // The caption's centre is 40 above the lower edge. For a height of 180 that is -133.5 + 40 =
    // -93.5, so the name, 60 high, reaches up to -63.5 and stays clear of the picture, which ends
    // at 35.5 - 90 = -54.5.
    const float captionY = -(height + 87.0f) / 2.0f + 40.0f;
    parts.AttackerName = Text("AttackerName", root, {width - 100.0f, 60.0f}, {0.0f, captionY}, 38.0f);
    parts.Action = Picture("Action", root, {64.0f, 64.0f}, {width / 2.0f - 30.0f, captionY});
    parts.Action->SetPreserveAspect(true);
    parts.Arrow = Picture("Arrow", root, {40.0f, 14.0f}, {-width / 2.0f + 26.0f, captionY});
    parts.Arrow->SetSprite(Art::Solid({255, 255, 255, 255}));
    // The parts are handed over together once they exist; the caller must still run Initialize to
    // give the thumbnail its turn.
    thumbnail->Parts = parts;
    return thumbnail;
}

vx::ObjectRef<Engine::SceneObject> MakeVideoEnding(Engine::SceneObject& canvas, Engine::SceneObject& encodingOverlay) {
    auto ending = Backdrop("ReplayEnding", &canvas, {0.08f, 0.05f, 0.16f, 1.0f});
    Text("Title", ending.get(), {1400.0f, 160.0f}, {0.0f, 80.0f}, 120.0f, "Vexlings", {1.0f, 0.85f, 0.3f, 1.0f});
    Text("Subtitle", ending.get(), {1400.0f, 80.0f}, {0.0f, -60.0f}, 48.0f, "Thanks for watching!");
    // It lies under the export's overlay, which tells the closure's progress.
    ending->SetSiblingIndex(encodingOverlay.GetSiblingIndex());
    return ending;
}

} // namespace Vexlings::Game::Battlefield::ReplayBoothTemplate
