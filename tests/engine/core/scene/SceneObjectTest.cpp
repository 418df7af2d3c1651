/*
 * Checks how scene objects and their components are destroyed, copied, placed and looked up. The
 * tests run on a headless driver that the fixture builds afresh for each of them, and time passes
 * only when a test runs a frame, so the state between a call and the end of its frame can be
 * examined. Small component types carry ids, counters and references that show which object a
 * search found and what a copy took over. The last test changes one tree step by step and watches
 * the hierarchy version number.
 */
#include "engine/core/scene/SceneObject.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneManager.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

struct Health : Engine::ComponentBase<Health> {
    int value = 10;
    int awakes = 0;
    vx::ObjectRef<Engine::SceneObject> target; // points inside the tree, remapped on copy
    vx::ObjectRef<Engine::SceneObject> outside; // points outside, kept
    void Awake() override { ++awakes; }
    // Both fields go to the map without a check of where they point. A reference whose object has
    // no pair in the map is left as it is, and that is what keeps outside on its original object
    // after a copy.
    void RemapReferences(const Engine::ReferenceMap& map) override {
        map.Remap(target);
        map.Remap(outside);
    }
};

// The id tells the tests which object a search stopped at, and in what order several were found.
struct Marker : Engine::ComponentBase<Marker> {
    int id = 0;
};

// Derives from Component directly instead of through ComponentBase, and Instantiate refuses a tree
// that contains it.
struct NotCopyable : Engine::Component {};

class SceneObjectTest : public ::testing::Test {
protected:
    Engine::HeadlessDriver driver;
};

TEST_F(SceneObjectTest, DestroyIsFakeNullAtOnceAndCarriedOutAtEndOfFrame) {
    auto parent = Engine::SceneObject::Create("Parent");
    auto child = Engine::SceneObject::Create("Child", parent);
    auto marker = child->AddComponent<Marker>();
    vx::ObjectRef<Engine::SceneObject> held = parent;

    Engine::Destroy(parent);
    EXPECT_TRUE(vx::IsNullOrFakeNull(held));
    EXPECT_FALSE(held.alive());
    EXPECT_TRUE(held.has_value()); // memory still readable
    EXPECT_EQ(held->name(), "Parent");
    EXPECT_EQ(Engine::SceneObject::Find("Parent"), nullptr);
    // The two lookups differ on purpose in what they count: Find already skips the destroyed
    // object, while the scene's root list keeps it until the frame is over.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), 1); // still in the scene until the frame ends

    driver.RunFrame();
    // Only the parent was passed to Destroy; its child and the child's component go with it.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_TRUE(marker->IsDestroyed());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), 0);
    EXPECT_EQ(Engine::FindObjectOfType<Marker>(), nullptr);

    auto other = Engine::SceneObject::Create("Other");
    auto removed = other->AddComponent<Marker>();
    Engine::Destroy(removed);
    EXPECT_EQ(other->GetComponent<Marker>(), nullptr);
    // A destroyed component behaves the same way: GetComponent no longer returns it, yet it keeps
    // its place in the list until the frame ends. Code that walks components() can therefore meet
    // destroyed entries.
    EXPECT_EQ(other->components().size(), 1u);
    driver.RunFrame();
    EXPECT_TRUE(other->components().empty());
    EXPECT_TRUE(other.alive());
}

TEST_F(SceneObjectTest, DelayedDestroyWaitsForGameTime) {
    auto o = Engine::SceneObject::Create("Timed");
    Engine::Destroy(o, 0.5f);
    driver.SetFrameDuration(0.1);
    // Four frames of 0.1 s make about 0.4 s, short of the 0.5 s delay, and two more make about 0.6
    // s. After exactly five the sum would sit on the limit, where rounding could decide, so that
    // point is not checked.
    driver.RunFrames(4);
    EXPECT_TRUE(o.alive());
    driver.RunFrames(2);
    EXPECT_FALSE(o.alive());
}

