#pragma once
// A toggle bound to one flag of the logged-in player's account settings: it shows the stored flag
// and saves a change to the server, with an on and an off text on its label.

#include "models/settings/AccountSettings.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/InterfaceEvent.h"

#include <string>

namespace Engine {
class RichText;
class Toggle;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class AccountSettingToggle final : public Engine::ComponentBase<AccountSettingToggle> {
public:
    vx::ObjectRef<Engine::Toggle> toggle;
    // May be none.
    vx::ObjectRef<Engine::RichText> label;
    ::Vexlings::AccountSettings setting = ::Vexlings::AccountSettings::NotSet;
    Engine::Color onColor;
    Engine::Color offColor;
    // Empty: the label's text at wake.
    std::string onText;
    std::string offText;

    template <class V>
    static void Fields(V& v) {
        v.Link("Toggle", &AccountSettingToggle::toggle);
        v.Link("Label", &AccountSettingToggle::label);
        v.Value("Setting", &AccountSettingToggle::setting);
        v.Value("OnColor", &AccountSettingToggle::onColor);
        v.Value("OffColor", &AccountSettingToggle::offColor);
        v.Value("OnText", &AccountSettingToggle::onText);
        v.Value("OffText", &AccountSettingToggle::offText);
        v.Kept("Listener", &AccountSettingToggle::_listener);
    }

    AccountSettingToggle();

    // The toggle's value change: saved only with a setting chosen and a player logged in.
    void ChangeSetting(bool isSet);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::InterfaceEvent<bool>::Token _listener = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
