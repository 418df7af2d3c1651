#pragma once
// The members of a model record, declared once per type: name as declared, value type, read-only
// flag and declared default. The JSON form, the item designer and the entity-bound views all walk
// these descriptors. A member that is not registered is not part of the form (the ignore mark);
// a private member registered under a name is part of it (the include mark).
//
//   const TypeDescriptor& Reward::Describe() {
//       static const TypeDescriptor descriptor = TypeDescriptor::For<Reward>("Reward")
//           .Field("Type", &Reward::Type)
//           .Property("HasContent", &Reward::HasContent)          // read-only: written, never read
//           .Build();
//       return descriptor;
//   }

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/errors/Exception.h"
#include "models/json/ValueType.h"

namespace Vexlings::Models {

class MemberDescriptor {
public:
    MemberDescriptor(std::string name, const ValueType& type, bool readOnly, std::shared_ptr<const void> declaredDefault)
        : _name(std::move(name)), _type(type), _readOnly(readOnly), _declaredDefault(std::move(declaredDefault)) {}
    virtual ~MemberDescriptor() = default;

    const std::string& Name() const noexcept { return _name; }
    const ValueType& Type() const noexcept { return _type; }
    // No write accessor: written, never read.
    bool IsReadOnly() const noexcept { return _readOnly; }
    // A value of Type() that the member declares as its default, or null for its type's own default.
    const void* DeclaredDefault() const noexcept { return _declaredDefault.get(); }
    const std::shared_ptr<const void>& DeclaredDefaultHandle() const noexcept { return _declaredDefault; }

    // Object pointers point at an object of the type whose descriptor lists this member.
    // Address gives the stored value of a field (null for accessor-based members).
    virtual const void* Address(const void* object) const noexcept { return nullptr; }
    // Copies the member's value into `value`, an object of Type().
    virtual void CopyTo(const void* object, void* value) const = 0;
    // Moves `value` into the member; InvalidOperationException for read-only members.
    virtual void Assign(void* object, void* value) const = 0;

protected:
    [[noreturn]] void ThrowReadOnly() const;

private:
    std::string _name;
    const ValueType& _type;
    bool _readOnly;
    std::shared_ptr<const void> _declaredDefault;
};

namespace type_descriptor_detail {

template <class T, class C, class V>
class FieldMember final : public MemberDescriptor {
public:
    FieldMember(std::string name, V C::*field, std::shared_ptr<const void> declaredDefault)
        : MemberDescriptor(std::move(name), ValueTypeOf<V>(), false, std::move(declaredDefault)), _field(field) {}
    const void* Address(const void* object) const noexcept override {
        return &(static_cast<const C*>(static_cast<const T*>(object))->*_field);
    }
    void CopyTo(const void* object, void* value) const override { *static_cast<V*>(value) = *static_cast<const V*>(Address(object)); }
    void Assign(void* object, void* value) const override {
        static_cast<C*>(static_cast<T*>(object))->*_field = std::move(*static_cast<V*>(value));
    }

private:
    V C::*_field;
};

template <class T, class C, class V, class R, class S>
class PropertyMember final : public MemberDescriptor {
public:
    using Getter = R (C::*)() const;
    using Setter = void (C::*)(S);
    PropertyMember(std::string name, Getter getter, Setter setter, std::shared_ptr<const void> declaredDefault)
        : MemberDescriptor(std::move(name), ValueTypeOf<V>(), setter == nullptr, std::move(declaredDefault)),
          _getter(getter), _setter(setter) {}
    void CopyTo(const void* object, void* value) const override {
        *static_cast<V*>(value) = (static_cast<const C*>(static_cast<const T*>(object))->*_getter)();
    }
    void Assign(void* object, void* value) const override {
        if (_setter == nullptr) ThrowReadOnly();
        (static_cast<C*>(static_cast<T*>(object))->*_setter)(std::move(*static_cast<V*>(value)));
    }

private:
    Getter _getter;
    Setter _setter;
};

// A base's member seen through a derived object.
template <class T, class B>
class InheritedMember final : public MemberDescriptor {
public:
    explicit InheritedMember(const MemberDescriptor& inner)
        : MemberDescriptor(inner.Name(), inner.Type(), inner.IsReadOnly(), inner.DeclaredDefaultHandle()),
          _inner(inner) {}
    const void* Address(const void* object) const noexcept override { return _inner.Address(Up(object)); }
    void CopyTo(const void* object, void* value) const override { _inner.CopyTo(Up(object), value); }
    void Assign(void* object, void* value) const override {
        _inner.Assign(static_cast<B*>(static_cast<T*>(object)), value);
    }
    const MemberDescriptor& Inner() const noexcept { return _inner; }

private:
    static const void* Up(const void* object) { return static_cast<const B*>(static_cast<const T*>(object)); }
    const MemberDescriptor& _inner;
};

} // namespace type_descriptor_detail

class TypeDescriptor {
public:
    template <class T> class Builder;
    template <class T> static Builder<T> For(std::string name);

    TypeDescriptor(TypeDescriptor&&) noexcept = default;
    TypeDescriptor(const TypeDescriptor&) = delete;
    TypeDescriptor& operator=(const TypeDescriptor&) = delete;

