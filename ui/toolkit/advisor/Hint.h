#pragma once
// One message of the help advisor, configured on a scene or panel object (or made on the spot for a
// one-off message or an error): its text and type, where the advisor stands, what it lifts and
// points at, how the player may proceed, and the next hint of its chain.

#include "runtime/callbacks/ISuccessFailureHandler.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

// Where the advisor stands on the screen.
VX_ENUM(RiruvaPosition, std::uint8_t, (Bottom, 0), (Top, 1));

// Objects recoloured while a hint shows, each with the colour it takes.
using GameObjectColors = std::vector<std::pair<vx::ObjectRef<Engine::SceneObject>, Engine::Color>>;

class Hint : public Engine::ComponentBase<Hint>, public virtual ISuccessFailureHandler<> {
public:
    VX_ENUM_IN_CLASS(HintType, std::uint8_t, (Info, 0), (Error, 1), (Success, 2));
    VX_ENUM_IN_CLASS(HintDisplayStatus, std::uint8_t, (NotDisplayed, 0), (CurrentlyDisplayed, 1), (TryingToClose, 2),
                     (OnBeforeProceedCalled, 3), (RevertedToPreviousStatus, 4));

    // What a before-proceed listener may change: the hint that comes next, or whether to leave at all.
    struct NextHintToShow {
        explicit NextHintToShow(vx::ObjectRef<Hint> current);
        vx::ObjectRef<Hint> Current;
        vx::ObjectRef<Hint> Next;
        bool CanProceed = true;
    };

    struct HintTargets {
        vx::ObjectRef<Engine::RectTransform> MainTarget;
        GameObjectColors AdditionalHighlightedElements;
    };

    // The pointing hand's placement relative to the hint's target.
    struct PointerPosition {
        static constexpr float SPRITE_DEFAULT_ROTATION = 42.52f;
        Engine::Vector3 RelativePosition{};
        float Rotation = 0.0f;
        Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};

        // Hidden without a hint or with ShowPointer cleared; otherwise placed against the target.
        void SetPointer(Engine::RectTransform* pointer, const Hint* hint) const;
        // Records the placement from the hint object itself (its scale, and its position and rotation
        // seen from the target), mirrored when the hand would point backwards.
        void UpdateParameters(const Hint& hint);
    };

    using HintRelatedEvent = vx::Event<Hint*>;
    using BeforeProceedEvent = vx::Event<NextHintToShow&>;
    using TargetsCustomizationEvent = vx::Event<HintTargets&>;
    // Labelled answer buttons in the order entered, each with what its click does.
    using HintButtonsCollection = std::vector<std::pair<std::string, vx::Event<>>>;

    HintType Type = HintType::Info;
    std::string Title;
    std::string Message;
    bool FormatMessageWithName = false;
    GUI::RiruvaPosition RiruvaPosition = GUI::RiruvaPosition::Bottom;
    vx::ObjectRef<Engine::RectTransform> TargetGameObject;
    bool ShowProceedButton = true;
    bool ProceedOnBaloonClick = true;
    bool HighlightTarget = true;
    bool AllowTargetInteraction = true;
    bool IncrementsCompletionDot = true;
    float AutoProceedDelay = 0.0f;
    float MinWaitBeforeProceeding = 0.0f;
    vx::ObjectRef<Hint> Next;
    int Index = 0;
    int GroupHints = 0;
    std::vector<vx::ObjectRef<VexlingsButton>> AdditionalProceedButtons;
    bool ProceedOnClickFailureAsWell = true;
    bool BlockBackground = true;
    bool HideBackground = false;
    HintDisplayStatus CurrentStatus = HintDisplayStatus::NotDisplayed;
    bool ConsiderCompletedAfterThisOne = true;
    HintRelatedEvent OnBeforeShow;
    HintRelatedEvent OnShow;
    BeforeProceedEvent OnBeforeProceed;
    TargetsCustomizationEvent OnCustomizeHighlightedTarget;
    bool ShowPointer = false;
    PointerPosition Pointer;
    GameObjectColors ElementsToHighlight;
    HintButtonsCollection HintButtons;
    vx::ObjectRef<vx::Object> SpriteAsset;
    // Colours to restore when the hint is left, per recoloured component.
    std::vector<std::pair<vx::ObjectRef<Engine::Component>, Engine::Color>> OriginalColors;
    vx::ObjectRef<HintCollection> Collection;
    vx::ObjectRef<VexlingsButton> SuccessFailureHandler;

    HintTargets Targets() const { return {TargetGameObject, ElementsToHighlight}; }
    // Appends `hint` at the end of the chain that starts here.
    void AddHint(Hint* hint);
    // Sets Next; when this hint is on screen the advisor moves on at once.
    void GoToHint(Hint* nextHint);
    // Listeners for OnBeforeProceed.
    static void Hint_SkipNextHint(NextHintToShow& next);
    static void Hint_CloseAfterThisOne(NextHintToShow& next);
    // Clears Next and has the advisor proceed, which closes it.
    void Hint_CloseRiruva();
    // A copy of `prefab`, gone when this hint is left unless it holds an ISurviveRiruvaClosing.
    void Hint_InstantiatePrefab(const vx::ObjectRef<Engine::SceneObject>& prefab);

    // Completion reports go to the hint button the player clicked, when there is one.
    void OnStart() override;
    void OnSuccess() override;
    void OnFailure(const std::string& message, std::exception_ptr e) override;
    void OnProgressChanged(float currentProgress) override;
    bool HasHandler(CallbacksHookType callbackType) const override;

    // Once destroyed: its listeners go too, since they hold the advisor that shows the hint.
    void ReleaseReferences() override;
};

// Marks an object made by Hint_InstantiatePrefab that stays after the hint is left.
class ISurviveRiruvaClosing {
public:
    virtual ~ISurviveRiruvaClosing() = default;
};

} // namespace Vexlings::Game::Battlefield::GUI
