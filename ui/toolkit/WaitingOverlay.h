#pragma once
// A small turning indicator inside a panel or list that shows that something loads: the handler of
// that loading. It shows when the loading starts, goes on success, and on failure goes while its
// parent pulses red (and the help advisor shows the error when asked to).

#include "runtime/callbacks/IErrorMessageHandler.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {

class WaitingOverlay : public Engine::ComponentBase<WaitingOverlay>,
                       public virtual ISuccessFailureHandler<>,
                       public IErrorMessageHandler {
public:
    // Degrees a frame (not a second).
    float RotationSpeed = 2.0f;
    bool ShowErrorMessages = false;
    // Appears and disappears with a punch of its scale, and destroys itself after disappearing.
    bool Animated = false;
    vx::ObjectRef<Engine::Image> ProgressBar;

    template <class V>
    static void Fields(V& v) {
        v.Value("RotationSpeed", &WaitingOverlay::RotationSpeed);
        v.Value("ShowErrorMessages", &WaitingOverlay::ShowErrorMessages);
        v.Value("Animated", &WaitingOverlay::Animated);
        v.Link("ProgressBar", &WaitingOverlay::ProgressBar);
        v.Kept("RotationDelta", &WaitingOverlay::_rotationDelta);
    }

    std::shared_ptr<WaitingOverlay> AsHandler();

    void OnStart() override;
    void OnSuccess() override;
    void OnFailure(const std::string& message, std::exception_ptr exception) override;
    void OnProgressChanged(float progress) override;
    bool HasHandler(CallbacksHookType callbackType) const override;
    void SetErrorMessageHandlingEnabled(bool displayErrorMessages) override { ShowErrorMessages = displayErrorMessages; }

    void Awake() override;
    void Update() override;

private:
    Engine::Vector3 _rotationDelta;
};

} // namespace Vexlings::Game::Battlefield::GUI
