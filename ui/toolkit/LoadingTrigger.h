#pragma once
// Sits at the end of a scroll view's content: when the player scrolls near the end (or the list is
// too short to scroll) it asks for more items, handing itself as the handler of that loading, and
// shows its waiting overlay while the loading runs.

#include "runtime/callbacks/ISuccessFailureHandler.h"
#include "ui/toolkit/WaitingOverlay.h"

#include "base/types/Event.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {

class LoadingTrigger : public Engine::ComponentBase<LoadingTrigger>, public virtual ISuccessFailureHandler<> {
public:
    // Raised with the trigger itself as the loading's handler.
    vx::Event<std::shared_ptr<ISuccessFailureHandler<>>> LoadingTriggered;

    // A component of 0 or less stands for the trigger's own size.
    Engine::Vector2 ScrollThreshold;
    vx::ObjectRef<Engine::ScrollRect> ScrollView;
    vx::ObjectRef<Engine::RectTransform> ScrolledContent;
    vx::ObjectRef<WaitingOverlay> Overlay;
    vx::ObjectRef<Engine::Image> ProgressBar;

    template <class V>
    static void Fields(V& v) {
        v.Value("ScrollThreshold", &LoadingTrigger::ScrollThreshold);
        v.Link("ScrollView", &LoadingTrigger::ScrollView);
        v.Link("ScrolledContent", &LoadingTrigger::ScrolledContent);
        v.Link("Overlay", &LoadingTrigger::Overlay);
        v.Link("ProgressBar", &LoadingTrigger::ProgressBar);
    }

    std::shared_ptr<LoadingTrigger> AsHandler();
    bool IsLoading() const noexcept { return _isLoading; }

    // Raises the event by hand (the first page of a list).
    void TriggerLoading();
    // The scroll listener.
    void CheckScroll(Engine::Vector2 currentScroll);

    void OnStart() override;
    void OnSuccess() override;
    void OnFailure(const std::string& message, std::exception_ptr exception) override;
    void OnProgressChanged(float progress) override;
    bool HasHandler(CallbacksHookType) const override { return true; }

    void Awake() override;
    // The rectangle's size is followed once a frame.
    void LateUpdate() override;
    // Deactivated and activated again (as each loading's end does), the trigger counts as resized:
    // a list still too short to scroll asks for more at once.
    void OnDisable() override;
    void OnDestroy() override;
    // Lets go of the loading's handlers, which hold the lists' owners that hold this trigger.
    void ReleaseReferences() override;

    LoadingTrigger() = default;

private:
    void Raise();
    Engine::Vector2 OwnSize() const;

    bool _isLoading = false;
    Engine::InterfaceEvent<Engine::Vector2>::Token _listener = 0;
    Engine::Vector2 _lastSize{-1.0f, -1.0f};
};

} // namespace Vexlings::Game::Battlefield::GUI
