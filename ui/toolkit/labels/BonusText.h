#pragma once
// A label that pops in with a value and hides itself after a while; a new show during the shrink
// keeps it visible.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RichText.h"

#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class BonusText : public Engine::ComponentBase<BonusText> {
public:
    vx::ObjectRef<Engine::RichText> _label;

    template <class V>
    static void Fields(V& v) {
        v.Link("Label", &BonusText::_label);
        v.Kept("Pattern", &BonusText::_pattern);
    }

    BonusText() = default;

    // The label's first text is the pattern: with "{0}" the content is put in its place, otherwise
    // the content replaces it.
    void SetContent(const std::string& content);
    void Show(const std::string& content, float duration);
    void Show(int amount, float duration);
    // Pops the label in; with a duration above 0 it hides again that many real seconds later.
    void Show(float duration);
    void Hide();
    bool CanBeClosed() const noexcept { return _canBeClosed; }

    void ReleaseReferences() override;

private:
    vx::ObjectRef<Engine::Tween> _hiding;
    std::optional<std::string> _pattern;
    bool _canBeClosed = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
