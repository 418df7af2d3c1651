/*
 * Builds small scene trees under a headless driver and checks the helpers that search them by
 * name, path or component, set layers and change parents. Lookups are tried in both their forms:
 * the lenient one gives an empty result for a miss, the strict one throws an
 * ElementNotFoundException whose text is compared word for word. The layer and re-parenting tests
 * also read the pending lines of a match log, so they open one before acting and dispose of it at
 * the end.
 */
#include "utils/extensions/HierarchyExtensions.h"

#include "battle/core/Match.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/geometry/Layers.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vexlings::Game::Utils;
using namespace Vexlings::Game::Utils::ExtensionMethods;
using Engine::SceneObject;
using Vexlings::Exceptions::ElementNotFoundException;

namespace {

// Carries no behaviour; it gives the component lookups a type that is present only where a test
// adds it.
class Marker final : public Engine::ComponentBase<Marker> {};

// Root ─ A ─ B, D;  Root ─ PlayButton;  Root ─ Panel ─ Deep ─ B
struct Tree {
    // Declared first so that it is constructed before the scene objects and destroyed after the
    // references to them.
    Engine::HeadlessDriver driver;
    SceneObjectRef root = SceneObject::Create("Root");
    SceneObjectRef a = SceneObject::Create("A", root);
    SceneObjectRef ab = SceneObject::Create("B", a);
    SceneObjectRef ad = SceneObject::Create("D", a);
    SceneObjectRef play = SceneObject::Create("PlayButton", root);
    SceneObjectRef panel = SceneObject::Create("Panel", root);
    SceneObjectRef deep = SceneObject::Create("Deep", panel);
    // The second object named B makes search order visible: a recursive search for "B" from the
    // root must give the one under A.
    SceneObjectRef deepB = SceneObject::Create("B", deep);
};

// Other exception types pass through and fail the test. The placeholder text makes a call that
// didn't throw show up as a plain mismatch in the comparison.
std::string ThrownMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const ElementNotFoundException& e) {
        return e.Message();
    }
    return "(nothing thrown)";
}

} // namespace

TEST(HierarchyExtensionsTest, GetChildFindsByNameOrPath) {
    Tree t;
    struct Case {
        const char* name;
        bool recursive;
        bool partial;
        SceneObject* expected;
    };
    // A path's first part is looked up like a plain name: "Deep/B" fails without recursion because
    // Deep is no direct child of Root, and succeeds with it through Panel. Both slashes separate
    // parts, and partial matching respects case, so "button" misses PlayButton.
    const Case cases[] = {
        {"A/B", false, false, t.ab.get()},       {"B", false, false, nullptr},
        {"B", true, false, t.ab.get()},          {"D", true, false, t.ad.get()},
        {"Button", false, true, t.play.get()},   {"button", false, true, nullptr},
        {"Deep/B", false, false, nullptr},       {"Deep/B", true, false, t.deepB.get()},
        {"Panel\\Deep", false, false, t.deep.get()}, {"Missing/B", true, false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetChild(t.root.get(), c.name, c.recursive, false, c.partial).get(), c.expected) << c.name;

    try {
        GetChild(t.root.get(), "");
        // Reached only if the call returns instead of throwing.
        ADD_FAILURE() << "an empty name is refused";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "name");
    }
    EXPECT_THROW(GetChild(nullptr, "A"), vx::ArgumentNullException);
    // The table passes false as the fourth argument and gets null for a miss; with the default
    // arguments a miss throws.
    EXPECT_EQ(ThrownMessage([&] { GetChild(t.a.get(), "Nope"); }), "No child object named \"Nope\" exists in the object \"A\"");
    // The message names the object where the path broke off, Panel, and not the one the search
    // began at.
    EXPECT_EQ(ThrownMessage([&] { GetChild(t.root.get(), "Panel/Nope"); }),
              "No child object named \"Nope\" exists in the object \"Panel\"");

    EXPECT_EQ(GetAncestor(t.deepB.get(), "Panel").get(), t.panel.get());
    EXPECT_EQ(GetAncestor(t.deepB.get(), "B", false).get(), nullptr) << "the object itself is not an ancestor";
    // The climb from B passes Deep and Panel and ends at Root, so Root is the object named in the
    // message.
    EXPECT_EQ(ThrownMessage([&] { GetAncestor(t.deepB.get(), "Nope"); }),
              "No parent object named \"Nope\" exists in the object \"Root\"");
    EXPECT_EQ(ThrownMessage([&] { GetAncestor(t.root.get(), "Nope"); }),
              "No parent object named \"Nope\" exists in the object \"Root\"");
    EXPECT_EQ(GetParent(t.deep.get()).get(), t.panel.get());
    EXPECT_FALSE(GetParent(t.root.get()).has_value());
}

