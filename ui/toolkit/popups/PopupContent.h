#pragma once
// What a pop-up shows, kept so that a pop-up pushed aside by another can come back as it was: a
// message box (text, title, icon, buttons, answer callback) or an interface object of the caller's.

#include "ui/toolkit/popups/MessageBoxAction.h"
#include "ui/toolkit/popups/MessageBoxIcon.h"

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"
#include "engine/core/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Ostrel {

// The answer callback (the button pressed) or the text callback (the text typed).
using PopupCallbackMethod =
    std::variant<std::monostate, std::function<void(MessageBoxAction)>, std::function<void(std::string)>>;

class IPopupContent {
public:
    virtual ~IPopupContent() = default;
    virtual bool ShouldBlockBackButton() const = 0;
    virtual const std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>>& Callbacks() const = 0;
    virtual const PopupCallbackMethod& CallbackMethod() const = 0;
};

class StandardContent final : public IPopupContent {
public:
    bool ShouldBlockBackButton() const override { return BlockBackButton; }
    const std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>>& Callbacks() const override { return Handler; }
    const PopupCallbackMethod& CallbackMethod() const override { return Method; }

    std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>> Handler;
    PopupCallbackMethod Method;
    // After the emphasis and small-print rewriting, before the highlight colour is put in.
    std::string Text;
    std::string Title;
    MessageBoxIcon Icon = MessageBoxIcon::None;
    std::vector<std::string> ButtonLabels;
    std::vector<MessageBoxAction> ButtonActions;
    MessageBoxAction DefaultButtonAction = MessageBoxAction::Proceed;
    bool ShowCloseButton = false;
    bool BlockBackButton = true;
};

class CustomContent final : public IPopupContent {
public:
    CustomContent(vx::ObjectRef<Engine::SceneObject> content,
                  std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>> callbacks, std::string title,
                  bool shouldBlockBackButton)
        : Content(std::move(content)), Handler(std::move(callbacks)), Title(std::move(title)),
          BlockBackButton(shouldBlockBackButton) {
        if (!Content.has_value()) throw vx::ArgumentNullException("content");
    }

    bool ShouldBlockBackButton() const override { return BlockBackButton; }
    const std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>>& Callbacks() const override { return Handler; }
    const PopupCallbackMethod& CallbackMethod() const override {
        static const PopupCallbackMethod none;
        return none;
    }

    vx::ObjectRef<Engine::SceneObject> Content;
    std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>> Handler;
    std::string Title;
    bool BlockBackButton = true;
};

} // namespace Ostrel
