#include "ui/toolkit/advisor/Riruva.h"

#include "backend/Extensions.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/exceptions/ICategorizedException.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {
namespace {

// The small-print tags belong to message boxes; the balloon shows the text plainly.
std::string RemovePopupTags(std::string text) {
    for (const char* tag : {"<small>", "</small>"})
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag))
            text.erase(at, std::char_traits<char>::length(tag));
    return text;
}

std::string TrimmedOrEmpty(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string::npos ? std::string() : text;
}

} // namespace

bool Riruva::IsHintBeingShown() {
    if (!IsCurrentlyInstanced()) return false;
    const Riruva* advisor = Singleton();
    const Engine::SceneObject* object = advisor->gameObjectPtr();
    return object && object->activeInHierarchy() && advisor->_hintCurrentlyShown != nullptr;
}

std::shared_ptr<const Hint> Riruva::HintCurrentlyShown() {
    return IsHintBeingShown() ? Singleton()->_hintCurrentlyShown : nullptr;
}

void Riruva::HideHint() {
    _hintCurrentlyShown.reset();
    _onClickAction = nullptr;
}

void Riruva::Show(const std::string& rawMessage, const std::string& title, Hint::HintType type, bool blockBackground,
                  std::function<void()> onClickAction, const std::string& lockName,
                  std::shared_ptr<Callbacks<void>> callbacks) {
    const std::string message = RemovePopupTags(rawMessage);
    // The message is outside text: it is logged as is, never used as a format.
    if (type == Hint::HintType::Error) Engine::Debug::LogWarning("Riruva displayed error message: " + message);
    const std::string lock = TrimmedOrEmpty(lockName);
    if (const auto shown = HintCurrentlyShown(); shown && !lock.empty() && shown->Name() == lock) {
        const std::string skipped = "Skipping hint to display since there's another one of the same category (" + lock +
                                    ") already being shown. Skipped message: " + message;
        Engine::Debug::LogWarning(skipped);
        Utils::CallbacksExtensions::Start(callbacks);
        Utils::CallbacksExtensions::Fail(callbacks, skipped, nullptr);
        return;
    }
    Riruva* advisor = Singleton();
    advisor->ShowHint(std::make_shared<const Hint>(type, message, title, lock.empty() ? "One-shot hint" : lock,
                                                   blockBackground));
    advisor->_onClickAction = std::move(onClickAction);
    Utils::CallbacksExtensions::Start(callbacks);
}

void Riruva::ShowError(const std::exception_ptr& exception, const std::string& mainMessage) {
    const std::string text = ApiProxy::Extensions::GetUserMessage(exception, mainMessage);
    std::string lock;
    if (exception) {
        try {
            std::rethrow_exception(exception);
        } catch (const Exceptions::ICategorizedException& categorized) {
            lock = ToString(categorized.Category());
        } catch (...) {
        }
    }
    Show(text, "", Hint::HintType::Error, false, nullptr, lock);
    if (exception) Engine::Debug::LogException(exception);
}

void Riruva::ShowError(const std::string& errorMessage, const std::string& lockName) {
    const std::string text = TrimmedOrEmpty(errorMessage).empty() ? Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE()
                                                                   : errorMessage;
    Show(text, "", Hint::HintType::Error, false, nullptr, lockName);
}

void Riruva::HideLastError(const std::optional<std::string>& category) {
    const auto shown = HintCurrentlyShown();
    if (!shown || shown->Type() != Hint::HintType::Error) return;
    if (category && shown->Name() != *category) return;
    Singleton()->HideHint();
}

void Riruva::ProceedAfterExternalEvent() {
    if (!IsHintBeingShown()) return;
    Riruva* advisor = Singleton();
    auto action = std::move(advisor->_onClickAction);
    advisor->HideHint();
    if (action) action();
}

} // namespace Vexlings::Game::Battlefield::GUI
