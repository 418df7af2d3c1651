#pragma once
// How a C++ type of the entity model is stored: its kind, its element types and type-erased
// operations, so that one generic walker (the JSON form, the item designer, the entity-bound views)
// reads and fills any model value without a table of its own.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/math/Decimal.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "base/types/Enum.h"
#include "base/types/Guid.h"

namespace Vexlings::Models {

class TypeDescriptor;

enum class ValueKind : std::uint8_t {
    Bool,       // bool
    Integer,    // any integral type but bool and char
    Float,      // float, double
    Decimal,    // vx::Decimal
    String,     // std::string
    DateTime,   // vx::DateTime
    TimeSpan,   // vx::TimeSpan
    Guid,       // vx::Guid
    Enum,       // any enumeration, stored as its underlying integer
    Optional,   // std::optional<T>
    Pointer,    // std::shared_ptr<T>, std::shared_ptr<const T>
    List,       // std::vector<T>
    Dictionary, // std::map<K, V> with a text, integer or enumeration key
    Object      // a record with a static Describe()
};

// The operations of one kind are filled in; the others stay null. Value pointers point at objects
// of CppType; element pointers at objects of Element's type.
struct ValueType {
    ValueKind Kind = ValueKind::Object;
    const std::type_info* CppType = nullptr;
    std::size_t Size = 0;
    std::size_t Align = 0;
    bool IsSigned = false; // Integer, Enum

    // Null when the type cannot be default-constructed (abstract records, records without a
    // default constructor): such values can be written but not read.
    void (*Construct)(void* memory) = nullptr;
    void (*Destroy)(void* value) = nullptr;
    void (*Copy)(void* target, const void* source) = nullptr;
    void (*Move)(void* target, void* source) = nullptr;
    // Scalars only (Bool to Enum).
    bool (*Equals)(const void* a, const void* b) = nullptr;
    // Enum only; null when the enumeration is not declared through VX_ENUM.
    const vx::EnumInfo* (*EnumInfo)() = nullptr;

    // Optional and Pointer: the target; List: the element; Dictionary: the value.
    const ValueType* (*Element)() = nullptr;
    // Dictionary only.
    const ValueType* (*Key)() = nullptr;
    // Object only.
    const TypeDescriptor& (*Describe)() = nullptr;

    // Optional and Pointer. Emplace stores a new default value and returns it (InvalidOperation
    // when the target cannot be constructed).
    bool (*HasValue)(const void* value) = nullptr;
    const void* (*Get)(const void* value) = nullptr;
    void* (*Emplace)(void* value) = nullptr;
    void (*Reset)(void* value) = nullptr;

    std::size_t (*Count)(const void* container) = nullptr; // List and Dictionary
    // List.
    const void* (*At)(const void* list, std::size_t index) = nullptr;
    void (*Clear)(void* container) = nullptr; // List and Dictionary
    void* (*Append)(void* list) = nullptr;

    // Dictionary, in key order. Insert moves the key in and returns the entry's value, reset to a
    // default value when the key was present.
    void (*ForEach)(const void* map, void* context, void (*visit)(void* context, const void* key, const void* value)) = nullptr;
    void* (*Insert)(void* map, void* key) = nullptr;
};

template <class T> const ValueType& ValueTypeOf();

namespace value_type_detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Element = T; };
template <class T> struct IsPointer : std::false_type {};
template <class T> struct IsPointer<std::shared_ptr<T>> : std::true_type { using Element = std::remove_const_t<T>; };
template <class T> struct IsList : std::false_type {};
template <class T, class A> struct IsList<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T> struct IsDictionary : std::false_type {};
template <class K, class V, class C, class A> struct IsDictionary<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <class T>
concept Described = requires {
    { T::Describe() } -> std::same_as<const TypeDescriptor&>;
};

// Throws InvalidOperationException when T inherits its Describe() from a base instead of
// declaring its own, which would silently leave T's own members out.
void CheckOwnDescriptor(const TypeDescriptor& descriptor, const std::type_info& type);
[[noreturn]] void ThrowNotConstructible(const std::type_info& type);

template <class T> constexpr bool IsIntegerKind = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

template <class T>
const ValueType* ElementOf() {
    return &ValueTypeOf<T>();
}

template <class T>
void* NewValue(std::shared_ptr<T>& slot) {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U>) {
        auto created = std::make_shared<U>();
        U* raw = created.get();
        slot = std::move(created);
        return raw;
    } else {
        ThrowNotConstructible(typeid(U));
    }
}

