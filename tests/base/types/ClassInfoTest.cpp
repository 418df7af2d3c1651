/*
 * Checks runtime class entries: the names and base a registered type reports, how attributes are
 * found along the base chain, and how an object is created from a class looked up by name. The
 * registrations at namespace scope build a small hierarchy that mirrors the C++ one, and the tests
 * read it back by type, by name or from a live object. Lookups climb from Leaf through Middle to
 * Root. The last test covers a compile-time check on types that aren't registered.
 */
#include "base/types/ClassInfo.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace ClassInfoTestTypes {

// Carries a text so that a test can tell which class's attribute a lookup returned: "middle" can
// only be the one given to Middle.
struct Prefab : vx::Attribute {
    explicit Prefab(std::string n) : name(std::move(n)) {}
    std::string name;
};
// One attribute of this kind answers lookups of both kinds, while a plain Prefab doesn't answer a
// lookup of SpecialPrefab.
struct SpecialPrefab : Prefab {
    using Prefab::Prefab;
};
struct Persistent : vx::Attribute {};

// The virtual destructor matters to Create<Root>, which hands out a unique_ptr<Root> that owns a
// Leaf.
struct Root {
    virtual ~Root() = default;
    virtual std::string Kind() const { return "root"; }
};
struct Middle : Root {
    std::string Kind() const override { return "middle"; }
};
// Registered without attributes of its own, so whatever an attribute lookup on it finds is
// inherited.
struct Leaf : Middle {
    std::string Kind() const override { return "leaf"; }
};
// Registered with two attributes that both count as Prefab, which makes a lookup for a single
// Prefab ambiguous.
struct Twice : Root {};
// Can't be constructed, so its entry has no factory. As a vx::Object, it comes back from Create in
// an ObjectRef, where Root comes back in a unique_ptr.
struct Abstract : vx::Object {
    virtual int Value() const = 0;
};
struct Concrete : Abstract {
    int Value() const override { return 42; }
};
// Left out of the registrations below: Of gives null for it even though its base Root is
// registered.
struct Unregistered : Root {};
template <class T>
struct Holder : Root {};

struct WithStatic {
    static constexpr bool kDoNotDestroyOnLoad = true;
};
struct DerivedFromStatic : WithStatic {};
struct Plain {};

} // namespace ClassInfoTestTypes

using namespace ClassInfoTestTypes;

// Each entry gives the type, its full name, its base (void for none) and then its attributes. The
// name needn't follow the C++ namespace: Leaf is registered under Deep, which no namespace here
// has.
VX_REGISTER_CLASS(ClassInfoTestTypes::Root, "Vexlings.Tests.Root", void, Persistent())
VX_REGISTER_CLASS(ClassInfoTestTypes::Middle, "Vexlings.Tests.Middle", ClassInfoTestTypes::Root, Prefab("middle"))
VX_REGISTER_CLASS(ClassInfoTestTypes::Leaf, "Vexlings.Tests.Deep.Leaf", ClassInfoTestTypes::Middle)
VX_REGISTER_CLASS(ClassInfoTestTypes::Twice, "Vexlings.Tests.Twice", ClassInfoTestTypes::Root, Prefab("a"),
                  SpecialPrefab("b"))
VX_REGISTER_CLASS(ClassInfoTestTypes::Abstract, "Vexlings.Tests.Abstract", void)
VX_REGISTER_CLASS(ClassInfoTestTypes::Holder<ClassInfoTestTypes::Leaf>, "Vexlings.Tests.Holder<Vexlings.Tests.Deep.Leaf>",
                  ClassInfoTestTypes::Root)
VX_REGISTER_CLASS(ClassInfoTestTypes::Concrete, "Vexlings.Tests.Concrete", ClassInfoTestTypes::Abstract,
                  SpecialPrefab("concrete"))

VX_DECLARE_STATIC_ATTRIBUTE(HasDoNotDestroyOnLoad, kDoNotDestroyOnLoad);

