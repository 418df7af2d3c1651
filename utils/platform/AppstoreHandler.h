#pragma once
// Opens the app's page in the device's app store through the native store plugin, and tells
// whoever listens when the page has closed.

#include "runtime/SingletonBehaviour.h"

#include "base/types/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class StorePage;
} // namespace Engine

namespace Vexlings::Game::Utils {

class AppstoreHandler final : public SingletonBehaviour<AppstoreHandler> {
public:
    // Raised when the native plugin reports that the store page closed.
    vx::Event<> AppstoreClosed;

    // Opens the Android store's details page of the app whose id is the setting "AppIdAndroid"
    // (the app's bundle identifier); in the editor only logs that it cannot.
    void OpenAppInStore();
    // The store's address of the app's details page.
    std::string StorePageUrl() const;

    // The native plugin's report: logs it and raises AppstoreClosed.
    void appstoreClosed();

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;

private:
    static inline std::shared_ptr<Engine::StorePage> _jo;
    // The app's numeric id in the iOS store (setting "AppIdIos"); not read on Android.
    std::int32_t _appIdIos = 0;
    std::string _appIdAndroid;
};

} // namespace Vexlings::Game::Utils
