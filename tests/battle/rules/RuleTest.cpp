/*
 * Builds battle rules from a modifier type and an integer amount through Rule::Create, then checks
 * the resulting class, its rich-text label, its decoded value and its effect on MatchSettings. The
 * fixture fills the static cache with one named record per modifier, which is where labels get
 * their names, and captures the debug log so that messages can be checked. Cache and log handler
 * are global, so they are set before each test and released after it.
 */
#include "battle/rules/FortressCategoriesRule.h"
#include "battle/rules/GenericRule.h"
#include "battle/rules/MatchSettingModifierRule.h"
#include "battle/rules/ParameterlessRule.h"
#include "battle/rules/PercentModifierRule.h"
#include "battle/rules/RandomConfigurationsRule.h"
#include "battle/rules/RewardModifierRule.h"
#include "battle/rules/Rule.h"

#include "battle/core/MatchSettings.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/staticdata/RuleModifier.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::MatchSettings;
using Vexlings::Models::FortressCategory;
using Vexlings::Models::RandomMode;
using Vexlings::Models::RuleModifier;
using Vexlings::Models::RuleModifiers;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Caching::FakeCachedEntityConnection;
using Vexlings::Scripts::Battlefield::Rule;
using Vexlings::Testing::LogCapture;
namespace Rules = Vexlings::Scripts::Battlefield::Rules;

// The record's id is the modifier's numeric value, the same number the tests expect from
// Info().Id(). A record with another id would not belong to its rule.
std::shared_ptr<RuleModifier> Record(RuleModifiers type, std::string name) {
    auto record = std::make_shared<RuleModifier>();
    record->SetId(static_cast<std::int32_t>(type));
    record->SetName(std::move(name));
    return record;
}

// The label of a rule with a value, as the rich-text renderer receives it.
std::string ValueLabel(const std::string& name, const std::string& sprite, const std::string& font,
                       const std::string& value) {
    // The whole markup is spelled out because labels are compared as exact strings; a changed
    // space or tag in the rule's label fails the test.
    std::string label = "<line-height=140%>" + name + ":\n</line-height><size=175%><sprite name=\"" + sprite +
                        "\"></size><size=140%>  <color=#FFF><voffset=5>";
    // An empty font name means the value is written without a font tag, so the opening and closing
    // tags must depend on the same condition.
    if (!font.empty()) label += "<font=\"Chewy SDF\" material=\"" + font + "\">";
    label += value;
    if (!font.empty()) label += "</font>";
    return label + "</voffset></color></size>\n<line-height=10%>\n</line-height>";
}

// T must be the value type of the rule's GenericRule base. A wrong T makes the reference cast
// throw std::bad_cast, which fails the test instead of reading a wrong object.
template <class T>
std::string DescriptionOf(const Rule& rule) {
    return dynamic_cast<const Rules::GenericRule<T>&>(rule).ValueDescription();
}

class RuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages go to the capture instead of the console, so expected errors do not clutter the
        // test output.
        Engine::Debug::SetConsoleOutput(false);
        Engine::Debug::SetHandler(log);
        Cache::Initialize({std::make_shared<FakeCachedEntityConnection<RuleModifier>>(std::vector{
                              Record(RuleModifiers::AllowedFortresses, "Allowed fortresses"),
                              Record(RuleModifiers::AngerMultiplier, "Anger"),
                              Record(RuleModifiers::AlteredXpRewards, "Experience"),
                              Record(RuleModifiers::AlteredCoinRewards, "Coins"),
                              Record(RuleModifiers::RandomPicks, "Random picks"),
                              Record(RuleModifiers::DraftPicks, "Draft picks"),
                              Record(RuleModifiers::DamageModifier, "Damage"),
                          })},
                          {}, true);
    }
    void TearDown() override {
        // The cache and the handler outlive the fixture object, so both are reset here; otherwise
        // the next test would start with this one's records and log.
        Cache::Clear();
        Engine::Debug::SetHandler(nullptr);
    }

    // Created with the fixture, so it exists before SetUp hands it to the log. Each test gets a
    // new fixture and so begins with an empty capture.
    std::shared_ptr<LogCapture> log = std::make_shared<LogCapture>();
};

