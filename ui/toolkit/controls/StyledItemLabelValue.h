#pragma once
// One item of a combo box: a label and a button showing a name, and the id behind it.

#include "ui/toolkit/controls/NameIdPair.h"

#include "base/text/Format.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

#include <string>
#include <type_traits>

namespace Vexlings::Game::Battlefield::GUI {

class StyledItemLabelValue final : public Engine::ComponentBase<StyledItemLabelValue> {
public:
    vx::ObjectRef<Engine::Text> TextCtrl;
    vx::ObjectRef<Engine::Button> ButtonCtrl;

    template <class V>
    static void Fields(V& v) {
        v.Link("TextCtrl", &StyledItemLabelValue::TextCtrl);
        v.Link("ButtonCtrl", &StyledItemLabelValue::ButtonCtrl);
        v.Kept("Data", &StyledItemLabelValue::_data);
    }

    StyledItemLabelValue() = default;

    const std::string& Name() const noexcept { return _data.Name; }
    std::int32_t Id() const noexcept { return _data.Id; }
    const vx::ObjectRef<Engine::Text>& GetText() const noexcept { return TextCtrl; }
    const vx::ObjectRef<Engine::Button>& GetButton() const noexcept { return ButtonCtrl; }

    // Keeps the pair and shows its name.
    void Populate(NameIdPair pair);
    // Anything else becomes a pair of its text form and the id -1.
    template <class T>
        requires(!std::is_convertible_v<T, NameIdPair>)
    void Populate(const T& value) {
        Populate(NameIdPair(vx::Format("{0}", value), -1));
    }


private:
    NameIdPair _data;
};

} // namespace Vexlings::Game::Battlefield::GUI
