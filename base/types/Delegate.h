#pragma once
// A bound callable that knows what it is bound to: the target object (none for free functions), the
// method's identity and a readable name. Two delegates are equal when they have the same target and
// the same method, so an event can remove the handler it was given earlier.
//
//   auto d = VX_BIND(this, &Turret::OnFired);          // named "Turret::OnFired"
//   auto f = VX_BIND_FN(&Log::OnWarning);              // free or static function
//   Delegate<void(int)> l = Delegate<void(int)>::FromCallable("refresh", [](int) {}); // own identity
//
// The target of a member binding is held by ObjectRef when it is a vx::Object (its memory stays
// valid, even after it is destroyed); calling a delegate whose target is destroyed is left to the
// caller. A handler that refers back to its own owner therefore keeps the owner's memory alive until
// it is removed. Binding a raw pointer to a vx::Object adds a reference: bind only heap objects that
// an ObjectRef owns (never stack objects, never from a constructor run outside MakeObject).

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vx {

// A number never handed out twice, for identities of callables that have no method to compare.
inline std::uint64_t NewDelegateId() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace delegate_detail {

// "&Vexlings::Game::Turret::OnFired" -> "Turret::OnFired".
inline std::string ReadableName(std::string_view text) {
    while (!text.empty() && (text.front() == '&' || text.front() == ' ')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t last = text.rfind("::");
    if (last != std::string_view::npos && last > 0) {
        std::size_t previous = text.rfind("::", last - 1);
        if (previous != std::string_view::npos) text.remove_prefix(previous + 2);
    }
    return std::string(text);
}

// What makes two bindings the same method: the kind, the pointer's type and its bytes (member
// function pointers carry an adjustment besides the address, so all of their bytes count), or a
// caller-given name and id.
struct MethodIdentity {
    enum class Kind : std::uint8_t { None, Member, Function, Callable };
    Kind kind = Kind::None;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    std::uint64_t id = 0;

    friend bool operator==(const MethodIdentity& a, const MethodIdentity& b) noexcept {
        if (a.kind != b.kind || a.id != b.id || a.bytes != b.bytes) return false;
        if (a.type == b.type) return true;
        return a.type && b.type && *a.type == *b.type;
    }
};

// The object's own address, the same whichever base class pointer it is bound through.
template <class T>
const void* AddressOf(T* obj) noexcept {
    if constexpr (std::is_polymorphic_v<T>) return obj ? dynamic_cast<const void*>(obj) : nullptr;
    else return static_cast<const void*>(obj);
}

template <class T> struct IsDelegate : std::false_type {};

template <class P>
MethodIdentity IdentityOf(MethodIdentity::Kind kind, P pointer) noexcept {
    static_assert(sizeof(P) <= sizeof(MethodIdentity::bytes), "unexpected pointer size");
    MethodIdentity identity;
    identity.kind = kind;
    identity.type = &typeid(P);
    std::memcpy(identity.bytes.data(), &pointer, sizeof(P));
    return identity;
}

} // namespace delegate_detail

template <class Signature> class Delegate;

namespace delegate_detail {
template <class S> struct IsDelegate<Delegate<S>> : std::true_type {};
} // namespace delegate_detail

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Signature = R(Args...);

    Delegate() = default;

    // A free or static function.
    Delegate(R (*function)(Args...), std::string name = {})
        : _method(delegate_detail::IdentityOf(delegate_detail::MethodIdentity::Kind::Function, function)),
          _name(std::move(name)), _fn(function) {}

    // Any callable (a lambda, say). Its identity is a fresh id, so only copies of this delegate
    // equal it; use FromCallable to give it a name, or an id and a target to compare by.
    template <class F>
        requires(!delegate_detail::IsDelegate<std::remove_cvref_t<F>>::value && !std::is_pointer_v<std::remove_cvref_t<F>> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& callable) : Delegate(FromCallable({}, NewDelegateId(), std::forward<F>(callable))) {}

    // A callable with a caller-given identity: equal to every delegate with the same target, name and id.
    // The target, if given, is what Target() reports and what the events check for liveness.
    template <class F>
    static Delegate FromCallable(std::string name, std::uint64_t id, F&& callable, ObjectRef<Object> target = {}) {
        Delegate d;
        d._method.kind = delegate_detail::MethodIdentity::Kind::Callable;
        d._method.id = id;
        d._name = std::move(name);
        d._targetAddress = delegate_detail::AddressOf(target.get());
        d._target = std::move(target);
        d._fn = std::function<R(Args...)>(std::forward<F>(callable));
        return d;
    }
    template <class F>
    static Delegate FromCallable(std::string name, F&& callable, ObjectRef<Object> target = {}) {
        return FromCallable(std::move(name), NewDelegateId(), std::forward<F>(callable), std::move(target));
    }

    // A method of an object: obj is a raw pointer or an ObjectRef. The method may take parameters
    // the delegate's arguments convert to.
    template <class T, class C, class M>
    static Delegate Bind(T* obj, M C::*method, std::string name = {}) {
        static_assert(std::is_function_v<M>, "Bind takes a member function");
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the object's class");
        Delegate d;
        d._method = delegate_detail::IdentityOf(delegate_detail::MethodIdentity::Kind::Member, method);
        d._name = std::move(name);
        d._targetAddress = delegate_detail::AddressOf(obj);
        if constexpr (std::is_base_of_v<Object, T>) d._target = ObjectRef<Object>(const_cast<std::remove_cv_t<T>*>(obj));
        d._fn = [obj, method](Args... args) -> R {
            if constexpr (std::is_void_v<R>) (obj->*method)(std::forward<Args>(args)...);
            else return (obj->*method)(std::forward<Args>(args)...);
        };
        return d;
    }
    template <class T, class C, class M>
    static Delegate Bind(const ObjectRef<T>& obj, M C::*method, std::string name = {}) {
        return Bind(obj.get(), method, std::move(name));
    }

    // The same binding seen through a compatible signature (e.g. a method taking const std::string&
    // subscribed to an event of std::string).
    template <class R2, class... Args2>
        requires(!std::is_same_v<Delegate<R2(Args2...)>, Delegate> && std::is_invocable_r_v<R, std::function<R2(Args2...)>&, Args...>)
    Delegate(const Delegate<R2(Args2...)>& other)
        : _target(other._target), _targetAddress(other._targetAddress), _method(other._method), _name(other._name),
          _fn(other._fn ? std::function<R(Args...)>(other._fn) : std::function<R(Args...)>()) {}

    R operator()(Args... args) const { return _fn(std::forward<Args>(args)...); }
    R Invoke(Args... args) const { return _fn(std::forward<Args>(args)...); }
    explicit operator bool() const noexcept { return static_cast<bool>(_fn); }

    // The bound object when it is a vx::Object; empty for free functions, callables and plain objects.
    const ObjectRef<Object>& Target() const noexcept { return _target; }
    // The address of the bound object of any class, null when there is none.
    const void* TargetAddress() const noexcept { return _targetAddress; }
    bool IsStatic() const noexcept { return _targetAddress == nullptr; }
    // A method of an object (neither a free function nor a callable): without its object it cannot
    // be called.
    bool IsMethod() const noexcept { return _method.kind == delegate_detail::MethodIdentity::Kind::Member; }
    const std::string& MethodName() const noexcept { return _name; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        return a._targetAddress == b._targetAddress && a._method == b._method &&
               (a._method.kind != delegate_detail::MethodIdentity::Kind::Callable || a._name == b._name);
    }

private:
    template <class> friend class Delegate;

    ObjectRef<Object> _target;
    const void* _targetAddress = nullptr;
    delegate_detail::MethodIdentity _method;
    std::string _name;
    std::function<R(Args...)> _fn;
};

namespace delegate_detail {
template <class M> struct MethodSignature;
#define VX_DELEGATE_METHOD_SIGNATURE(qualifiers)                                                        \
    template <class R, class... Args> struct MethodSignature<R(Args...) qualifiers> { using Type = R(Args...); };
VX_DELEGATE_METHOD_SIGNATURE()
VX_DELEGATE_METHOD_SIGNATURE(const)
VX_DELEGATE_METHOD_SIGNATURE(noexcept)
VX_DELEGATE_METHOD_SIGNATURE(const noexcept)
VX_DELEGATE_METHOD_SIGNATURE(&)
VX_DELEGATE_METHOD_SIGNATURE(const&)
#undef VX_DELEGATE_METHOD_SIGNATURE
} // namespace delegate_detail

// A delegate with the method's own signature; converts to any delegate type it can be called as.
template <class T, class C, class M>
auto Bind(T* obj, M C::*method, std::string name = {}) {
    return Delegate<typename delegate_detail::MethodSignature<M>::Type>::Bind(obj, method, std::move(name));
}
template <class T, class C, class M>
auto Bind(const ObjectRef<T>& obj, M C::*method, std::string name = {}) {
    return Delegate<typename delegate_detail::MethodSignature<M>::Type>::Bind(obj.get(), method, std::move(name));
}
template <class R, class... Args>
Delegate<R(Args...)> BindFunction(R (*function)(Args...), std::string name = {}) {
    return Delegate<R(Args...)>(function, std::move(name));
}

} // namespace vx

// Binds a method and records its name as "Class::Method".
#define VX_BIND(obj, method) ::vx::Bind(obj, method, ::vx::delegate_detail::ReadableName(#method))
// Binds a free or static function and records its name.
#define VX_BIND_FN(function) ::vx::BindFunction(function, ::vx::delegate_detail::ReadableName(#function))