template <class T>
ValueType Make() {
    ValueType t;
    t.CppType = &typeid(T);
    t.Size = sizeof(T);
    t.Align = alignof(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        t.Construct = [](void* memory) { ::new (memory) T(); };
    t.Destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    if constexpr (std::is_copy_assignable_v<T>)
        t.Copy = [](void* target, const void* source) { *static_cast<T*>(target) = *static_cast<const T*>(source); };
    if constexpr (std::is_move_assignable_v<T>)
        t.Move = [](void* target, void* source) { *static_cast<T*>(target) = std::move(*static_cast<T*>(source)); };

    if constexpr (std::is_same_v<T, bool>) {
        t.Kind = ValueKind::Bool;
    } else if constexpr (IsIntegerKind<T>) {
        t.Kind = ValueKind::Integer;
        t.IsSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8, "float or double");
        t.Kind = ValueKind::Float;
    } else if constexpr (std::is_same_v<T, vx::Decimal>) {
        t.Kind = ValueKind::Decimal;
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.Kind = ValueKind::String;
    } else if constexpr (std::is_same_v<T, vx::DateTime>) {
        t.Kind = ValueKind::DateTime;
    } else if constexpr (std::is_same_v<T, vx::TimeSpan>) {
        t.Kind = ValueKind::TimeSpan;
    } else if constexpr (std::is_same_v<T, vx::Guid>) {
        t.Kind = ValueKind::Guid;
    } else if constexpr (std::is_enum_v<T>) {
        t.Kind = ValueKind::Enum;
        t.IsSigned = std::is_signed_v<std::underlying_type_t<T>>;
        if constexpr (vx::ReflectedEnum<T>) t.EnumInfo = [] { return &vx::EnumTraits<T>::Info(); };
    } else if constexpr (IsOptional<T>::value) {
        using E = typename IsOptional<T>::Element;
        t.Kind = ValueKind::Optional;
        t.Element = &ElementOf<E>;
        t.HasValue = [](const void* v) { return static_cast<const T*>(v)->has_value(); };
        t.Get = [](const void* v) -> const void* { return &**static_cast<const T*>(v); };
        t.Emplace = [](void* v) -> void* {
            if constexpr (std::is_default_constructible_v<E>) return &static_cast<T*>(v)->emplace();
            else ThrowNotConstructible(typeid(E));
        };
        t.Reset = [](void* v) { static_cast<T*>(v)->reset(); };
    } else if constexpr (IsPointer<T>::value) {
        using E = typename IsPointer<T>::Element;
        t.Kind = ValueKind::Pointer;
        t.Element = &ElementOf<E>;
        t.HasValue = [](const void* v) { return static_cast<bool>(*static_cast<const T*>(v)); };
        t.Get = [](const void* v) -> const void* { return static_cast<const T*>(v)->get(); };
        t.Emplace = [](void* v) -> void* { return NewValue(*static_cast<T*>(v)); };
        t.Reset = [](void* v) { static_cast<T*>(v)->reset(); };
    } else if constexpr (IsList<T>::value) {
        using E = typename IsList<T>::Element;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements");
        t.Kind = ValueKind::List;
        t.Element = &ElementOf<E>;
        t.Count = [](const void* v) { return static_cast<const T*>(v)->size(); };
        t.At = [](const void* v, std::size_t i) -> const void* { return &(*static_cast<const T*>(v))[i]; };
        t.Clear = [](void* v) { static_cast<T*>(v)->clear(); };
        t.Append = [](void* v) -> void* {
            if constexpr (std::is_default_constructible_v<E>) return &static_cast<T*>(v)->emplace_back();
            else ThrowNotConstructible(typeid(E));
        };
    } else if constexpr (IsDictionary<T>::value) {
        using K = typename IsDictionary<T>::Key;
        using V = typename IsDictionary<T>::Value;
        static_assert(std::is_same_v<K, std::string> || IsIntegerKind<K> || std::is_enum_v<K>,
                      "dictionary keys are texts, integers or enumerations");
        t.Kind = ValueKind::Dictionary;
        t.Element = &ElementOf<V>;
        t.Key = &ElementOf<K>;
        t.Clear = [](void* v) { static_cast<T*>(v)->clear(); };
        t.Count = [](const void* v) { return static_cast<const T*>(v)->size(); };
        t.ForEach = [](const void* v, void* context, void (*visit)(void*, const void*, const void*)) {
            for (const auto& [key, value] : *static_cast<const T*>(v)) visit(context, &key, &value);
        };
        t.Insert = [](void* v, void* key) -> void* {
            if constexpr (std::is_default_constructible_v<V>) {
                auto [it, inserted] = static_cast<T*>(v)->try_emplace(std::move(*static_cast<K*>(key)));
                if (!inserted) it->second = V();
                return &it->second;
            } else {
                ThrowNotConstructible(typeid(V));
            }
        };
    } else if constexpr (Described<T>) {
        t.Kind = ValueKind::Object;
        t.Describe = [] () -> const TypeDescriptor& {
            const TypeDescriptor& descriptor = T::Describe();
            CheckOwnDescriptor(descriptor, typeid(T));
            return descriptor;
        };
    } else {
        static_assert(sizeof(T) == 0, "not a model value type: give the record a static Describe()");
    }
    if constexpr (std::equality_comparable<T> && (std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                                  std::is_same_v<T, vx::Decimal> || std::is_same_v<T, std::string> ||
                                                  std::is_same_v<T, vx::DateTime> || std::is_same_v<T, vx::TimeSpan> ||
                                                  std::is_same_v<T, vx::Guid>))
        t.Equals = [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); };
    return t;
}

} // namespace value_type_detail

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType type = value_type_detail::Make<std::remove_cv_t<T>>();
    return type;
}

// Integers and enumerations as 64-bit patterns, signed values sign-extended.
std::uint64_t LoadIntegerBits(const ValueType& type, const void* value) noexcept;
void StoreIntegerBits(const ValueType& type, void* value, std::uint64_t bits) noexcept;
// Whether a number fits the width and signedness of an integer or enumeration type.
bool IntegerFits(const ValueType& type, std::int64_t value) noexcept;
bool IntegerFits(const ValueType& type, std::uint64_t value) noexcept;

// A value of a type known only through its ValueType, for generic walkers.
class ValueHolder {
public:
    explicit ValueHolder(const ValueType& type);
    ~ValueHolder();
    ValueHolder(const ValueHolder&) = delete;
    ValueHolder& operator=(const ValueHolder&) = delete;

    void* Get() noexcept { return _value; }
    const void* Get() const noexcept { return _value; }

private:
    const ValueType& _type;
    void* _value;
};

} // namespace Vexlings::Models
