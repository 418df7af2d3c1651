/*
 * Checks attribute lookup over registered classes, the version answer and the messages of three
 * exception types. The registrations tie each test class to a name, a base and its attribute
 * objects. Info turns a typeid into that record, and the lookups under test work on the record
 * alone.
 */
#include "runtime/NetFxCoreExtensions.h"

#include "base/errors/Exception.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/exceptions/FacebookGraphException.h"
#include "runtime/exceptions/FacebookInvitationException.h"

#include <gtest/gtest.h>

namespace NetFxTestClasses {

struct MarkerAttribute : vx::Attribute {
    explicit MarkerAttribute(int value) : Value(value) {}
    int Value;
};
// Inherits the constructor, so it can be registered with a value and still be found by a lookup
// for its base MarkerAttribute.
struct SpecialMarkerAttribute : MarkerAttribute {
    using MarkerAttribute::MarkerAttribute;
};
struct OtherAttribute : vx::Attribute {};

struct Marked {};
struct DerivedFromMarked : Marked {};
struct Unmarked {};
struct SpeciallyMarked {};
struct TwiceMarked {};

} // namespace NetFxTestClasses

VX_REGISTER_CLASS(NetFxTestClasses::Marked, "Vexlings.Tests.Marked", void, NetFxTestClasses::MarkerAttribute(7))
VX_REGISTER_CLASS(NetFxTestClasses::DerivedFromMarked, "Vexlings.Tests.DerivedFromMarked", NetFxTestClasses::Marked)
VX_REGISTER_CLASS(NetFxTestClasses::Unmarked, "Vexlings.Tests.Unmarked", void, NetFxTestClasses::OtherAttribute())
VX_REGISTER_CLASS(NetFxTestClasses::SpeciallyMarked, "Vexlings.Tests.SpeciallyMarked", void,
                  NetFxTestClasses::SpecialMarkerAttribute(3))
VX_REGISTER_CLASS(NetFxTestClasses::TwiceMarked, "Vexlings.Tests.TwiceMarked", void, NetFxTestClasses::MarkerAttribute(1),
                  NetFxTestClasses::MarkerAttribute(2))

namespace {

using namespace NetFxTestClasses;
using Vexlings::Game::Utils::NetFxCoreExtensions;

// Throws instead of returning null, so a class that was not registered stops the test with a
// message rather than through a null reference.
const vx::ClassInfo& Info(const std::type_info& type) {
    const vx::ClassInfo* info = vx::ClassInfo::Of(std::type_index(type));
    if (!info) throw vx::InvalidOperationException("class not registered");
    return *info;
}

TEST(NetFxCoreExtensionsTest, AttributeLookupsIncludeBaseClassesAndDerivedKinds) {
    struct Case {
        const char* name;
        const vx::ClassInfo& type;
        std::optional<int> marker;
    };
    const Case cases[] = {
        {"declared on the class", Info(typeid(Marked)), 7},
        {"declared on the base", Info(typeid(DerivedFromMarked)), 7},
        {"absent", Info(typeid(Unmarked)), std::nullopt},
        {"derived kind", Info(typeid(SpeciallyMarked)), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetFxCoreExtensions::IsAttributeDefined<MarkerAttribute>(c.type), c.marker.has_value());
        auto attribute = NetFxCoreExtensions::CustomAttribute<MarkerAttribute>(c.type);
        // A mismatch ends the test here, so *c.marker below is read only when it holds a value.
        ASSERT_EQ(attribute != nullptr, c.marker.has_value());
        if (attribute) {
            EXPECT_EQ(attribute->Value, *c.marker);
        }
    }
    // Derived kinds match a lookup for their base, but not the reverse: Marked carries a plain
    // MarkerAttribute, which is no SpecialMarkerAttribute.
    EXPECT_FALSE(NetFxCoreExtensions::IsAttributeDefined<SpecialMarkerAttribute>(Info(typeid(Marked))));
    // TwiceMarked carries the values 1 and 2. Fetching a single attribute is ambiguous and throws,
    // while the mere test for presence still says yes.
    EXPECT_THROW(NetFxCoreExtensions::CustomAttribute<MarkerAttribute>(Info(typeid(TwiceMarked))),
                 vx::InvalidOperationException);
    EXPECT_TRUE(NetFxCoreExtensions::IsAttributeDefined<MarkerAttribute>(Info(typeid(TwiceMarked))));
}

TEST(NetFxCoreExtensionsTest, TypeInfoAndVersion) {
    const vx::ClassInfo& marked = Info(typeid(Marked));
    EXPECT_EQ(&NetFxCoreExtensions::GetTypeInfo(marked), &marked);

    auto first = NetFxCoreExtensions::GetExecutingAssemblyVersion(marked);
    auto second = NetFxCoreExtensions::GetExecutingAssemblyVersion(Info(typeid(Unmarked)));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.ToString(), "0.61.8027.32233");
    // Only the last component differs, 32232 against 32233, so the comparison has to get past
    // three equal parts to decide.
    EXPECT_LT((Vexlings::Game::Utils::ProgramVersion{0, 61, 8027, 32232}), first);
}

TEST(SmallExceptionTypesTest, MessagesComeFromTheirSources) {
    using namespace Vexlings::Exceptions;
    EXPECT_EQ(ElementNotFoundException("'Turret' child not found").Message(), "'Turret' child not found");

    FacebookGraphException graph(Engine::SocialGraphResult{"", "{}"});
    EXPECT_EQ(graph.Message(), "");
    EXPECT_EQ(graph.Result.RawResult, "{}");

    FacebookInvitationException invitation(Engine::SocialAppRequestResult{"Dialog closed", true, {"11", "12"}});
    EXPECT_EQ(invitation.Message(), "Dialog closed");
    EXPECT_TRUE(invitation.Result.Cancelled);
    EXPECT_EQ(invitation.Result.To, (std::vector<std::string>{"11", "12"}));
    // The exception pointer holds a copy of the static type it was given, so the name found is
    // that of the derived class.
    EXPECT_EQ(vx::ExceptionTypeName(std::make_exception_ptr(invitation)), "Vexlings.Exceptions.FacebookInvitationException");
}

} // namespace
