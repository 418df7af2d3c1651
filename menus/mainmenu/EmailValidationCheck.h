#pragma once
// The reminder of the hub's start-up for a password-protected account whose recovery e-mail address
// is missing or not yet confirmed: the help advisor says so, with buttons to set the address or to
// have the confirmation e-mail sent again. It lives on once made and keeps the last step's handler.

#include "runtime/SingletonBehaviour.h"

#include "base/types/ObjectRef.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {
class Hint;
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class EmailValidationCheck final : public Utils::SingletonBehaviour<EmailValidationCheck> {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"EmailValidationCheck", 0, Utils::GuiPrefabCanvasMode::NoCanvas};
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/emailvalidationcheck.prefab";

    // Scene data: the two hints, their texts and their button labels in the template.
    vx::ObjectRef<Battlefield::GUI::Hint> _recoveryEmailMissingHint, _recoveryEmailIsValidationPendingHint;

    template <class V>
    static void Fields(V& v) {
        v.Link("_recoveryEmailMissingHint", &EmailValidationCheck::_recoveryEmailMissingHint);
        v.Link("_recoveryEmailIsValidationPendingHint", &EmailValidationCheck::_recoveryEmailIsValidationPendingHint);
    }

    // The start-up step: shows the hint that fits the account, holding `callbacks` until the
    // player leaves it; nothing (and at once) when the account needs no reminder.
    static void CheckEmailValidity(Handler callbacks);

    // Hint buttons.
    void SetEmailAddress();
    void ResendConfirmationEmail(Battlefield::GUI::Hint* caller);

    const Handler& KeptCallbacks() const noexcept { return _callbacks; }

protected:
    void InitializeOnAwake() override;
    void ReleaseReferences() override;

private:
    Handler _callbacks;
};

} // namespace Vexlings::Game::Menu
