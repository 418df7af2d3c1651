#pragma once
// Strong, intrusive reference to a vx::Object. The memory stays valid while referenced; alive()
// tells whether the object is still there for the game (not destroyed), which is what every
// "is it missing?" test in the game means.

#include "base/types/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace vx {

template <class T>
class ObjectRef {
public:
    using element_type = T;

    ObjectRef() noexcept = default;
    ObjectRef(std::nullptr_t) noexcept {}
    // Adopts a raw pointer; safe to call on `this` inside member functions since the count is intrusive.
    explicit ObjectRef(T* p) noexcept : _p(p) { if (_p) static_cast<const Object*>(_p)->AddRef(); }
    ObjectRef(const ObjectRef& o) noexcept : ObjectRef(o._p) {}
    ObjectRef(ObjectRef&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectRef(const ObjectRef<U>& o) noexcept : ObjectRef(static_cast<T*>(o.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectRef(ObjectRef<U>&& o) noexcept : _p(static_cast<T*>(o.detach())) {}
    ~ObjectRef() { if (_p) static_cast<const Object*>(_p)->Release(); }

    ObjectRef& operator=(ObjectRef o) noexcept { std::swap(_p, o._p); return *this; }

    T* get() const noexcept { return _p; }
    T* operator->() const noexcept { return _p; }
    T& operator*() const noexcept { return *_p; }

    // Present and not destroyed.
    bool alive() const noexcept { return _p && !static_cast<const Object*>(_p)->IsDestroyed(); }
    // Holds memory at all (possibly of a destroyed object).
    bool has_value() const noexcept { return _p != nullptr; }
    explicit operator bool() const noexcept { return alive(); }

    void reset() noexcept { ObjectRef().swap(*this); }
    void swap(ObjectRef& o) noexcept { std::swap(_p, o._p); }
    T* detach() noexcept { return std::exchange(_p, nullptr); }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) noexcept { return a._p == b._p; }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) noexcept { return a._p == nullptr; }
    friend bool operator==(const ObjectRef& a, const T* b) noexcept { return a._p == b; }

private:
    T* _p = nullptr;
};

template <class T, class... Args>
ObjectRef<T> MakeObject(Args&&... args) {
    return ObjectRef<T>(new T(std::forward<Args>(args)...));
}

template <class T, class U>
ObjectRef<T> StaticRefCast(const ObjectRef<U>& r) noexcept { return ObjectRef<T>(static_cast<T*>(r.get())); }

template <class T, class U>
ObjectRef<T> DynamicRefCast(const ObjectRef<U>& r) noexcept { return ObjectRef<T>(dynamic_cast<T*>(r.get())); }

template <class T>
ObjectRef<T> RefTo(T* p) noexcept { return ObjectRef<T>(p); }

// The game's absence test: missing, or destroyed but still referenced.
template <class T>
bool IsNullOrFakeNull(const ObjectRef<T>& r) noexcept { return !r.alive(); }
inline bool IsNullOrFakeNull(const Object* p) noexcept { return p == nullptr || p->IsDestroyed(); }

} // namespace vx

template <class T>
struct std::hash<vx::ObjectRef<T>> {
    std::size_t operator()(const vx::ObjectRef<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
