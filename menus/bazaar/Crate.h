#pragma once
// A crate card of the balance panel: how many crates of its kind the logged-in player owns.

#include "models/economy/CrateType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Menu {

class Crate final : public Engine::ComponentBase<Crate> {
public:
    Models::CrateType Type = Models::CrateType::Wood;
    vx::ObjectRef<Engine::RichText> _amountText;
    vx::ObjectRef<Engine::Image> _cratePicture;

    template <class V>
    static void Fields(V& v) {
        v.Value("Type", &Crate::Type);
        v.Link("AmountText", &Crate::_amountText);
        v.Link("CratePicture", &Crate::_cratePicture);
    }

    static inline const Engine::Color _unaffordableColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.65f);
    static inline const Engine::Color _unavailableColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.2f);

    // The logged-in player's crates of this kind (0 while nobody is logged in).
    int Count() const;
    // At least one crate of the card's kind.
    bool IsAvailable() const { return Count() >= 1; }
    // Available, and the player's keys cover its key cost.
    bool IsUnlockable() const;

    // Re-reads the player's crates and keys and redraws the card.
    void Refresh();
    // Pulses the amount text once.
    void PulseAmountText();

};

} // namespace Vexlings::Game::Menu
