#pragma once
// A toggle bound to one flag of the logged-in player's device settings (vocal messages, kinds of
// notification): it shows the stored flag, saves a change to the server, and greys its panel,
// description and line while off.

#include "models/settings/DeviceSettings.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/InterfaceEvent.h"

namespace Engine {
class Image;
class RichText;
class Toggle;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class DeviceSettingToggle final : public Engine::ComponentBase<DeviceSettingToggle> {
public:
    vx::ObjectRef<Engine::Image> ledImage;
    vx::ObjectRef<Engine::Toggle> toggle;
    vx::ObjectRef<Engine::Image> panelImage;
    vx::ObjectRef<Engine::Image> horizontalLine;
    vx::ObjectRef<Engine::RichText> descriptionText;
    Engine::Color disabledTextColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Engine::Color disabledLineColor = Engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
    ::Vexlings::DeviceSettings Setting = ::Vexlings::DeviceSettings::NotSet;

    template <class V>
    static void Fields(V& v) {
        v.Link("LedImage", &DeviceSettingToggle::ledImage);
        v.Link("Toggle", &DeviceSettingToggle::toggle);
        v.Link("PanelImage", &DeviceSettingToggle::panelImage);
        v.Link("HorizontalLine", &DeviceSettingToggle::horizontalLine);
        v.Link("DescriptionText", &DeviceSettingToggle::descriptionText);
        v.Value("DisabledTextColor", &DeviceSettingToggle::disabledTextColor);
        v.Value("DisabledLineColor", &DeviceSettingToggle::disabledLineColor);
        v.Value("Setting", &DeviceSettingToggle::Setting);
        v.Kept("EnabledTextColor", &DeviceSettingToggle::_enabledTextColor);
        v.Kept("EnabledLineColor", &DeviceSettingToggle::_enabledLineColor);
        v.Kept("Listener", &DeviceSettingToggle::_listener);
    }

    // The toggle's value change: saved only with a setting chosen and a player logged in.
    void ChangeSetting(bool isSet);
    // The look of the toggle's state.
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

private:
    // Read from the description and the line at wake.
    Engine::Color _enabledTextColor = Engine::Color::white();
    Engine::Color _enabledLineColor = Engine::Color::white();
    Engine::InterfaceEvent<bool>::Token _listener = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
