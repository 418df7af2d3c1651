#pragma once
// The class registry: for each registered class its full and short name, its base class, the
// attributes it carries and, for default-constructible classes, a factory, so that code can look
// classes up by dynamic type or create one chosen by name at run time.
//
// Registration, at namespace scope in the class's .cpp (Base is void for a root class; attributes are
// objects of classes derived from vx::Attribute):
//   VX_REGISTER_CLASS(Vexlings::Game::Foo, "Vexlings.Game.Foo", Vexlings::Game::BaseClass, GuiPrefab("Foo"))
// Static-library note: a .cpp that nothing else references is dropped by the linker together with
// its registrations; classes created only by name must be registered where something links them in.
//
// Attributes fixed at compile time can also be static constexpr members (kDoNotDestroyOnLoad, ...),
// found with VX_DECLARE_STATIC_ATTRIBUTE's concept; those are inherited like any static member.

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vx {

// Base of every attribute kind; lookups by kind match derived kinds too.
class Attribute {
public:
    virtual ~Attribute() = default;
};

class ClassInfo {
public:
    using AttributeList = std::vector<std::shared_ptr<const Attribute>>;
    // Creates a default instance and returns it as a pointer to the class itself (as void*).
    using Factory = void* (*)();
    // Converts a pointer to the class (as void*) into a pointer to its registered base (as void*).
    using Upcast = void* (*)(void*);

    ClassInfo(std::type_index type, std::string fullName, std::type_index baseType, AttributeList attributes,
              Factory factory, Upcast upcast);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& FullName() const noexcept { return _fullName; }
    // The last dotted segment of the full name, with its template arguments (see ShortTypeName).
    std::string_view ShortName() const noexcept { return _shortName; }
    std::type_index Type() const noexcept { return _type; }
    // The registered base class, null for a root class or a base that isn't registered.
    const ClassInfo* Base() const;
    const AttributeList& Attributes() const noexcept { return _attributes; }
    bool HasFactory() const noexcept { return _factory != nullptr; }

    // True when this class derives, directly or not, from the other (not when it is the other).
    bool IsSubclassOf(const ClassInfo& other) const;

    // Creates an instance and returns it as T, a registered ancestor of the class (or the class itself):
    // ObjectRef<T> for vx::Object kinds, std::unique_ptr<T> otherwise. Empty when the class has no
    // factory or T isn't on its registered base chain.
    template <class T>
    auto Create() const {
        void* p = CreateAs(typeid(T));
        if constexpr (std::is_base_of_v<Object, T>) return ObjectRef<T>(static_cast<T*>(p));
        else return std::unique_ptr<T>(static_cast<T*>(p));
    }

    // Lookups return null for classes that aren't registered.
    template <class T> static const ClassInfo* Of() { return Of(std::type_index(typeid(T))); }
    static const ClassInfo* Of(std::type_index type);
    // The class of the object's dynamic type.
    template <class T> static const ClassInfo* OfObject(const T& object) { return Of(std::type_index(typeid(object))); }
    static const ClassInfo* FindByFullName(std::string_view fullName);
    // When several classes share the short name, the one whose full name sorts first.
    static const ClassInfo* FindByShortName(std::string_view shortName);
    // All registered classes ordered by full name.
    static std::vector<const ClassInfo*> All();

    // Adds a class to the registry and returns its entry; a second registration of the same type or
    // full name is a programming error and throws InvalidOperationException.
    static const ClassInfo& Register(std::type_index type, std::string fullName, std::type_index baseType,
                                     AttributeList attributes, Factory factory, Upcast upcast);

private:
    void* CreateAs(const std::type_info& target) const;

    std::type_index _type;
    std::string _fullName;
    std::string_view _shortName;
    std::type_index _baseType;
    AttributeList _attributes;
    Factory _factory;
    Upcast _upcast;
};

// True when the class or one of its registered bases carries an attribute of kind Kind.
template <class Kind>
bool IsAttributeDefined(const ClassInfo& info) {
    for (const ClassInfo* c = &info; c; c = c->Base())
        for (const auto& attribute : c->Attributes())
            if (dynamic_cast<const Kind*>(attribute.get())) return true;
    return false;
}

namespace class_info_detail {
[[noreturn]] void ThrowMultipleAttributes();
} // namespace class_info_detail

// The attribute of kind Kind on the nearest class, starting with the class itself, that carries one;
// null when none does. InvalidOperationException when that class carries two.
template <class Kind>
std::shared_ptr<const Kind> CustomAttribute(const ClassInfo& info) {
    for (const ClassInfo* c = &info; c; c = c->Base()) {
        std::shared_ptr<const Kind> found;
        for (const auto& attribute : c->Attributes()) {
            if (auto match = std::dynamic_pointer_cast<const Kind>(attribute)) {
                if (found) class_info_detail::ThrowMultipleAttributes();
                found = std::move(match);
            }
        }
        if (found) return found;
    }
    return nullptr;
}

namespace class_info_detail {

template <class... A>
ClassInfo::AttributeList MakeAttributes(A&&... attributes) {
    static_assert((std::is_base_of_v<Attribute, std::decay_t<A>> && ...), "attributes derive from vx::Attribute");
    ClassInfo::AttributeList list;
    list.reserve(sizeof...(A));
    (list.push_back(std::make_shared<const std::decay_t<A>>(std::forward<A>(attributes))), ...);
    return list;
}

template <class C>
void* Create() {
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) return static_cast<void*>(new C());
    else return nullptr;
}

template <class C, class B>
void* ToBase(void* p) {
    if constexpr (std::is_void_v<B>) return p;
    else return static_cast<void*>(static_cast<B*>(static_cast<C*>(p)));
}

template <class C, class B>
const ClassInfo& Register(std::string fullName, ClassInfo::AttributeList attributes) {
    static_assert(std::is_void_v<B> || std::is_base_of_v<B, C>, "the base must be a base class of the class");
    constexpr bool creatable = std::is_default_constructible_v<C> && !std::is_abstract_v<C>;
    return ClassInfo::Register(typeid(C), std::move(fullName), std::is_void_v<B> ? typeid(void) : typeid(B),
                               std::move(attributes), creatable ? &Create<C> : nullptr,
                               std::is_void_v<B> ? nullptr : &ToBase<C, B>);
}

} // namespace class_info_detail

} // namespace vx

#define VX_CLASS_INFO_CAT(a, b) VX_CLASS_INFO_CAT_I(a, b)
#define VX_CLASS_INFO_CAT_I(a, b) a##b
// Registers Class under fullName with its base (void for none) and attribute objects.
#define VX_REGISTER_CLASS(Class, fullName, Base, ...)                                                           \
    namespace {                                                                                                 \
    [[maybe_unused]] const ::vx::ClassInfo& VX_CLASS_INFO_CAT(vxClassInfo_, __COUNTER__) =                      \
        ::vx::class_info_detail::Register<Class, Base>(fullName,                                                \
                                                       ::vx::class_info_detail::MakeAttributes(__VA_ARGS__));  \
    }

// Declares `template <class T> concept Name = requires { T::member; };` for an attribute kept as a
// static constexpr member, e.g. VX_DECLARE_STATIC_ATTRIBUTE(HasGuiPrefab, kGuiPrefab).
#define VX_DECLARE_STATIC_ATTRIBUTE(Name, member)                                                               \
    template <class T>                                                                                          \
    concept Name = requires { T::member; }
