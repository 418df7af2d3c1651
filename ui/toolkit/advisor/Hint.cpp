/*
 * Links hints into a chain through Next, lets handlers steer what follows a hint, and places the
 * pointer at a hint's target. Some steering methods change Next itself and so last, while those
 * taking a NextHintToShow alter only that one step. A hint is also a loading handler that passes
 * each callback on to SuccessFailureHandler. UpdateParameters records the pointer's placement
 * relative to the target, and SetPointer applies it.
 */
#include "ui/toolkit/advisor/Hint.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// The shortest angular distance between two angles in degrees, 0 to 180.
float AngularDistance(float a, float b) {
    // Goes the short way round the circle: 350 and 10 differ by 340, which becomes 20.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

} // namespace

Hint::NextHintToShow::NextHintToShow(vx::ObjectRef<Hint> current) : Current(std::move(current)) {
    // Starts from the chain's successor, held as a separate reference that handlers can replace
    // without relinking the chain.
    if (Current.alive()) Next = Current->Next;
}

void Hint::AddHint(Hint* hint) {
    // Appends at the end of the chain, not directly after this hint. The walk ends only at a hint
    // without a successor, so the chain must not form a loop.
    Hint* last = this;
    while (last->Next.alive()) last = last->Next.get();
    last->Next = vx::ObjectRef<Hint>(hint);
}

void Hint::GoToHint(Hint* nextHint) {
    // Relinks the chain before proceeding, so the new successor is in place by then. A hint that
    // is not on screen is only relinked.
    Next = vx::ObjectRef<Hint>(nextHint);
    if (Riruva::HintCurrentlyShown().get() == this) Riruva::Singleton()->Proceed();
}

void Hint::Hint_SkipNextHint(NextHintToShow& next) {
    // With A, B and C in a row, leaving A leads to C, while A's own Next still names B. If B is
    // the last one, nothing follows.
    if (next.Next.alive()) next.Next = next.Next->Next;
}

void Hint::Hint_CloseAfterThisOne(NextHintToShow& next) { next.Next.reset(); }

void Hint::Hint_CloseRiruva() {
    // Cuts the chain for good, unlike Hint_CloseAfterThisOne, which leaves Next alone.
    Next.reset();
    if (Riruva::HintCurrentlyShown().get() == this) Riruva::Singleton()->Proceed();
}

void Hint::Hint_InstantiatePrefab(const vx::ObjectRef<Engine::SceneObject>& prefab) {
    if (!prefab.alive()) return;
    const auto created = Engine::Instantiate(*prefab);
    // One component of this kind anywhere in the instance is enough to leave the whole instance in
    // place, with no cleanup registered.
    for (const auto& component : created->GetComponentsInChildren<Engine::Component>(true))
        if (dynamic_cast<ISurviveRiruvaClosing*>(component.get())) return;
    const vx::ObjectRef<Engine::SceneObject> made = created;
    // Each call adds a handler for its own instance. The handler stays registered after it has
    // run, hence the test before destroying.
    OnBeforeProceed.Add(BeforeProceedEvent::Handler::FromCallable("Hint.DestroyInstantiatedPrefab", [made](NextHintToShow&) {
        if (made.alive()) Engine::Destroy(made);
    }));
}

void Hint::PointerPosition::SetPointer(Engine::RectTransform* pointer, const Hint* hint) const {
    if (!pointer) return;
    Engine::SceneObject* object = pointer->gameObjectPtr();
    if (!hint || !hint->ShowPointer || !hint->TargetGameObject.alive()) {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    const vx::ObjectRef<Engine::SceneObject> ownParent = object->parent();
    // The pointer is moved under the target for a moment so that the recorded position and
    // rotation are read in the target's space, then returned to its own parent. Scale comes after
    // the return so that it applies under that parent and not under the target.
    object->SetParent(hint->TargetGameObject->gameObjectPtr(), true);
    object->transform().SetLocalPosition(RelativePosition);
    object->transform().SetLocalRotation(Engine::Quaternion::Euler(Engine::Vector3(0.0f, 0.0f, Rotation)));
    object->SetParent(ownParent.get(), true);
    object->transform().SetLocalScale(Scale);
}

void Hint::PointerPosition::UpdateParameters(const Hint& hint) {
    const Engine::SceneObject* object = hint.gameObjectPtr();
    if (!object || !hint.TargetGameObject.alive()) return;
    Scale = object->transform().localScale();
    // The reverse of SetPointer: a temporary object takes the hint's place beside it and moves
    // under the target, where its local position and angle are the values to record. The hint
    // object itself is not moved.
    auto placeholder = Engine::SceneObject::Create("Temp placeholder", object->parent().get());
    placeholder->transform().SetLocalPosition(object->transform().localPosition());
    placeholder->transform().SetLocalRotation(object->transform().localRotation());
    placeholder->SetParent(hint.TargetGameObject->gameObjectPtr(), true);
    RelativePosition = placeholder->transform().localPosition();
    Rotation = placeholder->transform().localEulerAngles().z;
    Engine::DestroyImmediate(placeholder);
    // A hand whose sprite would point backwards is drawn mirrored instead.
    if (AngularDistance(Rotation + SPRITE_DEFAULT_ROTATION, 180.0f) < 90.0f) {
        // Reached when the summed angle lies between 90 and 270, both excluded: 200 is 20 away
        // from 180 and is mirrored, 60 is 120 away and is not. The turn and the flipped x scale
        // belong together.
        Rotation -= 2.0f * SPRITE_DEFAULT_ROTATION;
        Scale.x = -Scale.x;
    }
}

void Hint::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // Its collection and the hints of its chain point back at it.
    Collection = {};
    Next = {};
    OnBeforeShow.Clear();
    OnShow.Clear();
    OnBeforeProceed.Clear();
    OnCustomizeHighlightedTarget.Clear();
    for (auto& button : HintButtons) button.second.Clear();
}

void Hint::OnStart() {
    if (SuccessFailureHandler.alive()) SuccessFailureHandler->OnStart();
}

void Hint::OnSuccess() {
    if (SuccessFailureHandler.alive()) SuccessFailureHandler->OnSuccess();
}

void Hint::OnFailure(const std::string& message, std::exception_ptr e) {
    if (SuccessFailureHandler.alive()) SuccessFailureHandler->OnFailure(message, std::move(e));
}

void Hint::OnProgressChanged(float currentProgress) {
    if (SuccessFailureHandler.alive()) SuccessFailureHandler->OnProgressChanged(currentProgress);
}

bool Hint::HasHandler(CallbacksHookType callbackType) const {
    // Without a live inner handler this is false for every kind of callback, matching the
    // forwarding methods above, which then do nothing.
    return SuccessFailureHandler.alive() && SuccessFailureHandler->HasHandler(callbackType);
}

} // namespace Vexlings::Game::Battlefield::GUI
