/*
 * Checks a bonus label that formats its values with the text it first held and hides itself after
 * a duration. The tests build it over an inactive child label, drive it with Show, SetContent and
 * Hide, and read the child's text, active flag and x scale as time runs.
 */
#include "ui/toolkit/labels/BonusText.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::BonusText;

class BonusTextTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    vx::ObjectRef<BonusText> Bonus(const std::string& pattern) {
        auto root = Element("Bonus");
        auto label = Element("Label", root->gameObjectPtr())->gameObject()->AddComponent<Engine::RichText>();
        label->SetText(pattern);
        // The label starts inactive, so a visible one later proves that Show activated it.
        label->gameObject()->SetActive(false);
        auto bonus = root->gameObject()->AddComponent<BonusText>();
        bonus->_label = label;
        return bonus;
    }
    static bool Visible(const BonusText& bonus) { return bonus._label->gameObject()->activeSelf(); }
    static float Scale(const BonusText& bonus) { return bonus._label->gameObject()->transform().localScale().x; }
};

TEST_F(BonusTextTest, TheFirstTextIsThePatternForEveryValue) {
    auto pattern = Bonus("+{0} XP");
    pattern->Show(25, 0.0f);
    EXPECT_EQ(pattern->_label->text(), "+25 XP");
    // By now the label reads "+25 XP", which has no placeholder; "+7 XP" can come only from the
    // remembered pattern.
    pattern->SetContent("7");
    EXPECT_EQ(pattern->_label->text(), "+7 XP") << "the pattern is kept from the first use";
    auto plain = Bonus("Bonus");
    plain->Show("Double!", 0.0f);
    EXPECT_EQ(plain->_label->text(), "Double!");
}

TEST_F(BonusTextTest, ItHidesAfterItsDurationUnlessShownAgainWhileShrinking) {
    auto bonus = Bonus("+{0}");
    bonus->Show(10, 2.0f);
    EXPECT_TRUE(Visible(*bonus));
    RunSeconds(0.5);
    EXPECT_NEAR(Scale(*bonus), 1.0f, 1e-4f);
    // 0.5 s and 1.6 s make 2.1 s, just past the 2 s duration, so the shrink has begun but not
    // ended.
    RunSeconds(1.6);
    EXPECT_TRUE(bonus->CanBeClosed()) << "the hide began at 2 s";
    EXPECT_LT(Scale(*bonus), 1.0f);
    bonus->Show(20, 0.0f);
    RunSeconds(3.0);
    EXPECT_TRUE(Visible(*bonus)) << "a show during the shrink keeps it visible, and no later hide comes";
    EXPECT_NEAR(Scale(*bonus), 1.0f, 1e-4f);
    EXPECT_FALSE(bonus->CanBeClosed());
    bonus->Hide();
    RunSeconds(0.5);
    EXPECT_FALSE(Visible(*bonus));
}

} // namespace
