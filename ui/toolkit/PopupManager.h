#pragma once
// The service that shows message boxes and the full-screen loading screen. The loading screen is
// held by a lock id: only its holder (or anybody while no lock holds it) hides it again.

#include "runtime/callbacks/ISuccessFailureHandler.h"
#include "runtime/SingletonBehaviour.h"

#include <memory>
#include <string>

namespace Ostrel {

class PopupManager : public Vexlings::Game::Utils::SingletonBehaviour<PopupManager> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Shows the loading screen under `lockId` with the text ("Please wait" when empty); refused, with
    // a warning, while it is shown under another lock. Returns the loading screen's completion
    // handler when it has one.
    std::shared_ptr<Vexlings::Game::Battlefield::GUI::ISuccessFailureHandler<>> ShowLoadingScreen(
        const std::string& loadingText, bool showErrorMessages, bool showImmediately, bool shouldBlockBackButton,
        const std::string& lockId);
    // Hides the loading screen when no lock or the same lock holds it; otherwise warns and leaves it.
    void HideLoadingScreen(const std::string& lockId);

    bool IsLoadingScreenShown() const noexcept { return _loadingScreenShown; }
    const std::string& LoadingScreenLock() const noexcept { return _loadingScreenLock; }
    const std::string& LoadingScreenText() const noexcept { return _loadingScreenText; }
    bool LoadingScreenShowsErrors() const noexcept { return _loadingScreenShowsErrors; }
    bool LoadingScreenBlocksBackButton() const noexcept { return _loadingScreenBlocksBackButton; }

private:
    bool _loadingScreenShown = false;
    bool _loadingScreenShowsErrors = false;
    bool _loadingScreenBlocksBackButton = false;
    std::string _loadingScreenLock;
    std::string _loadingScreenText;
};

} // namespace Ostrel