TEST_F(SceneObjectTest, InstantiateCopiesTreeAndComponentsAndRemapsInnerReferences) {
    auto outsider = Engine::SceneObject::Create("Outsider");
    auto prefab = Engine::SceneObject::CreateTemplate("Tank");
    prefab->SetTag("Player");
    prefab->SetLayer(8);
    auto turret = Engine::SceneObject::Create("Turret", prefab);
    auto hidden = Engine::SceneObject::Create("Hidden", turret);
    // Hidden is switched off itself, not just through its template. The copy must keep that flag,
    // although the copy as a whole becomes active.
    hidden->SetActive(false);
    turret->transform().SetLocalPosition({1.0f, 2.0f, -1.0f});
    auto health = prefab->AddComponent<Health>();
    health->value = 42;
    health->target = turret;
    health->outside = outsider;
    hidden->AddComponent<Marker>()->id = 7;
    EXPECT_EQ(health->awakes, 0); // templates never awake
    EXPECT_FALSE(prefab->activeInHierarchy());

    // The copy is made in one call and is ready when it returns: it is named, active, placed in
    // the active scene and awake, with no frame run in between.
    auto copy = Engine::Instantiate(prefab);
    EXPECT_EQ(copy->name(), "Tank(Clone)");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->scene(), Engine::SceneManager::GetActiveScene());
    auto copiedHealth = copy->GetComponent<Health>();
    ASSERT_TRUE(copiedHealth);
    EXPECT_NE(copiedHealth, health);
    EXPECT_EQ(copiedHealth->value, 42);
    // The counter was copied as 0 from the template, so 1 means that Awake ran exactly once on the
    // copy.
    EXPECT_EQ(copiedHealth->awakes, 1);
    auto copiedTurret = copy->FindChild("Turret");
    ASSERT_TRUE(copiedTurret);
    // The reference to the template's turret now leads to the copy's own turret. Left as it was,
    // the clone would act on the template.
    EXPECT_EQ(copiedHealth->target, copiedTurret);
    EXPECT_EQ(copiedHealth->outside, outsider);
    EXPECT_EQ(copiedTurret->transform().localPosition(), Engine::Vector3(1.0f, 2.0f, -1.0f));
    auto copiedHidden = copy->FindChild("Turret/Hidden");
    ASSERT_TRUE(copiedHidden);
    EXPECT_FALSE(copiedHidden->activeSelf());
    // The only Marker sits on the inactive Hidden, so the plain search finds nothing; passing true
    // includes inactive objects.
    EXPECT_EQ(copy->GetComponentInChildren<Marker>(), nullptr);
    ASSERT_TRUE(copy->GetComponentInChildren<Marker>(true));
    EXPECT_EQ(copy->GetComponentInChildren<Marker>(true)->id, 7);
    EXPECT_EQ(prefab->GetComponentsInChildren<Marker>(true).size(), 1u); // the template is untouched

    // A component's copy comes back from its own Instantiate.
    auto second = Engine::Instantiate(health);
    EXPECT_EQ(second->value, 42);
    // Copying a component copies the object it sits on as well, hence the clone's name here.
    EXPECT_EQ(second->gameObject()->name(), "Tank(Clone)");

    auto broken = Engine::SceneObject::CreateTemplate("Broken");
    broken->AddComponent<NotCopyable>();
    EXPECT_THROW(Engine::Instantiate(broken), vx::NotSupportedException);
}

