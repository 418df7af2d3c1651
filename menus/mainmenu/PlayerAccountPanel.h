#pragma once
// The account section of the profile in the top banner: how the player is logged in, and the ways
// to make the account durable or to leave it (log-out, a password, a social-network or Apple link).
// It binds the logged-in player at its first refresh; its texts change only on a refresh.

#include "menus/framework/IDeepLinkProcessor.h"
#include "menus/framework/widgets/BasicHintProvider.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "models/player/ExternalAccountProvider.h"

#include <cstdint>
#include <memory>

namespace Engine {
class RichText;
}

namespace Vexlings::Models {
class PlayerFull;
}

namespace Vexlings::Game::Battlefield::GUI {
class AccountSettingToggle;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class PlayerAccountPanel final : public Engine::ComponentBase<PlayerAccountPanel, BasicHintProvider>, public IDeepLinkProcessor {
public:
    // The deep-link sections of the panel: each clicks its button.
    VX_ENUM_IN_CLASS(AccountPanelButtons, std::uint8_t, (Logout, 0), (ChangePassword, 1), (Facebook, 2))

    using Button = Battlefield::GUI::VexlingsButton;

    // Scene data; the Apple button's parent object holds the whole Apple row.
    vx::ObjectRef<Button> _logoutButton, _passwordButton, _facebookButton, _appleButton, _adminButton;
    vx::ObjectRef<Engine::RichText> _logoutCaption, _passwordCaption, _facebookCaption, _appleCaption;
    vx::ObjectRef<Battlefield::GUI::AccountSettingToggle> _facebookNameSearches;

    template <class V>
    static void Fields(V& v) {
        BasicHintProvider::Fields(v);
        v.Link("_logoutButton", &PlayerAccountPanel::_logoutButton);
        v.Link("_logoutCaption", &PlayerAccountPanel::_logoutCaption);
        v.Link("_passwordButton", &PlayerAccountPanel::_passwordButton);
        v.Link("_passwordCaption", &PlayerAccountPanel::_passwordCaption);
        v.Link("_facebookButton", &PlayerAccountPanel::_facebookButton);
        v.Link("_facebookCaption", &PlayerAccountPanel::_facebookCaption);
        v.Link("_appleButton", &PlayerAccountPanel::_appleButton);
        v.Link("_appleCaption", &PlayerAccountPanel::_appleCaption);
        v.Link("_adminButton", &PlayerAccountPanel::_adminButton);
        v.Link("_facebookNameSearches", &PlayerAccountPanel::_facebookNameSearches);
    }

    // Shows the bound player (the logged-in one, bound at the first refresh). Without either the
    // error is logged and nothing changes.
    void Refresh();
    // Refreshes the account panel of the top banner, when there is one.
    static void RefreshInTopBanner();

    void Logout(Button* caller);
    void FacebookConnect(Button* caller);
    void AppleConnect(Button* caller);
    void ChangePassword(Button* caller);
    void ProcessDeepLink(DeepLink& deepLink) override;

    const std::shared_ptr<Models::PlayerFull>& BoundPlayer() const noexcept { return _player; }

    void Awake() override;
    void OnEnable() override;
    void ReleaseReferences() override;

private:
    void ToggleSocialConnection(Button* caller, Models::ExternalAccountProvider provider);

    std::shared_ptr<Models::PlayerFull> _player;
};

} // namespace Vexlings::Game::Menu
