#pragma once
// The base of every account form: it remembers which completion handlers wait for which form, so
// that an operation started from a form (opening another form, a log-in that needs one) completes
// when the player comes back to the form it started from, or when the form on screen goes.

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class AwaitableForm : public Engine::Component {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    VX_ENUM_IN_CLASS(ClosingModes, std::uint8_t, (Disable, 0), (Destroy, 1))

    // A handler waiting for a form: it completes when `FormThatTriggersSuccess` (the form open when
    // it was recorded, none included) is shown again.
    struct AwaitableCallbacks {
        Handler Callbacks;
        vx::ObjectRef<AwaitableForm> FormThatTriggersSuccess;
        vx::ObjectRef<AwaitableForm> FormOpenedWhenThoseCallbacksWereCreated;
    };

    // Shows the form (none with null) and records the handler against the form open until now;
    // the form open until now closes. Nothing when the form is already on screen.
    static void Show(AwaitableForm* form, Handler callbacks);
    // The form on screen; none when no form is.
    static vx::ObjectRef<AwaitableForm> CurrentlyOpenedForm();
    // The waiting handlers, oldest first.
    static std::size_t WaitingCount() noexcept { return _activeCallbacks.size(); }

    // Closes the form by its closing mode.
    void Close();
    void EnsureInitialized();

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseReferences() override;

protected:
    virtual void Initialize() {}
    virtual ClosingModes ClosingMode() const { return ClosingModes::Disable; }
    virtual void HandleOnDisabled() {}
    // The form's object has been activated: a form that reacts to its own activation does its own
    // work instead of the one-time initialisation.
    virtual void HandleOnEnabled() { EnsureInitialized(); }

    // The handlers waiting while this form is open.
    std::vector<Handler> _ownCallbacks;

private:
    static void CompleteAll();
    static void Complete(std::size_t index);

    bool _isInitialized = false;
    static inline vx::ObjectRef<AwaitableForm> _currentlyOpenedForm;
    static inline std::vector<AwaitableCallbacks> _activeCallbacks;
};

} // namespace Vexlings::Game::Menu