    const std::string& Name() const noexcept { return _name; }
    const std::type_info& Type() const noexcept { return *_type; }
    // In declaration order, the bases' members first.
    const std::vector<const MemberDescriptor*>& Members() const noexcept { return _view; }
    // The member with exactly this name, or null.
    const MemberDescriptor* Find(std::string_view name) const noexcept;
    // The first member whose name matches without regard to (ASCII) letter case, or null.
    const MemberDescriptor* FindIgnoreCase(std::string_view name) const noexcept;
    // The member with this name; InvalidOperationException when there is none.
    const MemberDescriptor& Get(std::string_view name) const;
    // Find and FindIgnoreCase in one look-up, with the members' places in Members(); the places of
    // those not found are kNoMember.
    static constexpr std::size_t kNoMember = ~std::size_t{0};
    struct MemberMatch {
        std::size_t exact = kNoMember;
        std::size_t ignoringCase = kNoMember;
    };
    MemberMatch Match(std::string_view name) const noexcept;

    // Typed generic access by name: T must be the described type and V the member's value type
    // (InvalidOperationException otherwise). SetValue on a read-only member fails the same way.
    template <class V, class T>
    V GetValue(const T& object, std::string_view name) const {
        const MemberDescriptor& member = Checked<V, T>(name);
        V value{};
        member.CopyTo(&object, &value);
        return value;
    }
    template <class V, class T>
    void SetValue(T& object, std::string_view name, V value) const {
        Checked<V, T>(name).Assign(&object, &value);
    }

private:
    TypeDescriptor(std::string name, const std::type_info& type) : _name(std::move(name)), _type(&type) {}
    void Add(std::unique_ptr<MemberDescriptor> member);
    void CheckAccess(const std::type_info& objectType, const MemberDescriptor& member, const std::type_info& valueType) const;
    template <class V, class T>
    const MemberDescriptor& Checked(std::string_view name) const {
        const MemberDescriptor& member = Get(name);
        CheckAccess(typeid(T), member, typeid(V));
        return member;
    }

    std::string _name;
    const std::type_info* _type;
    std::vector<std::unique_ptr<MemberDescriptor>> _members;
    std::vector<const MemberDescriptor*> _view;
    // The members by their names folded to lower case, open addressing: each used slot holds one
    // plus the place of the first member of a folded name; the others of that name follow through
    // _sameFolded. A record is read member by member from every server reply and cache file.
    std::vector<std::uint32_t> _slots;
    std::vector<std::uint32_t> _sameFolded;
    void IndexNames();
};

template <class T>
class TypeDescriptor::Builder {
public:
    explicit Builder(std::string name) : _descriptor(std::move(name), typeid(T)) {}

    // Every member of a base class, in the base's order, at the place of the call: the primary base
    // first, an interface that brings members of its own (IVersioned) where its members stand.
    template <class B>
        requires std::derived_from<T, B>
    Builder& Base() {
        for (const MemberDescriptor* member : B::Describe().Members())
            _descriptor.Add(std::make_unique<type_descriptor_detail::InheritedMember<T, B>>(*member));
        return *this;
    }

    // A data member, public or private (Describe is a member of the class, so it may name private ones).
    template <class C, class V>
        requires std::derived_from<T, C>
    Builder& Field(std::string name, V C::*field) {
        _descriptor.Add(std::make_unique<type_descriptor_detail::FieldMember<T, C, V>>(std::move(name), field, nullptr));
        return *this;
    }
    // With a declared default of its own: left out when equal to it, and a JSON value equal to it is skipped.
    template <class C, class V, class D>
        requires std::derived_from<T, C> && std::constructible_from<V, D>
    Builder& Field(std::string name, V C::*field, D declaredDefault) {
        _descriptor.Add(std::make_unique<type_descriptor_detail::FieldMember<T, C, V>>(
            std::move(name), field, std::make_shared<const V>(V(std::move(declaredDefault)))));
        return *this;
    }

    // A read-only property: written, never read.
    template <class C, class R>
        requires std::derived_from<T, C>
    Builder& Property(std::string name, R (C::*getter)() const) {
        using V = std::remove_cvref_t<R>;
        _descriptor.Add(std::make_unique<type_descriptor_detail::PropertyMember<T, C, V, R, V>>(
            std::move(name), getter, nullptr, nullptr));
        return *this;
    }
    // A property with a getter and a setter.
    template <class C, class R, class S>
        requires std::derived_from<T, C>
    Builder& Property(std::string name, R (C::*getter)() const, void (C::*setter)(S)) {
        using V = std::remove_cvref_t<R>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "getter and setter disagree on the value type");
        _descriptor.Add(std::make_unique<type_descriptor_detail::PropertyMember<T, C, V, R, S>>(
            std::move(name), getter, setter, nullptr));
        return *this;
    }

    TypeDescriptor Build() { return std::move(_descriptor); }

private:
    TypeDescriptor _descriptor;
};

template <class T>
TypeDescriptor::Builder<T> TypeDescriptor::For(std::string name) {
    return Builder<T>(std::move(name));
}

} // namespace Vexlings::Models
