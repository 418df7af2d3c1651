#include "engine/core/ComponentCast.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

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
struct Both : ComponentBase<Both>, ICounter, IGreeter {
    int value = 7;
    int Greet() const override { return 100 + value; }
    int Count() const override { return value; }
};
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
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : object->components()) {
            EXPECT_EQ(ComponentCast<IGreeter>(c.get()), dynamic_cast<IGreeter*>(c.get())) << round;
            EXPECT_EQ(ComponentCast<ICounter>(c.get()), dynamic_cast<ICounter*>(c.get())) << round;
            EXPECT_EQ(ComponentCast<Both>(c.get()), dynamic_cast<Both*>(c.get())) << round;
        }
    }
    EXPECT_EQ(ComponentCast<IGreeter>(plain.get()), nullptr);
    EXPECT_EQ(ComponentCast<IGreeter>(greeter.get())->Greet(), 1);
    EXPECT_EQ(ComponentCast<IGreeter>(both.get())->Greet(), 107);
    EXPECT_EQ(ComponentCast<ICounter>(both.get())->Count(), 7);
    EXPECT_EQ(ComponentCast<ICounter>(counterFirst.get())->Count(), 42);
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
    EXPECT_EQ(object->GetComponentsInChildren<Greeter>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<CounterFirst>().size(), 1u);
    EXPECT_EQ(child->GetComponent<Both>(), nullptr);
}

} // namespace
} // namespace Engine
