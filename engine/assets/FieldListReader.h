#pragma once
// Reading a component's stored fields by its field list (engine/core/FieldList.h): each listed key
// present in the content is read as its member's type reads (or by the entry's own function), links
// to other assets are loaded on the spot and links to objects of the same template are set once the
// whole template is built. Keys the list does not name stay unread and are reported.

#include "engine/assets/AssetFields.h"
#include "engine/core/FieldList.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

namespace detail {

template <class>
inline constexpr bool kNoStoredForm = false;

template <class M>
void ReadStoredValue(const AssetField& field, M& value) {
    if constexpr (std::is_same_v<M, bool>) value = field.AsBool();
    else if constexpr (std::is_same_v<M, int>) value = field.AsInt();
    else if constexpr (std::is_same_v<M, float>) value = field.AsFloat();
    else if constexpr (std::is_same_v<M, std::string>) value = field.AsString();
    else if constexpr (std::is_same_v<M, Vector2>) value = field.AsVector2();
    else if constexpr (std::is_same_v<M, Vector3>) value = field.AsVector3();
    else if constexpr (std::is_same_v<M, Color>) value = field.AsColor();
    else if constexpr (std::is_same_v<M, Rect>) value = field.AsRect();
    else if constexpr (std::is_enum_v<M> && vx::ReflectedEnum<M>) value = field.AsEnum<M>();
    else static_assert(kNoStoredForm<M>, "no stored form for this field: give its entry a reading function or list it as Kept");
}

template <class U>
void ReadStoredAsset(const AssetField& field, vx::ObjectRef<U>& asset) {
    asset = field.AsAsset<U>();
}
template <class U>
void ReadStoredAsset(const AssetField& field, std::vector<vx::ObjectRef<U>>& assets) {
    std::vector<vx::ObjectRef<U>> read;
    for (const AssetField& item : field.Items()) read.push_back(item.AsAsset<U>());
    assets = std::move(read);
}

// The member outlives the deferred assignment: a template's components live as long as the template.
template <class U>
void ReadStoredLink(const AssetField& field, vx::ObjectRef<U>& link) {
    field.AsObject<U>([&link](vx::ObjectRef<U> object) { link = std::move(object); });
}
template <class U>
void ReadStoredLink(const AssetField& field, U*& link) {
    field.AsObject<U>([&link](vx::ObjectRef<U> object) { link = object.get(); });
}
// Each linked object joins the list as it is resolved, in the written order; a null item adds none.
template <class U>
void ReadStoredLink(const AssetField& field, std::vector<vx::ObjectRef<U>>& links) {
    for (const AssetField& item : field.Items())
        item.AsObject<U>([&links](vx::ObjectRef<U> object) { links.push_back(std::move(object)); });
}

template <class T>
struct FieldRead;

// A dictionary written as a list of records (a key and its value, each a field of the record's own
// list): the list is laid out whole before any record is read, so that the links a record defers
// land in records that no longer move.
template <class R>
    requires HasFieldList<R>
void ReadStoredLink(const AssetField& field, std::vector<R>& records) {
    const std::vector<AssetField> items = field.Items();
    records.assign(items.size(), R{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        AssetFields recordFields = items[i].AsFields();
        FieldRead<R> read{records[i], recordFields};
        R::Fields(read);
    }
}

template <class T>
struct FieldRead {
    T& component;
    AssetFields& fields;

    template <class C, class M>
    void Value(const char* key, M C::*member) {
        fields.Read(key, [&](const AssetField& field) { ReadStoredValue(field, component.*member); });
    }
    template <class C, class M>
    void Value(const char* key, M C::*member, void (*read)(const AssetField&, M&)) {
        fields.Read(key, [&](const AssetField& field) { read(field, component.*member); });
    }
    template <class... A>
    void Kept(A&&...) {}
    template <class... A>
    void KeptLink(A&&...) {}
    template <class C, class M>
    void Asset(const char* key, M C::*member) {
        fields.Read(key, [&](const AssetField& field) { ReadStoredAsset(field, component.*member); });
    }
    template <class C, class M>
    void Link(const char* key, M C::*member) {
        fields.Read(key, [&](const AssetField& field) { ReadStoredLink(field, component.*member); });
    }
};

} // namespace detail

template <class T>
void ReadByFieldList(T& component, AssetFields& fields) {
    detail::FieldRead<T> read{component, fields};
    T::Fields(read);
}

} // namespace Engine
