/*
 * Turns scroll positions and size changes into requests for more list items. Scroll events and
 * LateUpdate both lead to CheckScroll, which calls Raise once the end is near; Raise sets
 * _isLoading and hands the trigger to the listeners as the loading's handler. _isLoading blocks
 * further requests until OnSuccess or OnFailure clears it, so whoever takes the handler has to
 * report one of the two. Both then switch the object off and on, which makes LateUpdate check the
 * position again.
 */
#include "ui/toolkit/LoadingTrigger.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/callbacks/ObjectHandler.h"
#include "utils/extensions/EventExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

std::shared_ptr<LoadingTrigger> LoadingTrigger::AsHandler() { return ObjectHandler(this); }

void LoadingTrigger::Awake() {
    if (!ScrollView.alive()) return;
    // The listener holds a reference it can test rather than a bare pointer, so a scroll event
    // after the trigger's destruction does nothing.
    vx::ObjectRef<LoadingTrigger> self(this);
    _listener = ScrollView->onValueChanged().AddListener([self](Engine::Vector2 position) {
        if (self.alive()) self->CheckScroll(position);
    });
}

void LoadingTrigger::OnDestroy() {
    if (ScrollView.alive() && _listener) ScrollView->onValueChanged().RemoveListener(_listener);
}

void LoadingTrigger::ReleaseReferences() {
    Engine::ComponentBase<LoadingTrigger>::ReleaseReferences();
    LoadingTriggered.Clear();
}

Engine::Vector2 LoadingTrigger::OwnSize() const {
    auto rt = gameObjectPtr() ? gameObjectPtr()->GetComponent<Engine::RectTransform>() : vx::ObjectRef<Engine::RectTransform>();
    return rt ? rt->rect().size() : Engine::Vector2::zero();
}

void LoadingTrigger::Raise() {
    // Set before the event: a listener that finishes at once clears the flag inside the call, and
    // setting it afterwards would leave the trigger blocked.
    _isLoading = true;
    Utils::ExtensionMethods::SafeInvoke(LoadingTriggered, std::shared_ptr<ISuccessFailureHandler<>>(AsHandler()));
}

void LoadingTrigger::CheckScroll(Engine::Vector2 currentScroll) {
    // Without listeners nothing would report the loading's end, so the flag must not be raised
    // here.
    if (_isLoading || LoadingTriggered.IsEmpty() || !gameObjectPtr() || !gameObjectPtr()->activeInHierarchy() ||
        Utils::ExecutionFlow::IsApplicationShuttingDown())
        return;
    // The measured size is stored in the threshold, so a later resize does not change it. While a
    // measured side is still zero, the next check measures again.
    if (ScrollThreshold.x <= 0.0f || ScrollThreshold.y <= 0.0f) ScrollThreshold = OwnSize();
    if (!ScrollView.alive() || !ScrolledContent.alive()) return;
    auto viewRect = ScrollView->GetComponent<Engine::RectTransform>();
    Engine::Vector2 viewSize = viewRect ? viewRect->rect().size() : Engine::Vector2::zero();
    Engine::Vector2 content = ScrolledContent->rect().size();
    // Both values shrink as x rises and y falls. Content 1000 high in a view 400 high gives 100 at
    // y 0.5, which is near for a threshold of 100 or more; content 300 high gives -100 even at y
    // 1, so a short list asks at once. Only the axes the view scrolls count.
    Engine::Vector2 remaining{(1.0f - currentScroll.x) * content.x - viewSize.x, currentScroll.y * content.y - viewSize.y};
    bool near = (ScrollView->horizontal() && remaining.x <= ScrollThreshold.x) ||
                (ScrollView->vertical() && remaining.y <= ScrollThreshold.y);
    if (near) Raise();
}

void LoadingTrigger::LateUpdate() {
    Engine::Vector2 size = OwnSize();
    // Limits the check to frames in which the size changed, the first frame included, since
    // _lastSize starts at -1.
    if (size.x == _lastSize.x && size.y == _lastSize.y) return;
    _lastSize = size;
    // A list too short to scroll loads more at once.
    if (!Utils::ExecutionFlow::IsApplicationShuttingDown() && ScrollView.alive())
        CheckScroll(ScrollView->normalizedPosition());
}

// OwnSize falls back to zero without a rectangle, so -1 differs from that case too.
void LoadingTrigger::OnDisable() { _lastSize = {-1.0f, -1.0f}; }

void LoadingTrigger::TriggerLoading() {
    // Unlike CheckScroll, this looks neither at the scroll position nor at whether the object is
    // active.
    if (Utils::ExecutionFlow::IsApplicationShuttingDown() || _isLoading) return;
    Raise();
}

void LoadingTrigger::OnStart() {
    if (IsDestroyed()) return;
    if (Overlay.alive()) Overlay->OnStart();
    if (gameObjectPtr()) gameObjectPtr()->SetActive(true);
}

void LoadingTrigger::OnSuccess() {
    if (IsDestroyed() || !gameObjectPtr() || gameObjectPtr()->IsDestroyed()) return;
    Utils::CallbacksExtensions::Succeed(Overlay.alive() ? Overlay->AsHandler() : nullptr);
    // Must be cleared before the object is switched on again, or the check that follows would
    // return early.
    _isLoading = false;
    // A trigger that was hidden in the meantime stays hidden after a success.
    if (gameObjectPtr()->activeSelf()) {
        gameObjectPtr()->SetActive(false);
        gameObjectPtr()->SetActive(true);
    }
}

void LoadingTrigger::OnFailure(const std::string& message, std::exception_ptr exception) {
    if (IsDestroyed() || !gameObjectPtr() || gameObjectPtr()->IsDestroyed()) return;
    Utils::CallbacksExtensions::Fail(Overlay.alive() ? Overlay->AsHandler() : nullptr, message, exception);
    _isLoading = false;
    // Active again even when a list had hidden it.
    gameObjectPtr()->SetActive(false);
    // As after a success, the next LateUpdate checks the position, so a trigger still near the end
    // asks again.
    gameObjectPtr()->SetActive(true);
}

void LoadingTrigger::OnProgressChanged(float progress) {
    if (ProgressBar.alive()) ProgressBar->SetFillAmount(progress);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::LoadingTrigger);
