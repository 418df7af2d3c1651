#pragma once
// The replay booth's interface, laid out in code: its own canvas over the battle with the strip of
// turn thumbnails, the playback buttons bound to the booth's operations, the versus line shown while
// a turn plays, the overlay of an export's steps, and the closure overlay. Also the template of one
// turn's thumbnail.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"

namespace Engine {
class GridLayoutGroup;
class Image;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Battlefield {

class ReplayManager;
class ReplayTurn;

namespace ReplayBoothTemplate {

struct Looks {
    vx::ObjectRef<Engine::SceneObject> Canvas;
    vx::ObjectRef<Engine::SceneObject> PlaybackControls;
    vx::ObjectRef<GUI::VexlingsButton> NextTurnButton;
    vx::ObjectRef<GUI::VexlingsButton> AddTurnButton;
    vx::ObjectRef<GUI::VexlingsButton> StartRecordingButton;
    vx::ObjectRef<GUI::VexlingsButton> FinalizeRecordingButton;
    vx::ObjectRef<Engine::Image> BackToRecapButton;
    vx::ObjectRef<Engine::SceneObject> MatchRecap;
    vx::ObjectRef<Engine::GridLayoutGroup> ReplayTurnsContainer;
    vx::ObjectRef<Engine::Image> ReplayIcon;
    vx::ObjectRef<Engine::SceneObject> EncodingOverlay;
    vx::ObjectRef<Engine::Image> EncodingProgress;
    vx::ObjectRef<Engine::RichText> EncodingSteps;
    vx::ObjectRef<Engine::RichText> EncodingDescription;
    vx::ObjectRef<Engine::SceneObject> VsImage;
    vx::ObjectRef<Engine::RichText> VsText;
    vx::ObjectRef<Engine::SceneObject> VideoEndingOverlay;
    Engine::Color AudioSyncBarColor{0.35f, 0.65f, 0.95f, 1.0f};
    Engine::Color IntroBarColor{0.95f, 0.75f, 0.25f, 1.0f};
    Engine::Color RenderingBarColor{0.4f, 0.85f, 0.35f, 1.0f};
};

// Builds the interface under the booth's object, everything hidden but the canvas, its buttons bound
// to the booth: next turn and add turn play the next turn, save starts an export, finish ends it
// with the closure, and the turns button reopens the thumbnails.
Looks Build(ReplayManager& booth);
// A thumbnail of `width` x `height` pixels of picture under `parent`, not yet given its turn.
vx::ObjectRef<ReplayTurn> MakeThumbnail(Engine::SceneObject& parent, float width, float height);
// The closure overlay shown while the video's closure is recorded.
vx::ObjectRef<Engine::SceneObject> MakeVideoEnding(Engine::SceneObject& canvas, Engine::SceneObject& encodingOverlay);

} // namespace ReplayBoothTemplate

} // namespace Vexlings::Game::Battlefield
