#pragma once
// The gem shop: a modal window in which gems are bought with real money, one button per gem pack.
// It opens from the balance panel and from any gem price the player cannot pay, with a hint of why.
// Here it shows its hint and its loading animation; the packs come with the store client.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Engine {
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class GemPurchasePanel : public Engine::ComponentBase<GemPurchasePanel> {
public:
    static constexpr const char* TEMPLATE_NAME = "GemPurchasePanel";
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/gempurchasepanel.prefab";
    static constexpr const char* WINDOW_TITLE =
        "<size=125%><rotate=70><sprite name=\"Gem\"> </rotate></size><voffset=7px>Gem Shop</voffset><size=125%> "
        "<sprite name=\"Gem\"></size>";
    static constexpr Engine::Color BACKGROUND_COLOR{0.33f, 0.0732022f, 0.0732022f, 1.0f};

    // Opens the shop in the modal window with `hintText`; `callbacks` is the window's (it completes
    // when the window closes). Refused with the help advisor's error for a player logged out or
    // below level 2; nothing while the shop is open.
    static void Show(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks, const std::string& hintText);
    // The shop is on screen.
    static bool IsOpened() noexcept { return _isOpened; }
    // The open shop's panel; none while closed.
    static GemPurchasePanel* Instance() noexcept { return _isOpened ? _instance.get() : nullptr; }

    // Set on the template.
    vx::ObjectRef<Engine::RichText> HintText;
    vx::ObjectRef<Engine::SceneObject> LoadingAnimation;

    template <class V>
    static void Fields(V& v) {
        v.Link("HintText", &GemPurchasePanel::HintText);
        v.Link("LoadingAnimation", &GemPurchasePanel::LoadingAnimation);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize(const std::string& hintText);

    static inline bool _isOpened = false;
    static inline vx::ObjectRef<GemPurchasePanel> _instance;
};

} // namespace Vexlings::Game::Menu
