/*
 * Converts the whole-number amount to a fraction, formats it as a signed percentage and picks its
 * font material.
 */
#include "battle/rules/PercentModifierRule.h"

#include "models/staticdata/RuleModifier.h"

#include "base/text/Format.h"

namespace Vexlings::Scripts::Battlefield::Rules {

float PercentModifierRule::Value() const { return static_cast<float>(RawAmount()) / 100.0f; }

// The percent sign in the format multiplies by 100 again, so -0.42 reads "-42%".
std::string PercentModifierRule::ValueDescription() const { return vx::Format("{0:+0.#%;-0.#%;0}", Value()); }

std::string PercentModifierRule::FontOfModifier() const {
    switch (Info().RuleId()) {
    case Models::RuleModifiers::AngerMultiplier: return "Chewy_Anger";
    case Models::RuleModifiers::AlteredXpRewards: return "Chewy_XP";
    case Models::RuleModifiers::AlteredCoinRewards: return "Chewy_Coins";
    // DamageModifier lands here, so its label gets no font tag.
    default: return {};
    }
}

} // namespace Vexlings::Scripts::Battlefield::Rules
