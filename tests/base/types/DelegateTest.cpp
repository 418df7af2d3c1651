/*
 * Checks what makes two delegates equal, what a delegate reports about itself, and how it holds
 * and reaches its target. Delegates are made from an object and a method, a free function, a keyed
 * callable or a bare lambda, and each kind has its own ground for equality. The later tests bind
 * one object through two of its bases, and call a target already marked destroyed.
 */
#include "base/types/Delegate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Counter : vx::Object {
    int total = 0;
    void Add(int x) { total += x; }
    void Sub(int x) { total -= x; }
    int Get() const noexcept { return total; }
    // Takes a const reference, so a delegate with a by-value string parameter has a different but
    // compatible signature.
    void Named(const std::string& s) { total += static_cast<int>(s.size()); }
};

// Comes first in Mixed and holds data, so the Counter part lies at a different address from the
// whole object.
struct Second {
    virtual ~Second() = default;
    int tag = 0;
};
struct Mixed : Second, Counter {};

int g_calls = 0;
void Tick(int x) { g_calls += x; }
void Tock(int x) { g_calls -= x; }

TEST(DelegateTest, EqualityIsTargetAndMethod) {
    auto a = vx::MakeObject<Counter>();
    auto b = vx::MakeObject<Counter>();
    using D = vx::Delegate<void(int)>;
    struct Case {
        D left, right;
        bool equal;
    };
    // Rows differ in target, method, function or key. The two lambdas in a FromCallable row have
    // different closure types, so they can be equal only through the key: ("refresh", 7) matches
    // itself, but not ("refresh", 8), nor the same key with another target.
    const Case cases[] = {
        {vx::Bind(a, &Counter::Add), vx::Bind(a.get(), &Counter::Add), true},
        {vx::Bind(a, &Counter::Add), vx::Bind(b, &Counter::Add), false},
        {vx::Bind(a, &Counter::Add), vx::Bind(a, &Counter::Sub), false},
        {D(&Tick), vx::BindFunction(&Tick), true},
        {D(&Tick), D(&Tock), false},
        {D(&Tick), vx::Bind(a, &Counter::Add), false},
        {D::FromCallable("refresh", 7, [](int) {}), D::FromCallable("refresh", 7, [](int) {}), true},
        {D::FromCallable("refresh", 7, [](int) {}), D::FromCallable("refresh", 8, [](int) {}), false},
        {D::FromCallable("refresh", 7, [](int) {}, a), D::FromCallable("refresh", 7, [](int) {}, b), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].left == cases[i].right, cases[i].equal) << i;

    // A bare lambda has no key: a copy of the delegate equals it, but a second lambda with the
    // same text doesn't.
    D lambda = [](int) {};
    D copy = lambda;
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == D([](int) {}));
}

TEST(DelegateTest, BindingCallsAndDescribesTheMethod) {
    auto a = vx::MakeObject<Counter>();
    auto add = VX_BIND(a, &Counter::Add);
    add(5);
    add.Invoke(2);
    EXPECT_EQ(a->total, 7);
    EXPECT_EQ(add.MethodName(), "Counter::Add");
    EXPECT_EQ(add.Target(), a);
    EXPECT_FALSE(add.IsStatic());
    EXPECT_EQ(a->RefCount(), 2); // the delegate holds the target

    // A raw pointer binds too, and the result comes through: 5 + 2 = 7.
    auto get = VX_BIND(a.get(), &Counter::Get);
    EXPECT_EQ(get(), 7);

    auto tick = VX_BIND_FN(&Tick);
    EXPECT_TRUE(tick.IsStatic());
    EXPECT_FALSE(tick.Target().has_value());
    EXPECT_EQ(tick.MethodName(), "Tick");

    // A method seen through a compatible signature keeps its identity.
    vx::Delegate<void(std::string)> named = vx::Bind(a, &Counter::Named);
    named("abc");
    EXPECT_EQ(a->total, 10);
    EXPECT_TRUE(named == vx::Delegate<void(std::string)>(vx::Bind(a, &Counter::Named)));
}

TEST(DelegateTest, SameObjectThroughAnotherBaseIsTheSameTarget) {
    auto m = vx::MakeObject<Mixed>();
    Counter* asCounter = m.get();
    auto viaDerived = vx::Bind(m, &Counter::Add);
    auto viaBase = vx::Bind(asCounter, &Counter::Add);
    EXPECT_TRUE(viaDerived == viaBase);
    // Target gives the vx::Object part, which is the same whichever base was used for binding.
    EXPECT_EQ(viaBase.Target().get(), static_cast<vx::Object*>(m.get()));
}

TEST(DelegateTest, DestroyedTargetIsStillCallableAndReported) {
    // Marking ends alive() but not the memory, which d and the delegate still hold.
    struct Dying : Counter {
        void Kill() { MarkDestroyed(); }
    };
    auto d = vx::MakeObject<Dying>();
    auto add = vx::Bind(d, &Counter::Add);
    d->Kill();
    EXPECT_FALSE(add.Target().alive());
    add(1); // memory stays valid; skipping such calls is the event's decision
    EXPECT_EQ(d->total, 1);
}

} // namespace
