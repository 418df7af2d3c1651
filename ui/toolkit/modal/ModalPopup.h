#pragma once
// The game's single modal window: a framed panel over a dimming overlay that hosts one content
// rectangle, usually an interface template instantiated by name (the gem shop, a fortress rating
// panel, a match invitation). Only one is open at a time; closing destroys the window, and the next
// show makes a new one from its template, on a canvas of its own. The window dies with its scene.

#include "runtime/SingletonBehaviour.h"
#include "ui/toolkit/modal/IClosable.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class Callbacks;
class HelpButton;
class ModalOverlay;

class ModalPopup : public Utils::SingletonBehaviour<ModalPopup>, public IClosable {
public:
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"ModalPopup", 20, Utils::GuiPrefabCanvasMode::OwnCanvas};

    VX_ENUM_IN_CLASS(FrameButton, std::uint8_t, (None, 0), (Close, 1), (Help, 2));
    VX_ENUM_IN_CLASS(PopupPanelFrame, std::uint8_t, (Frame1, 0), (Frame2, 1));

    // Asked whenever the window would close; false keeps it open (a forced close ignores it).
    using OverlayClickHandler = std::function<bool()>;

    // How a content is shown; the defaults are the usual window.
    struct Options {
        bool CloseWhenClickingOutside = true;
        bool ShowBackground = true;
        Engine::Vector2 Offset{};
        bool BlockBackground = true;
        // None plays the default opening sound.
        vx::ObjectRef<Engine::AudioClip> PopupSound;
        OverlayClickHandler HandleOverlayClick;
        FrameButton FrameButtonShown = FrameButton::None;
        std::optional<std::string> Title;
        // Started when the window opens, succeeded when it closes.
        std::shared_ptr<Callbacks<void>> WindowCallbacks;
        PopupPanelFrame FrameAspect = PopupPanelFrame::Frame1;
    };

    // The interface template's name and the asset path it is kept under.
    static constexpr const char* TEMPLATE_NAME = "ModalPopup";

    // The instance; the built-in template is put in place first when the interface bundle holds
    // none.
    static ModalPopup* Singleton();

    // Shows a content rectangle; refused (an error logged) while a window is open.
    static void ShowPopup(Engine::RectTransform* content, const Options& options);
    static void ShowPopup(Engine::RectTransform* content) { ShowPopup(content, Options()); }
    // Shows a copy of the interface template `templateName`; none when refused.
    static vx::ObjectRef<Engine::SceneObject> ShowPopup(std::string_view templateName, const Options& options);
    static vx::ObjectRef<Engine::SceneObject> ShowPopup(std::string_view templateName) {
        return ShowPopup(templateName, Options());
    }
    // The same with the background always shown; the copy's entity-bound view gets `entity` (when
    // given) and is returned; none when refused or when the copy has no such view.
    template <class T>
    static IEntityRelatedUiElement<T>* ShowPopup(std::string_view templateName, std::shared_ptr<T> entity,
                                                 Options options);
    // Closes the window (made first when there is none, as singletons are).
    static void HidePopup();
    // A window exists and its overlay is open.
    static bool IsVisible();
    // Logs an error naming both contents and answers true while a window is open.
    static bool CheckIfAlreadyOpened(const std::string& newContent);

    // Closes with the sound (the default closing sound when none) and destroys the window; the
    // overlay-click handler is asked but cannot refuse.
    void Close(vx::ObjectRef<Engine::AudioClip> closeSound);
    // The same with the default closing sound.
    void Close() override;
    // The title bar shows only for a non-empty title.
    void SetTitle(const std::optional<std::string>& title);
    Engine::SceneObject* TitleContainer() const { return titleContainer.get(); }
    Engine::RectTransform* CurrentContent() const;

    OverlayClickHandler OverlayClickHandlerFunction;
    bool PreventClosing = false;

    // Set on the template.
    vx::ObjectRef<Engine::RectTransform> PopupWindow;
    vx::ObjectRef<Engine::RectTransform> PopupWindowContentPlaceholder;
    vx::ObjectRef<GUI::ModalOverlay> ModalOverlay;
    vx::ObjectRef<Engine::Image> PanelBackground;
    vx::ObjectRef<Engine::Image> PanelFrame;
    vx::ObjectRef<Engine::SceneObject> CloseButton;
    vx::ObjectRef<GUI::HelpButton> HelpButton;
    vx::ObjectRef<Engine::SceneObject> titleContainer;
    vx::ObjectRef<Engine::RichText> titleText;
    std::vector<vx::ObjectRef<Engine::Sprite>> frameSprites;

    template <class V>
    static void Fields(V& v) {
        v.Kept("PreventClosing", &ModalPopup::PreventClosing);
        v.Link("PopupWindow", &ModalPopup::PopupWindow);
        v.Link("PopupWindowContentPlaceholder", &ModalPopup::PopupWindowContentPlaceholder);
        v.Link("ModalOverlay", &ModalPopup::ModalOverlay);
        v.Link("PanelBackground", &ModalPopup::PanelBackground);
        v.Link("PanelFrame", &ModalPopup::PanelFrame);
        v.Link("CloseButton", &ModalPopup::CloseButton);
        v.Link("HelpButton", &ModalPopup::HelpButton);
        v.Link("TitleContainer", &ModalPopup::titleContainer);
        v.Link("TitleText", &ModalPopup::titleText);
        v.Asset("FrameSprites", &ModalPopup::frameSprites);
    }

    void OnDisable() override;

protected:
    void InitializeOnAwake() override;
    // Once destroyed: lets go of the overlay-click handler and the window's callbacks.
    void ReleaseReferences() override;

private:
    void Show(Engine::RectTransform* content, const Options& options);

    vx::ObjectRef<Engine::RectTransform> currentContent;
    std::shared_ptr<Callbacks<void>> callbacks;
    // A close is under way: the overlay's veto, which it asks, does not close the window again.
    bool _isClosing = false;
};

template <class T>
IEntityRelatedUiElement<T>* ModalPopup::ShowPopup(std::string_view templateName, std::shared_ptr<T> entity,
                                                  Options options) {
    options.ShowBackground = true;
    auto instance = ShowPopup(templateName, options);
    if (!instance.alive()) return nullptr;
    for (const auto& component : instance->template GetComponents<Engine::Component>())
        if (auto* view = dynamic_cast<IEntityRelatedUiElement<T>*>(component.get())) {
            if (entity) view->SetRelatedEntity(std::move(entity));
            return view;
        }
    return nullptr;
}

} // namespace Vexlings::Game::Battlefield::GUI