// The map of a copy is ordered at its first look-up; pairs added after a look-up are found too, and
// an original added again maps to its latest copy.
TEST_F(SceneObjectTest, ReferenceMapFindsPairsAddedAfterALookUp) {
    auto a = Engine::SceneObject::Create("A");
    auto b = Engine::SceneObject::Create("B");
    auto copyA = Engine::SceneObject::Create("A copy");
    auto copyB = Engine::SceneObject::Create("B copy");
    auto again = Engine::SceneObject::Create("A again");
    Engine::ReferenceMap map;
    map.Add(a.get(), copyA.get());
    // This look-up comes before the later Add calls on purpose, so that those have to work on a
    // map that has already been searched.
    EXPECT_EQ(map.Find(a.get()), copyA.get());
    EXPECT_EQ(map.Find(b.get()), nullptr);
    // A null original is accepted and has no copy.
    EXPECT_EQ(map.Find(nullptr), nullptr);
    map.Add(b.get(), copyB.get());
    map.Add(a.get(), again.get());
    EXPECT_EQ(map.Find(b.get()), copyB.get());
    EXPECT_EQ(map.Find(a.get()), again.get());
    vx::ObjectRef<Engine::SceneObject> ref = b;
    // Remap rewrites the reference in place; ref pointed at b and now points at its copy.
    map.Remap(ref);
    EXPECT_EQ(ref, copyB);
}

TEST_F(SceneObjectTest, TransformChainsWithFlipsAndReparenting) {
    auto parent = Engine::SceneObject::Create("Parent");
    auto child = Engine::SceneObject::Create("Child", parent);
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform().SetLocalScale({-1.0f, 2.0f, 1.0f}); // flipped on x
    child->transform().SetLocalPosition({1.0f, 1.0f, 5.0f});
    // Scale is applied first, then the parent's position is added: x = 10 + (-1 * 1) = 9, y = 0 +
    // 2 * 1 = 2, z = 0 + 1 * 5 = 5.
    EXPECT_EQ(child->transform().position(), Engine::Vector3(9.0f, 2.0f, 5.0f));
    EXPECT_EQ(child->transform().lossyScale(), Engine::Vector3(-1.0f, 2.0f, 1.0f));
    // The same steps backwards: x = (9 - 10) / -1 = 1, y = 2 / 2 = 1, z = 5.
    EXPECT_EQ(parent->transform().InverseTransformPoint({9.0f, 2.0f, 5.0f}), Engine::Vector3(1.0f, 1.0f, 5.0f));

    parent->transform().SetLocalScale(Engine::Vector3::one());
    parent->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    // A quarter turn about z takes the local (1, 1) to (-1, 1); adding the parent's (10, 0) gives
    // (9, 1). The z value is not affected.
    EXPECT_EQ(child->transform().position(), Engine::Vector3(9.0f, 1.0f, 5.0f));
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-3f);

    // Sets the world position, so the local one has to be worked out through the turned parent:
    // here it becomes (0, 10, 0), which the quarter turn takes to (-10, 0, 0) and the parent's
    // position brings to zero.
    child->transform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(child->transform().position(), Engine::Vector3(0.0f, 0.0f, 0.0f));

    // Keeping the world values across a parent change, or the local ones.
    child->SetParent(nullptr);
    EXPECT_EQ(child->transform().position(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-3f);
    // With false the local values are kept, so a local position of zero puts the child right on
    // its parent at x = 10.
    child->SetParent(parent, false);
    EXPECT_EQ(child->transform().localPosition(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->transform().position(), Engine::Vector3(10.0f, 0.0f, 0.0f));
    // The child is below the parent at this point, so this would close a loop in the tree.
    EXPECT_THROW(parent->SetParent(child), vx::ArgumentException);
    EXPECT_THROW(parent->SetLayer(32), vx::ArgumentOutOfRangeException);
}

TEST_F(SceneObjectTest, HierarchyOrderAndLookups) {
    auto a = Engine::SceneObject::Create("A");
    auto b = Engine::SceneObject::Create("B");
    auto a1 = Engine::SceneObject::Create("Item", a);
    auto a2 = Engine::SceneObject::Create("Item", a);
    auto b1 = Engine::SceneObject::Create("Item", b);
    a1->AddComponent<Marker>()->id = 1;
    a2->AddComponent<Marker>()->id = 2;
    b1->AddComponent<Marker>()->id = 3;
    b->AddComponent<Marker>()->id = 4;
    a2->SetTag("Loot");
    b1->SetTag("Loot");

    auto ids = [](const std::vector<vx::ObjectRef<Marker>>& ms) {
        std::vector<int> out;
        for (const auto& m : ms) out.push_back(m->id);
        return out;
    };
    // Results come in tree order: roots in turn, each object before its children, siblings by
    // index. That gives A's items 1 and 2, then B itself with 4, then its item with 3.
    EXPECT_EQ(ids(Engine::FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 4, 3}));
    // Moving a2 to the front pushes a1 to index 1, and later searches follow the new order.
    a2->SetSiblingIndex(0);
    EXPECT_EQ(a->GetChild(0), a2);
    EXPECT_EQ(a1->GetSiblingIndex(), 1);
    EXPECT_EQ(ids(Engine::FindObjectsOfType<Marker>()), (std::vector<int>{2, 1, 4, 3}));
    a->SetActive(false);
    EXPECT_EQ(ids(Engine::FindObjectsOfType<Marker>()), (std::vector<int>{4, 3}));
    EXPECT_EQ(ids(Engine::FindObjectsOfType<Marker>(true)), (std::vector<int>{2, 1, 4, 3}));
    // Both a2 and b1 carry the tag, but a2 lies under the inactive A, so the tag searches see b1
    // alone.
    EXPECT_EQ(Engine::SceneObject::FindWithTag("Loot"), b1);
    EXPECT_EQ(Engine::SceneObject::FindGameObjectsWithTag("Loot").size(), 1u);
    EXPECT_EQ(Engine::SceneObject::Find("B/Item"), b1);
    EXPECT_EQ(Engine::SceneObject::Find("A"), nullptr); // inactive
    // The search upwards starts at the object itself, so b1's own 3 is found before the 4 on B.
    EXPECT_EQ(b1->GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(b1->transform().parent(), &b->transform());
    EXPECT_EQ(Engine::SceneObject::Create("Orphan")->GetComponentInParent<Marker>(), nullptr);
    EXPECT_THROW(a->GetChild(5), vx::ArgumentOutOfRangeException);
}

} // namespace

