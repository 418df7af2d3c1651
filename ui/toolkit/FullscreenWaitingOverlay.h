#pragma once
// The full-screen loading screen with a text and an optional progress fill: the handler of the
// operation it covers. The pop-up manager owns the one instance and hands it out under a lock.

#include "runtime/callbacks/IErrorMessageHandler.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class FullscreenWaitingOverlay : public Engine::ComponentBase<FullscreenWaitingOverlay>,
                                 public virtual ISuccessFailureHandler<>,
                                 public IErrorMessageHandler {
public:
    vx::ObjectRef<Engine::RichText> TextComponent;
    vx::ObjectRef<Engine::Image> ProgressBar;
    bool ShowErrorMessages = false;
    bool ShouldBlockBackButton = false;

    template <class V>
    static void Fields(V& v) {
        v.Link("TextComponent", &FullscreenWaitingOverlay::TextComponent);
        v.Link("ProgressBar", &FullscreenWaitingOverlay::ProgressBar);
        v.Value("ShowErrorMessages", &FullscreenWaitingOverlay::ShowErrorMessages);
        v.Value("ShouldBlockBackButton", &FullscreenWaitingOverlay::ShouldBlockBackButton);
    }

    std::shared_ptr<FullscreenWaitingOverlay> AsHandler();

    std::string Text() const;
    void SetText(const std::string& text);

    void OnStart() override;
    void OnSuccess() override;
    void OnFailure(const std::string& message, std::exception_ptr exception) override;
    void OnProgressChanged(float progress) override;
    bool HasHandler(CallbacksHookType callbackType) const override;
    void SetErrorMessageHandlingEnabled(bool displayErrorMessages) override { ShowErrorMessages = displayErrorMessages; }

private:
    // Counts the shows, so a failure's late hide never hides a later show.
    std::uint64_t _shows = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