TEST(HierarchyExtensionsTest, GetChildrenListsMatchesLevelByLevelPerChild) {
    Engine::HeadlessDriver driver;
    auto p = SceneObject::Create("P");
    auto itemA = SceneObject::Create("ItemA", p);
    auto other = SceneObject::Create("Other", p);
    auto itemD = SceneObject::Create("ItemD", itemA);
    auto itemC = SceneObject::Create("ItemC", other);
    // Other doesn't match "Item" but its children are still searched, which is how ItemC is found.
    auto found = GetChildren(p.get(), "Item", true, true);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].get(), itemA.get());
    EXPECT_EQ(found[1].get(), itemD.get());
    EXPECT_EQ(found[2].get(), itemC.get());
    // The overload with a list appends to it and returns that same list: P is already in it, so
    // adding Other makes two.
    std::vector<SceneObjectRef> list{p};
    EXPECT_EQ(&GetChildren(p.get(), "Other", false, false, list), &list);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(GetChildren(p.get()).size(), 2u);

    // The cut is at the last separator of the given set, whichever it is. With no separator the
    // whole text is the last part and the rest is cleared, here of the "a/b" left by the call
    // before; a trailing separator gives an empty last part.
    std::string rest;
    EXPECT_EQ(SplitAndGetLastPart("a/b\\c", rest, "/\\"), "c");
    EXPECT_EQ(rest, "a/b");
    EXPECT_EQ(SplitAndGetLastPart("plain", rest, "/"), "plain");
    EXPECT_EQ(rest, "");
    EXPECT_EQ(SplitAndGetLastPart("end/", "/"), "");
}

TEST(HierarchyExtensionsTest, ComponentLookupsAreStrictOrLenient) {
    Tree t;
    auto first = t.ab->AddComponent<Marker>();
    auto second = t.deepB->AddComponent<Marker>();
    // Two markers sit below Root. The lenient call takes the first, and the strict one refuses to
    // choose.
    EXPECT_EQ(GetComponentInChildren<Marker>(t.root.get(), false, false).get(), first.get());
    EXPECT_EQ(ThrownMessage([&] { GetComponentInChildren<Marker>(t.root.get(), false, true); }),
              "Several components of type 'Marker' are attached to the object (Root)");
    EXPECT_EQ(GetComponentInChildren<Marker>(t.panel.get(), false, true).get(), second.get());
    // Deactivating Deep makes the B below it inactive too, so its marker is found only when
    // inactive objects are included.
    t.deep->SetActive(false);
    EXPECT_EQ(ThrownMessage([&] { GetComponentInChildren<Marker>(t.panel.get(), false, true); }),
              "No component of type 'Marker' was found in the object (Panel)");
    EXPECT_EQ(GetComponentInChildren<Marker>(t.panel.get(), true, true).get(), second.get());

    // The upward search begins at the object itself: B has its own marker, while A has one only
    // below it, which doesn't count.
    EXPECT_EQ(GetComponentInParent<Marker>(t.ab.get(), false).get(), first.get());
    EXPECT_FALSE(GetComponentInParent<Marker>(t.a.get(), false).has_value());
    EXPECT_THROW(GetComponentInParent<Marker>(t.a.get(), false, true), ElementNotFoundException);

    auto made = GetOrCreateComponent<Marker>(t.a.get());
    // The second call must return the component made by the first, not add another.
    EXPECT_EQ(GetOrCreateComponent<Marker>(t.a.get()).get(), made.get());

    EXPECT_TRUE(ExtensionMethods::IsNullOrFakeNull(static_cast<vx::Object*>(nullptr)));
    // The reference still points to the object after destruction, so a plain null test would not
    // notice that it is gone.
    Engine::Destroy(made);
    EXPECT_TRUE(ExtensionMethods::IsNullOrFakeNull(made)) << "destroyed counts as absent at once";
    // Repeated suffixes are removed together, and a null object is accepted.
    t.a->SetName("Box(Clone)(Clone)");
    RemoveCloneFromName(t.a.get());
    EXPECT_EQ(t.a->name(), "Box");
    RemoveCloneFromName(nullptr);
}

