/*
 * Connects a toggle control to one stored user setting. Awake records the enabled colours, loads
 * the stored value and starts listening; a change then goes through ChangeSetting to UserSettings
 * and on to Refresh. Refresh takes its state from the toggle control, not from the stored setting.
 */
#include "ui/toolkit/controls/DeviceSettingToggle.h"
#include "assets/looks/ColorShader.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/settings/UserSettings.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Toggle.h"

namespace Vexlings::Game::Battlefield::GUI {

using Assets::Vexlings::Scripts::Utils::UserSettings;

void DeviceSettingToggle::Awake() {
    // Both colours must be read before Refresh below, which may overwrite them with the disabled
    // ones.
    if (descriptionText.alive()) _enabledTextColor = descriptionText->color();
    if (horizontalLine.alive()) _enabledLineColor = horizontalLine->color();
    if (ledImage.alive()) GuiExtensions::SetColorShader(ledImage.get(), ColorShader::Hsv, GuiExtensions::GREEN_LED_COLOR);
    if (toggle.alive()) {
        // Set without notification, so that loading the stored value does not count as a change by
        // the player. With NotSet the toggle keeps the state it has.
        if (Setting != ::Vexlings::DeviceSettings::NotSet) toggle->SetIsOnWithoutNotify(UserSettings::Get(Setting));
        vx::ObjectRef<DeviceSettingToggle> self(this);
        _listener = toggle->onValueChanged().AddListener([self](bool isOn) {
            if (self.alive()) self->ChangeSetting(isOn);
        });
    }
    Refresh();
}

void DeviceSettingToggle::OnDestroy() {
    // A token of 0 stands for no listener, so a component that never registered one skips the
    // removal.
    if (toggle.alive() && _listener) toggle->onValueChanged().RemoveListener(_listener);
    _listener = 0;
}

void DeviceSettingToggle::Refresh() {
    // Without a living toggle the look is that of the off state.
    const bool on = toggle.alive() && toggle->isOn();
    if (descriptionText.alive()) descriptionText->SetColor(on ? _enabledTextColor : disabledTextColor);
    if (horizontalLine.alive()) horizontalLine->SetColor(on ? _enabledLineColor : disabledLineColor);
    // An empty material reference takes the grayscale material off again.
    if (panelImage.alive())
        panelImage->SetMaterial(on ? vx::ObjectRef<Engine::UiMaterial>()
                                   : AssetsDatabase::ResourceManager::Singleton()->UiGrayscaleMaterial);
}

void DeviceSettingToggle::ChangeSetting(bool isSet) {
    if (Setting == ::Vexlings::DeviceSettings::NotSet || !ApiProxy::AuthenticationManager::IsLoggedIn()) return;
    UserSettings::Set(Setting, isSet);
    Refresh();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::DeviceSettingToggle);