TEST_F(RuleTest, EachModifierBecomesItsKindOfRuleWithItsLabel) {
    struct Case {
        RuleModifiers type;
        std::int32_t amount;
        const std::type_info& kind;
        std::string label;
    } cases[] = {
        {RuleModifiers::AllowedFortresses, 3, typeid(Rules::FortressCategoriesRule),
         ValueLabel("Allowed fortresses", "AllowedFortresses", "", "<sprite name=\"Blockhouse\"> <sprite name=\"Keep\">")},
        {RuleModifiers::AngerMultiplier, 40, typeid(Rules::MatchSettingModifierRule),
         ValueLabel("Anger", "Anger", "Chewy_Anger", "+40%")},
        {RuleModifiers::AlteredXpRewards, -42, typeid(Rules::RewardModifierRule),
         ValueLabel("Experience", "XP", "Chewy_XP", "-42%")},
        {RuleModifiers::AlteredCoinRewards, 150, typeid(Rules::RewardModifierRule),
         ValueLabel("Coins", "Coin", "Chewy_Coins", "+150%")},
        {RuleModifiers::RandomPicks, 1, typeid(Rules::RandomConfigurationsRule),
         ValueLabel("Random picks", "Random", "", "Mirrored")},
        {RuleModifiers::DraftPicks, 0, typeid(Rules::ParameterlessRule),
         "<size=175%><sprite name=\"Draft\"></size> Draft picks"},
        {RuleModifiers::DamageModifier, 0, typeid(Rules::MatchSettingModifierRule),
         ValueLabel("Damage", "Damage", "", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        const std::unique_ptr<Rule> rule = Rule::Create(c.type, c.amount);
        // typeid gives the dynamic class only for an expression of polymorphic class type; applied
        // to the pointer it would name the unique_ptr.
        const Rule& created = *rule;
        EXPECT_EQ(typeid(created), c.kind);
        EXPECT_EQ(rule->Type(), c.type);
        EXPECT_EQ(rule->Info().Id(), static_cast<std::int32_t>(c.type));
        // The label joins the cached name, the rule's icon and the described value. A rule without
        // a value, such as DraftPicks, has just icon and name, in that order.
        EXPECT_EQ(rule->Label(), c.label);
    }
}

TEST_F(RuleTest, ValuesAreDescribedByWhatTheAmountHolds) {
    struct Case {
        RuleModifiers type;
        std::int32_t amount;
        std::string description;
    } cases[] = {
        {RuleModifiers::AllowedFortresses, 1, "<sprite name=\"Blockhouse\">"},
        {RuleModifiers::AllowedFortresses, 6, "<sprite name=\"Keep\"> <sprite name=\"Stronghold\">"},
        {RuleModifiers::AllowedFortresses, 7,
         "<sprite name=\"Blockhouse\"> <sprite name=\"Keep\"> <sprite name=\"Stronghold\">"},
        {RuleModifiers::AllowedFortresses, 0, ""},
        // The mode the match uses, not the same word for every amount.
        {RuleModifiers::RandomPicks, 0, "Normal"},
        {RuleModifiers::RandomPicks, 1, "Mirrored"},
        {RuleModifiers::AngerMultiplier, 5, "+5%"},
        {RuleModifiers::AngerMultiplier, -100, "-100%"},
        {RuleModifiers::AlteredCoinRewards, 0, "0"},
    };
    // For fortresses the amount is a set of bits: 1 is Blockhouse, 2 Keep and 4 Stronghold, so 6
    // lists Keep and Stronghold, and 0 gives an empty text. Percentages carry a sign and a percent
    // sign, except zero, which is a bare 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " " + std::to_string(c.amount));
        const std::unique_ptr<Rule> rule = Rule::Create(c.type, c.amount);
        std::string description;
        // The cast target follows the value type: a flag set, a mode or a float for percentages. A
        // new case with another value type needs its own branch.
        if (c.type == RuleModifiers::AllowedFortresses) description = DescriptionOf<FortressCategory>(*rule);
        else if (c.type == RuleModifiers::RandomPicks) description = DescriptionOf<RandomMode>(*rule);
        else description = DescriptionOf<float>(*rule);
        EXPECT_EQ(description, c.description);
    }
    // The temporary rule lives until the end of the full expression, so reading its value here is
    // valid; keeping a reference to it afterwards would not be.
    EXPECT_EQ(dynamic_cast<const Rules::RandomConfigurationsRule&>(*Rule::Create(RuleModifiers::RandomPicks, 1)).Value(),
              RandomMode::Mirrored);
    // The whole percentage is stored as a fraction: -42 becomes -0.42.
    EXPECT_FLOAT_EQ(dynamic_cast<const Rules::PercentModifierRule&>(*Rule::Create(RuleModifiers::DamageModifier, -42)).Value(),
                    -0.42f);
}

TEST_F(RuleTest, OnlyTheMatchSettingRulesChangeTheSettings) {
    // The true argument gives settings that count as linked to a match, so no rule should complain
    // about them.
    MatchSettings settings(true);
    std::vector<std::unique_ptr<Rule>> rules;
    // This rule has to stay first, because rules[0] is applied a second time below.
    rules.push_back(Rule::Create(RuleModifiers::AngerMultiplier, -42));
    rules.push_back(Rule::Create(RuleModifiers::DamageModifier, 300));
    rules.push_back(Rule::Create(RuleModifiers::AllowedFortresses, 3));
    rules.push_back(Rule::Create(RuleModifiers::AlteredXpRewards, 50));
    rules.push_back(Rule::Create(RuleModifiers::AlteredCoinRewards, 50));
    rules.push_back(Rule::Create(RuleModifiers::RandomPicks, 1));
    rules.push_back(Rule::Create(RuleModifiers::DraftPicks, 0));
    for (const auto& rule : rules) rule->OnMatchInitialization(settings);
    // Each setting starts at 1 and is multiplied by 1 plus the fraction: -42 gives 0.58 and 300
    // gives 1 + 3 = 4. The sum is written out because the exact comparison needs the same float
    // rounding as the rule's own arithmetic, which a literal 0.58f might not have.
    EXPECT_EQ(settings.AngerMultiplier, 1.0f + -0.42f);
    EXPECT_EQ(settings.DamageModifier, 4.0f);
    EXPECT_TRUE(log->Contains("Match.Settings.AngerMultiplier set to 0.58"));
    EXPECT_TRUE(log->Contains("Match.Settings.DamageModifier set to 4"));
    // Covers all seven rules, including those that leave the settings alone.
    EXPECT_FALSE(log->Contains("not linked"));

    // A second application multiplies again: the controller applies each rule once per battle.
    rules[0]->OnMatchInitialization(settings);
    // 0.58 times 0.58 is about 0.34, so applying a rule is not idempotent and a caller must not
    // repeat it.
    EXPECT_EQ(settings.AngerMultiplier, (1.0f + -0.42f) * (1.0f + -0.42f));
}

TEST_F(RuleTest, SettingsOfNoMatchAreReportedButStillChanged) {
    // Default-constructed settings belong to no match, unlike the ones built with true.
    MatchSettings settings;
    Rule::Create(RuleModifiers::DamageModifier, 50)->OnMatchInitialization(settings);
    Rule::Create(RuleModifiers::DraftPicks, 0)->OnMatchInitialization(settings);
    // The missing match is only logged: the amount of 50 still turns 1 into 1.5.
    EXPECT_EQ(settings.DamageModifier, 1.5f);
    EXPECT_EQ(log->Count("Unable to initialize this rule (DamageModifier) correctly: MatchSettings are not linked to a valid match"), 1);
    // DraftPicks changes no setting yet reports the same problem, so the check applies to rules of
    // every kind tried here. Each message names its own rule and appears once.
    EXPECT_EQ(log->Count("Unable to initialize this rule (DraftPicks) correctly: MatchSettings are not linked to a valid match"), 1);
}

TEST_F(RuleTest, UnknownModifiersSettingsAndRecordsAreErrors) {
    // Three ways to be unsupported: no modifier, two valid flags combined, and a number outside
    // the known ones. A rule stands for exactly one modifier.
    for (const RuleModifiers type : {RuleModifiers::None, RuleModifiers::AllowedFortresses | RuleModifiers::DraftPicks,
                                     static_cast<RuleModifiers>(128)}) {
        try {
            Rule::Create(type, 1);
            // Reached only when Create returns, so a missing exception cannot pass unnoticed.
            ADD_FAILURE() << "created a rule for " << ToString(type);
        } catch (const vx::NotSupportedException& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test; the
            // rest of the message is left open.
            EXPECT_EQ(e.Message().rfind(ToString(type) + " is not supported in ", 0), 0u) << e.Message();
        }
    }
    // Blank names and a name that is no setting are both refused by the constructor. The braces
    // matter: with parentheses the statement would declare a variable called name instead of
    // constructing a rule from it.
    for (const char* name : {"", "  ", "Gravity"}) EXPECT_THROW(Rules::MatchSettingModifierRule{name}, vx::ArgumentException);
    try {
        Rules::MatchSettingModifierRule rule(" ");
    } catch (const vx::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "'propertyName' cannot be null or whitespace (Parameter 'propertyName')");
        EXPECT_EQ(e.ParamName(), "propertyName");
    }

    // Replaces the fixture's records with an empty set, so the rule below has no record to find.
    Cache::Initialize({std::make_shared<FakeCachedEntityConnection<RuleModifier>>(std::vector<std::shared_ptr<RuleModifier>>{})},
                      {}, true);
    const auto rule = Rule::Create(RuleModifiers::DraftPicks, 0);
    // Creation and icon work without a record; only the label, which needs the record's name,
    // fails. The lookup therefore happens when the label is asked for, not in Create.
    EXPECT_EQ(rule->Icon(), "<size=175%><sprite name=\"Draft\"></size>");
    EXPECT_ANY_THROW(rule->Label());
}

} // namespace
