/*
 * Keeps a toggle, its label and one account setting in step. Awake prepares texts and colours,
 * shows the stored value and only then listens; from there each change runs through ChangeSetting,
 * which stores it and updates the label. OnDestroy removes the listener.
 */
#include "ui/toolkit/controls/AccountSettingToggle.h"

#include "backend/AuthenticationManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/settings/UserSettings.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Toggle.h"

namespace Vexlings::Game::Battlefield::GUI {

using Assets::Vexlings::Scripts::Utils::UserSettings;

AccountSettingToggle::AccountSettingToggle()
    : onColor(GuiExtensions::GREEN_LED_COLOR), offColor(GuiExtensions::GRAY_LED_COLOR) {}

void AccountSettingToggle::Awake() {
    if (label.alive()) {
        // The label's own text becomes the off text, replacing one set before, and serves as the
        // on text if that is empty.
        offText = label->text();
        if (onText.empty()) onText = offText;
    }
    if (!toggle.alive()) return;
    if (toggle->graphic().alive()) GuiExtensions::SetColorShader(toggle->graphic().get(), ColorShader::Hsv, onColor);
    if (toggle->targetGraphic().alive()) GuiExtensions::SetColorShader(toggle->targetGraphic().get(), ColorShader::Hsv, offColor);
    if (setting != ::Vexlings::AccountSettings::NotSet) {
        // The stored flag is shown, not saved again.
        toggle->SetIsOnWithoutNotify(UserSettings::Get(setting));
        if (label.alive()) label->SetText(toggle->isOn() ? onText : offText);
    }
    // The listener belongs to the toggle, so it checks that this component is still alive.
    vx::ObjectRef<AccountSettingToggle> self(this);
    _listener = toggle->onValueChanged().AddListener([self](bool isOn) {
        if (self.alive()) self->ChangeSetting(isOn);
    });
}

void AccountSettingToggle::OnDestroy() {
    if (toggle.alive() && _listener) toggle->onValueChanged().RemoveListener(_listener);
    _listener = 0;
}

void AccountSettingToggle::ChangeSetting(bool isSet) {
    // Without a setting or a login the label text stays unchanged too.
    if (setting == ::Vexlings::AccountSettings::NotSet || !ApiProxy::AuthenticationManager::IsLoggedIn()) return;
    UserSettings::Set(setting, isSet);
    if (label.alive()) label->SetText(isSet ? onText : offText);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::AccountSettingToggle);
