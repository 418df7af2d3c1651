/*
 * Connects the native store page with listeners in the game. Waking reads the app ids and, outside
 * the editor, registers a closed handler on the shared plugin object; OpenAppInStore sends the
 * page's address out, and the plugin's report comes back through appstoreClosed to the event.
 */
#include "utils/platform/AppstoreHandler.h"

#include "runtime/events/SafeInvoke.h"

#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/StorePage.h"

namespace Vexlings::Game::Utils {

namespace {
constexpr const char* kEditorLine = "AppstoreHandler:: Cannot open Appstore in Editor.";
} // namespace

void AppstoreHandler::InitializeOnAwake() {
    _appIdAndroid = Engine::BuildSettings::Get("AppIdAndroid", "com.vexlings.game");
    vx::TryParse(Engine::BuildSettings::Get("AppIdIos", "0"), _appIdIos);
    if (Engine::Application::isEditor()) {
        Engine::Debug::Log(kEditorLine);
        return;
    }
    _jo = Engine::StorePage::Instance();
    // The plugin object is static and can outlive this component, so the handler holds a reference
    // it checks before each call.
    vx::ObjectRef<AppstoreHandler> self(this);
    _jo->SetClosedHandler([self] {
        if (self.alive()) self->appstoreClosed();
    });
}

void AppstoreHandler::HandleOnDestroy() {
    if (_jo) _jo->SetClosedHandler({});
}

std::string AppstoreHandler::StorePageUrl() const {
    return "https://play.google.com/store/apps/details?id=" + _appIdAndroid;
}

void AppstoreHandler::OpenAppInStore() {
    // `_jo` is also null until InitializeOnAwake has run.
    if (Engine::Application::isEditor() || !_jo) {
        Engine::Debug::Log(kEditorLine);
        return;
    }
    _jo->OpenInAppStore(StorePageUrl());
}

void AppstoreHandler::appstoreClosed() {
    Engine::Debug::Log("AppstoreHandler:: Appstore closed.");
    ExtensionMethods::SafeInvoke(AppstoreClosed);
}

} // namespace Vexlings::Game::Utils