namespace {

TEST(ClassInfoTest, NamesBasesAndLookups) {
    const vx::ClassInfo* leaf = vx::ClassInfo::Of<Leaf>();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->FullName(), "Vexlings.Tests.Deep.Leaf");
    EXPECT_EQ(leaf->ShortName(), "Leaf");
    EXPECT_EQ(leaf->Base(), vx::ClassInfo::Of<Middle>());
    EXPECT_EQ(vx::ClassInfo::Of<Root>()->Base(), nullptr);
    EXPECT_EQ(vx::ClassInfo::FindByFullName("Vexlings.Tests.Middle"), vx::ClassInfo::Of<Middle>());
    EXPECT_EQ(vx::ClassInfo::FindByShortName("Leaf"), leaf);
    EXPECT_EQ(vx::ClassInfo::FindByShortName("Nothing"), nullptr);
    // Dots inside template arguments are not the last segment.
    EXPECT_EQ(vx::ClassInfo::Of<Holder<Leaf>>()->ShortName(), "Holder<Vexlings.Tests.Deep.Leaf>");
    EXPECT_EQ(vx::ClassInfo::Of<Unregistered>(), nullptr);

    Leaf object;
    const Root& asRoot = object;
    // The static type is Root, so getting Leaf's entry shows that the object's dynamic type
    // decides.
    EXPECT_EQ(vx::ClassInfo::OfObject(asRoot), leaf);

    EXPECT_TRUE(leaf->IsSubclassOf(*vx::ClassInfo::Of<Root>()));
    // The relation is strict: a class isn't a subclass of itself.
    EXPECT_FALSE(leaf->IsSubclassOf(*leaf));
    EXPECT_FALSE(vx::ClassInfo::Of<Root>()->IsSubclassOf(*leaf));
}

TEST(ClassInfoTest, AttributesComeFromTheNearestClass) {
    const vx::ClassInfo& leaf = *vx::ClassInfo::Of<Leaf>();
    auto prefab = vx::CustomAttribute<Prefab>(leaf); // through Middle
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name, "middle");
    EXPECT_TRUE(vx::IsAttributeDefined<Persistent>(leaf)); // through Root
    EXPECT_FALSE(vx::IsAttributeDefined<SpecialPrefab>(leaf));
    EXPECT_EQ(vx::CustomAttribute<SpecialPrefab>(leaf), nullptr);

    // A derived kind matches a lookup of its base kind.
    auto concrete = vx::CustomAttribute<Prefab>(*vx::ClassInfo::Of<Concrete>());
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete->name, "concrete");

    const vx::ClassInfo& twice = *vx::ClassInfo::Of<Twice>();
    // Both "a" and "b" match Prefab, so asking for one throws, whereas IsAttributeDefined below
    // only asks whether there is at least one.
    EXPECT_THROW(vx::CustomAttribute<Prefab>(twice), vx::InvalidOperationException);
    EXPECT_NE(vx::CustomAttribute<SpecialPrefab>(twice), nullptr); // only one of the narrower kind
    EXPECT_TRUE(vx::IsAttributeDefined<Prefab>(twice));
}

TEST(ClassInfoTest, CreatesClassesChosenByName) {
    const vx::ClassInfo* leaf = vx::ClassInfo::FindByFullName("Vexlings.Tests.Deep.Leaf");
    ASSERT_TRUE(leaf && leaf->HasFactory());
    // The entry decides what is built and the template argument only how it is held, hence "leaf"
    // through a Root pointer.
    std::unique_ptr<Root> root = leaf->Create<Root>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Kind(), "leaf");
    EXPECT_EQ(leaf->Create<Unregistered>(), nullptr); // not on its base chain

    vx::ObjectRef<Abstract> made = vx::ClassInfo::Of<Concrete>()->Create<Abstract>();
    ASSERT_TRUE(made.alive());
    EXPECT_EQ(made->Value(), 42);
    EXPECT_FALSE(vx::ClassInfo::Of<Abstract>()->HasFactory());
}

TEST(ClassInfoTest, StaticAttributesAreFoundThroughBases) {
    static_assert(HasDoNotDestroyOnLoad<WithStatic>);
    static_assert(HasDoNotDestroyOnLoad<DerivedFromStatic>);
    static_assert(!HasDoNotDestroyOnLoad<Plain>);
}

} // namespace