TEST(HierarchyExtensionsTest, LayersOfTreesAndTheLayerTable) {
    Engine::HeadlessDriver driver;
    auto log = MatchLogger::StartMatchLog(7);
    auto root = SceneObject::Create("Root");
    auto overlay = SceneObject::Create("Overlay", root);
    overlay->SetLayer(static_cast<int>(Layers::LightIndependentEffects));
    auto underOverlay = SceneObject::Create("UnderOverlay", overlay);
    // Nothing but its name sets this object apart from a plain one, so the marker in the name is
    // what exempts it and its subtree.
    auto sensor = SceneObject::Create("Zone [area sensor]", root);
    auto underSensor = SceneObject::Create("UnderSensor", sensor);
    auto looks = SceneObject::Create("Eyes", root);
    looks->SetTag(LOOKS_ONLY_TAG);
    auto underLooks = SceneObject::Create("LeftEye", looks);
    auto entity = SceneObject::Create("Entity", root);
    auto underEntity = SceneObject::Create("UnderEntity", entity);
    entity->AddComponent<Vexlings::Game::Battlefield::Core::DamageableEntity>();

    SetPhysicalLayerRecursively(root.get(), Layers::Projectile, true, false);
    const int projectile = static_cast<int>(Layers::Projectile);
    EXPECT_EQ(root->layer(), projectile);
    EXPECT_EQ(overlay->layer(), static_cast<int>(Layers::LightIndependentEffects)) << "overlay effects keep theirs";
    EXPECT_EQ(underOverlay->layer(), projectile) << "but their children are set";
    EXPECT_EQ(sensor->layer(), 0);
    EXPECT_EQ(underSensor->layer(), 0);
    EXPECT_EQ(looks->layer(), 0) << "looks-only parts keep theirs, with their subtree";
    EXPECT_EQ(underLooks->layer(), 0);
    // "Eye" occurs in both Eyes and LeftEye, so one search covers the part and its child.
    for (const auto& line : log->PendingLines()) EXPECT_EQ(line.find("Eye"), std::string::npos) << "and stay out of the match log: " << line;
    EXPECT_EQ(entity->layer(), 0) << "a nested damageable entity is skipped with its subtree";
    EXPECT_EQ(underEntity->layer(), 0);
    ASSERT_FALSE(log->PendingLines().empty());
    // The first pending line belongs to Root, so an object is changed before its children.
    EXPECT_EQ(log->PendingLines().front(), "Changing layer to Root from Default to Projectile");

    // With a layer to match, the walk ends at the first object that is on another one. Root is on
    // Projectile and becomes 3; Overlay isn't, so UnderOverlay is not reached although it is on
    // Projectile itself.
    SetPhysicalLayerRecursively(root.get(), 3, false, true, std::optional<int>(projectile));
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(overlay->layer(), static_cast<int>(Layers::LightIndependentEffects)) << "not on the matched layer";
    EXPECT_EQ(underOverlay->layer(), projectile) << "left with its parent";

    // The plain recursive setter knows no exemptions, so even the object below the sensor changes.
    SetLayer(root.get(), Layers::Ground, true);
    EXPECT_EQ(underSensor->layer(), static_cast<int>(Layers::Ground));
    // Ground is layer 19, so its mask has only bit 19 set and the exclusion mask has every bit but
    // that one.
    EXPECT_EQ(GetBitmask(Layers::Ground), 1 << 19);
    EXPECT_EQ(GetExclusionBitmask(Layers::Ground), ~(1 << 19));
    // A value without a name is written as its number.
    EXPECT_EQ(ToString(static_cast<Layers>(3)), "3");
    RegisterEngineLayerNames();
    EXPECT_EQ(Engine::Physics2D::NameToLayer("LightIndependentEffects"), 30);
    EXPECT_EQ(Engine::Physics2D::LayerToName(28), "None");
    log->DisposeLogger();
}

