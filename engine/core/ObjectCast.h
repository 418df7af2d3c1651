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

template <class T, class From>
T* ObjectCast(From* object) {
    using Target = std::remove_cv_t<T>;
    if (!object) return nullptr;
    // The distance from the From part to the T part is the same in every complete object of one
    // type; PTRDIFF_MIN stands for "not a T". A small table indexed by the type's address, with two
    // entries a place: two types that land on one place (a walk that meets a block's body and its
    // collider at every step) both stay, and a third replaces the one of the two used less lately.
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    struct Place {
        Entry recent;
        Entry older;
    };
    thread_local std::array<Place, 32> places{};
    const std::type_info* type = &typeid(*object);
    auto key = reinterpret_cast<std::uintptr_t>(type);
    Place& place = places[((key >> 3) * 0x9E3779B97F4A7C15ull) >> 59];
    if (place.recent.type != type) {
        if (place.older.type != type) {
            auto* cast = dynamic_cast<Target*>(object);
            place.older.type = type;
            place.older.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : PTRDIFF_MIN;
        }
        // The one just used goes first; the other is the next to be replaced.
        std::swap(place.recent, place.older);
    }
    if (place.recent.offset == PTRDIFF_MIN) return nullptr;
    return reinterpret_cast<Target*>(reinterpret_cast<char*>(object) + place.recent.offset);
}

} // namespace Engine