// Cached hierarchy lookups (a collider's body) stay valid while the number is unchanged, so every
// change that can move what a lookup finds must change it, and plain frames and moves must not.
TEST_F(SceneObjectTest, HierarchyVersionChangesWithEveryHierarchyChangeOnly) {
    auto root = Engine::SceneObject::Create("Root");
    auto child = Engine::SceneObject::Create("Child", root);
    auto other = Engine::SceneObject::Create("Other");
    child->AddComponent<Marker>();
    // Lets anything still due from the set-up happen now, because the first case expects a frame
    // to change nothing.
    driver.RunFrame();

    struct Case {
        const char* what;
        std::function<void()> change;
        bool changes;
    };
    // The cases run in this order on the same objects and build on each other: the component
    // destroyed is the one added just before, and the child is destroyed last because earlier
    // cases still use it.
    const std::vector<Case> cases = {
        {"a frame", [&] { driver.RunFrame(); }, false},
        {"a move", [&] { child->transform().SetPosition({1.0f, 2.0f, 0.0f}); }, false},
        {"a component added", [&] { other->AddComponent<Marker>(); }, true},
        {"a component destroyed", [&] { Engine::DestroyImmediate(other->GetComponent<Marker>().get()); }, true},
        {"a new parent", [&] { other->SetParent(child.get(), false); }, true},
        {"back to the root", [&] { other->SetParent(nullptr, false); }, true},
        {"a copy with children", [&] { (void)Engine::Instantiate(root); }, true},
        {"an object destroyed", [&] { Engine::DestroyImmediate(child.get()); }, true},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = Engine::SceneObject::HierarchyVersion();
        c.change();
        // Only a difference is checked, not its size, so a single change may move the number by
        // more than one step.
        EXPECT_EQ(Engine::SceneObject::HierarchyVersion() != before, c.changes) << c.what;
    }
}