TEST(HierarchyExtensionsTest, ReparentingDuringABattleNeverMovesBodies) {
    for (bool inBattle : {true, false}) {
        Engine::HeadlessDriver driver;
        auto log = MatchLogger::StartMatchLog(1);
        // A battle runs while its controller exists.
        if (inBattle) SceneObject::Create("Battle")->AddComponent<Vexlings::Game::Battlefield::Core::Match>();
        // Without gravity the body can't fall during the frames run below, so any movement comes
        // from the new parent.
        Engine::Physics2D::SetGravity({0, 0});
        auto oldParent = SceneObject::Create("Old");
        oldParent->transform().SetPosition({1.25f, -3.5f});
        auto block = SceneObject::Create("Block", oldParent);
        block->transform().SetLocalPosition({0.3f, 0.7f});
        auto body = block->AddComponent<Engine::Rigidbody2D>();
        block->AddComponent<Engine::BoxCollider2DComponent>();
        body->SetRotation(12.3456f);
        // The world position is the sum of parent and local: (1.25, -3.5) + (0.3, 0.7) = (1.55,
        // -2.8).
        const Engine::Vector2 before = body->position();
        auto newParent = SceneObject::Create("New");
        newParent->transform().SetPosition({10.1f, 7.3f});
        newParent->transform().SetLocalEulerAngles({0, 0, 33.3f});

        SetParent(block.get(), newParent.get(), false); // keeps local values: the transform moves
        driver.RunFrames(3);
        if (inBattle) {
            // Compared exactly, not within a tolerance: in a battle even a rounding difference
            // counts as movement.
            EXPECT_EQ(body->position().x, before.x);
            EXPECT_EQ(body->position().y, before.y);
            // The angle is cut after two decimals, not rounded: 12.3456 becomes 12.34, where
            // rounding would give 12.35.
            EXPECT_FLOAT_EQ(body->rotation(), 12.34f);
            // The battle controller logs its own start as well; the re-parenting lines are these.
            std::vector<std::string> lines;
            for (const auto& line : log->PendingLines())
                if (line.find(" SET RIGIDBODY STATUS TO ") != std::string::npos) lines.push_back(line);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].rfind("BEFORE SET RIGIDBODY STATUS TO Block\nX: ", 0), 0u) << lines[0];
            EXPECT_EQ(lines[1].rfind("AFTER SET RIGIDBODY STATUS TO Block\nX: ", 0), 0u) << lines[1];
        } else {
            // The kept local offset, turned by 33.3 degrees around (10.1, 7.3), lands near (9.97,
            // 8.05), about 13.7 units away.
            EXPECT_GT(Engine::Vector2::Distance(body->position(), before), 5.0f) << "outside a battle the body follows";
            EXPECT_TRUE(log->PendingLines().empty());
        }
        // The parent changes in both runs; only the body's movement differs.
        EXPECT_EQ(block->parentPtr(), newParent.get());
        log->DisposeLogger();
    }
}
