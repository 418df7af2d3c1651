#pragma once
// The help advisor: a character that shows hints (information, errors, successes) in a speech
// balloon. Other code asks it whether a hint, and which, is on screen, and has it show one-off
// messages and errors; at most one error of a category is on screen at a time.

#include "runtime/SingletonBehaviour.h"

#include "base/types/Enum.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class Callbacks;

// One message of the help advisor.
class Hint {
public:
    VX_ENUM_IN_CLASS(HintType, std::uint8_t, (Info, 0), (Error, 1), (Success, 2));

    explicit Hint(HintType type, std::string text = {}, std::string title = {}, std::string name = "One-shot hint",
                  bool blockBackground = false)
        : _type(type), _text(std::move(text)), _title(std::move(title)), _name(std::move(name)),
          _blockBackground(blockBackground) {}

    HintType Type() const noexcept { return _type; }
    const std::string& Text() const noexcept { return _text; }
    const std::string& Title() const noexcept { return _title; }
    // The name of the hint's object: a one-off message shown under a lock name bears that name.
    const std::string& Name() const noexcept { return _name; }
    bool BlockBackground() const noexcept { return _blockBackground; }

private:
    HintType _type;
    std::string _text;
    std::string _title;
    std::string _name;
    bool _blockBackground;
};

class Riruva : public Utils::SingletonBehaviour<Riruva> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // True when the help advisor exists, is active in the scene and has a hint on screen.
    static bool IsHintBeingShown();
    // The hint on screen when IsHintBeingShown, else none.
    static std::shared_ptr<const Hint> HintCurrentlyShown();

    // A one-off message in the balloon; its "<small>" tags are dropped. With a lock name the message
    // is skipped (a warning logged, the callbacks started and failed with it) while a hint of that
    // name is on screen.
    static void Show(const std::string& message, const std::string& title, Hint::HintType type, bool blockBackground,
                     std::function<void()> onClickAction, const std::string& lockName,
                     std::shared_ptr<Callbacks<void>> callbacks = nullptr);
    // The error's user text (the exception's user message joined with `mainMessage`) as an error
    // hint, locked by the exception's category when it has one; the exception is then logged.
    static void ShowError(const std::exception_ptr& exception, const std::string& mainMessage);
    // An error text (the generic one when blank) under a lock name (empty: none).
    static void ShowError(const std::string& errorMessage, const std::string& lockName = {});
    // When an error hint is on screen (of that name, when one is given), closes it.
    static void HideLastError(const std::optional<std::string>& category = std::nullopt);
    // Proceeds to the next hint: here, the one on screen closes.
    static void ProceedAfterExternalEvent();

    // Puts a hint on screen, replacing the one shown (whose click action goes with it); HideHint
    // takes it off.
    void ShowHint(std::shared_ptr<const Hint> hint) {
        _hintCurrentlyShown = std::move(hint);
        _onClickAction = nullptr;
    }
    void HideHint();

private:
    std::shared_ptr<const Hint> _hintCurrentlyShown;
    std::function<void()> _onClickAction;
};

} // namespace Vexlings::Game::Battlefield::GUI
