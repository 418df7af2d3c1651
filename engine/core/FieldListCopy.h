#pragma once
// The copy and the reference remapping that a component's field list drives (engine/core/FieldList.h).
// Included by the source file that instantiates them for a class with VX_COMPONENT_FIELDS.

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/ReferenceMap.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace Engine {

namespace detail {

template <class T>
struct FieldRemap;

template <class U>
void RemapLink(const ReferenceMap& map, vx::ObjectRef<U>& link);
template <class U>
void RemapLink(const ReferenceMap& map, U*& link);
template <class U>
void RemapLink(const ReferenceMap& map, std::vector<U>& links);
template <class U>
void RemapLink(const ReferenceMap& map, std::optional<U>& link);
template <class U, std::size_t N>
void RemapLink(const ReferenceMap& map, std::array<U, N>& links);
template <class U>
    requires HasFieldList<U>
void RemapLink(const ReferenceMap& map, U& record);

template <class T>
struct FieldCopy {
    T& copy;
    const T& original;

    template <class C, class M, class... Read>
    void Value(const char*, M C::*member, Read...) {
        copy.*member = original.*member;
    }
    template <class C, class M>
    void Kept(const char*, M C::*member) {
        copy.*member = original.*member;
    }
    template <class C, class M>
    void Kept(const char*, M C::*member, void (*copyValue)(M& copy, const M& original)) {
        copyValue(copy.*member, original.*member);
    }
    template <class C, class M>
    void Asset(const char*, M C::*member) {
        copy.*member = original.*member;
    }
    template <class C, class M>
    void Link(const char*, M C::*member) {
        copy.*member = original.*member;
    }
    template <class C, class M>
    void KeptLink(const char*, M C::*member) {
        copy.*member = original.*member;
    }
};

template <class U>
void RemapLink(const ReferenceMap& map, vx::ObjectRef<U>& link) {
    map.Remap(link);
}
template <class U>
void RemapLink(const ReferenceMap& map, U*& link) {
    map.Remap(link);
}
template <class U>
void RemapLink(const ReferenceMap& map, std::vector<U>& links) {
    for (U& link : links) RemapLink(map, link);
}
template <class U>
void RemapLink(const ReferenceMap& map, std::optional<U>& link) {
    if (link) RemapLink(map, *link);
}
template <class U, std::size_t N>
void RemapLink(const ReferenceMap& map, std::array<U, N>& links) {
    for (U& link : links) RemapLink(map, link);
}
// A record with links of its own lists them as a component does.
template <class U>
    requires HasFieldList<U>
void RemapLink(const ReferenceMap& map, U& record) {
    FieldRemap<U> remap{record, map};
    U::Fields(remap);
}

template <class T>
struct FieldRemap {
    T& component;
    const ReferenceMap& map;

    template <class... A>
    void Value(A&&...) {}
    template <class... A>
    void Kept(A&&...) {}
    template <class... A>
    void Asset(A&&...) {}
    template <class C, class M>
    void Link(const char*, M C::*member) {
        RemapLink(map, component.*member);
    }
    template <class C, class M>
    void KeptLink(const char*, M C::*member) {
        RemapLink(map, component.*member);
    }
};

} // namespace detail

template <class T>
vx::ObjectRef<Component> CopyByFieldList(const T& original) {
    vx::ObjectRef<T> copy(new T());
    copy->SetEnabled(original.enabled());
    detail::FieldCopy<T> copier{*copy, original};
    T::Fields(copier);
    return copy;
}

// Gives an existing component the listed fields of another of its class (a template's values
// taken by a component made in code); what is off the list, its play state, stays.
template <class T>
void CopyFieldList(T& copy, const T& original) {
    detail::FieldCopy<T> copier{copy, original};
    T::Fields(copier);
}

template <class T>
void RemapByFieldList(T& component, const ReferenceMap& map) {
    detail::FieldRemap<T> remap{component, map};
    T::Fields(remap);
}

} // namespace Engine
