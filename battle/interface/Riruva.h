#pragma once
// The help advisor: a character that shows hints (information, errors, successes) in a speech
// balloon. Other code asks it whether a hint, and which, is on screen.

#include "runtime/SingletonBehaviour.h"

#include "base/Enum.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {

// One message of the help advisor.
class Hint {
public:
    VX_ENUM_IN_CLASS(HintType, std::uint8_t, (Info, 0), (Error, 1), (Success, 2));

    explicit Hint(HintType type, std::string text = {}) : _type(type), _text(std::move(text)) {}

    HintType Type() const noexcept { return _type; }
    const std::string& Text() const noexcept { return _text; }

private:
    HintType _type;
    std::string _text;
};

class Riruva : public Utils::SingletonBehaviour<Riruva> {
public:
    // True when the help advisor exists, is active in the scene and has a hint on screen.
    static bool IsHintBeingShown();
    // The hint on screen when IsHintBeingShown, else none.
    static std::shared_ptr<const Hint> HintCurrentlyShown();

    // Puts a hint on screen, replacing the one shown; HideHint takes it off.
    void ShowHint(std::shared_ptr<const Hint> hint) { _hintCurrentlyShown = std::move(hint); }
    void HideHint() { _hintCurrentlyShown.reset(); }

private:
    std::shared_ptr<const Hint> _hintCurrentlyShown;
};

} // namespace Vexlings::Game::Battlefield::GUI
