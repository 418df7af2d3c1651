/*
 * Holds ComponentCast to the answers of dynamic_cast, null ones included, for classes whose
 * interfaces lie at different places. Casts are repeated over many classes because a remembered
 * distance can go wrong on a later cast even when the first was right. Besides comparing pointers,
 * the tests call through the results, so that a pointer into the wrong part shows up as a wrong
 * number.
 */
#include "engine/core/ComponentCast.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Neither interface derives from Component, so a cast to one goes sideways through the full object
// and cannot be settled at compile time.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};
struct ICounter {
    virtual ~ICounter() = default;
    virtual int Count() const = 0;
};

// The interfaces sit at different places in each class, so a remembered distance that belonged to
// another class would point into the wrong part.
struct Plain : ComponentBase<Plain> {};
struct Greeter : ComponentBase<Greeter>, IGreeter {
    int Greet() const override { return 1; }
};
// ICounter stands between the component part and IGreeter, which puts IGreeter at another distance
// than in Greeter.
struct Both : ComponentBase<Both>, ICounter, IGreeter {
    int value = 7;
    int Greet() const override { return 100 + value; }
    int Count() const override { return value; }
};
// The interface comes ahead of the component part, so on the usual layouts the way from Component
// to ICounter leads backwards.
struct CounterFirst : ICounter, ComponentBase<CounterFirst> {
    int Count() const override { return 42; }
};

class ComponentCastTest : public ::testing::Test {
protected:
    HeadlessDriver driver;
};

TEST_F(ComponentCastTest, CastsAsDynamicCastDoesForEveryTypeAgainAndAgain) {
    auto object = SceneObject::Create("Object");
    auto plain = object->AddComponent<Plain>();
    auto greeter = object->AddComponent<Greeter>();
    auto both = object->AddComponent<Both>();
    auto counterFirst = object->AddComponent<CounterFirst>();
    // The first round meets each pair of classes afresh; the later ones repeat casts already made,
    // where remembered answers can be used. Plain has neither interface, so its failures are
    // repeated as well.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : object->components()) {
            EXPECT_EQ(ComponentCast<IGreeter>(c.get()), dynamic_cast<IGreeter*>(c.get())) << round;
            EXPECT_EQ(ComponentCast<ICounter>(c.get()), dynamic_cast<ICounter*>(c.get())) << round;
            EXPECT_EQ(ComponentCast<Both>(c.get()), dynamic_cast<Both*>(c.get())) << round;
        }
    }
    EXPECT_EQ(ComponentCast<IGreeter>(plain.get()), nullptr);
    EXPECT_EQ(ComponentCast<IGreeter>(greeter.get())->Greet(), 1);
    // 100 + 7, while Count on the same object gives 7, so mixing up the two interfaces could not
    // pass unnoticed.
    EXPECT_EQ(ComponentCast<IGreeter>(both.get())->Greet(), 107);
    EXPECT_EQ(ComponentCast<ICounter>(both.get())->Count(), 7);
    EXPECT_EQ(ComponentCast<ICounter>(counterFirst.get())->Count(), 42);
    // A null component gives null, not a crash.
    EXPECT_EQ(ComponentCast<ICounter>(static_cast<Component*>(nullptr)), nullptr);
    const Component* constBoth = both.get();
    const IGreeter* constGreeter = ComponentCast<const IGreeter>(constBoth);
    EXPECT_EQ(constGreeter->Greet(), 107);
    EXPECT_EQ(ComponentCast<Component>(both.get()), both.get());
}

TEST_F(ComponentCastTest, LookupsByTypeFindTheirClassesAmongOthers) {
    auto object = SceneObject::Create("Object");
    object->AddComponent<Plain>();
    auto both = object->AddComponent<Both>();
    object->AddComponent<CounterFirst>();
    auto greeter = object->AddComponent<Greeter>();
    EXPECT_EQ(object->GetComponent<Both>(), both);
    EXPECT_EQ(object->GetComponent<Greeter>(), greeter);
    auto child = SceneObject::Create("Child", object.get());
    child->AddComponent<Greeter>();
    // The object's own Greeter is counted along with the child's.
    EXPECT_EQ(object->GetComponentsInChildren<Greeter>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<CounterFirst>().size(), 1u);
    // GetComponent looks on the object itself: the parent has a Both, and the child still finds
    // none.
    EXPECT_EQ(child->GetComponent<Both>(), nullptr);
}

// More classes than the remembered casts have places, each with the interface at its own distance:
// casts of them in turn keep replacing one another and must still each find their own part.
template <int N>
struct Numbered : ComponentBase<Numbered<N>>, ICounter, IGreeter {
    std::array<char, N % 7 + 1> padding{};
    int Greet() const override { return N; }
    // Count is Greet plus 1000 for the same N, which lets the last test check that both casts
    // reached the same object.
    int Count() const override { return N + 1000; }
};

// The fold adds Numbered<0>, Numbered<1> and so on, one class for each number of the sequence, in
// rising order.
template <int... N>
void AddNumbered(SceneObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Numbered<N>>(), ...);
}

TEST_F(ComponentCastTest, ManyClassesCastInTurnEachFindTheirOwnPart) {
    auto object = SceneObject::Create("Object");
    constexpr int kClasses = 80;
    AddNumbered(*object, std::make_integer_sequence<int, kClasses>{});
    // One class without the interfaces among the many, so that null answers are mixed in with the
    // found ones.
    object->AddComponent<Plain>();
    // Forwards, backwards and in pairs, so that every order of replacing is taken.
    std::vector<Component*> order;
    for (const auto& c : object->components()) order.push_back(c.get());
    std::vector<Component*> walk(order);
    walk.insert(walk.end(), order.rbegin(), order.rend());
    // For neighbours a and b this walks a, b, a, so a class is cast again right after another may
    // have taken its place.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) walk.insert(walk.end(), {order[i], order[i + 1], order[i]});
    // The second round starts with whatever the first left remembered.
    for (int round = 0; round < 2; ++round)
        for (Component* c : walk) {
            ASSERT_EQ(ComponentCast<IGreeter>(c), dynamic_cast<IGreeter*>(c)) << round;
            ASSERT_EQ(ComponentCast<ICounter>(c), dynamic_cast<ICounter*>(c)) << round;
            // Components without the interface give null and skip the check of the values; the
            // comparisons above have covered them already.
            if (auto* greeter = ComponentCast<IGreeter>(c)) {
                EXPECT_EQ(ComponentCast<ICounter>(c)->Count(), greeter->Greet() + 1000) << round;
            }
        }
}

} // namespace
} // namespace Engine
