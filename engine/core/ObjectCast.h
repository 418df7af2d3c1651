#pragma once
// dynamic_cast of an engine object to one of its classes or interfaces, remembered per dynamic type:
// a cast of a type not seen lately walks the class hierarchy, later ones only look the type up. For
// casts made at every step, such as the physics reports' look-up of both colliders' components.
// Meant for complete objects (not from inside constructors or destructors).

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

namespace detail {

// The distance from the From part to the T part is the same in every complete object of one type;
// PTRDIFF_MIN stands for "not a T".
struct CastEntry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
};

// Two entries a place: two types that land on one place (a walk that meets a block's body and its
// collider at every step) both stay, and a third replaces the one of the two used less lately.
struct CastPlace {
    CastEntry recent;
    CastEntry older;
};

// The distance for a type that is not the place's recent one: the older one's, or a new one found by
// walking the class hierarchy, which replaces the older; either becomes the recent one. Kept out of
// line, so that a cast of the recent type stays a few instructions wherever it is made.
template <class Target, class From>
[[gnu::noinline]] std::ptrdiff_t LearnCast(CastPlace& place, From* object, const std::type_info* type) {
    if (place.older.type != type) {
        auto* cast = dynamic_cast<Target*>(object);
        place.older.type = type;
        place.older.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : PTRDIFF_MIN;
    }
    std::swap(place.recent, place.older);
    return place.recent.offset;
}

} // namespace detail

template <class T, class From>
T* ObjectCast(From* object) {
    using Target = std::remove_cv_t<T>;
    if (!object) return nullptr;
    // A small table indexed by the type's address.
    thread_local std::array<detail::CastPlace, 32> places{};
    const std::type_info* type = &typeid(*object);
    auto key = reinterpret_cast<std::uintptr_t>(type);
    detail::CastPlace& place = places[((key >> 3) * 0x9E3779B97F4A7C15ull) >> 59];
    const std::ptrdiff_t offset =
        place.recent.type == type ? place.recent.offset : detail::LearnCast<Target>(place, object, type);
    if (offset == PTRDIFF_MIN) return nullptr;
    return reinterpret_cast<Target*>(reinterpret_cast<char*>(object) + offset);
}

} // namespace Engine
