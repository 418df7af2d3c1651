#pragma once
// Reading the stored values of one component or data asset: typed conversions of each field, links
// to other assets loaded on the spot, links to objects of the same template resolved once the whole
// template is built. The fields a reader never asks for are reported (a misspelt field name in the
// content would otherwise be silently ignored).

#include "engine/assets/AssetValue.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include "base/errors/Exception.h"
#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class AssetFields;

// The class an asset is asked for as: its name for messages and the test an object passes.
struct AssetTypeQuery {
    const std::type_info* type;
    bool (*accepts)(const vx::Object&);

    template <class T>
    static AssetTypeQuery Of() {
        return {&typeid(T), [](const vx::Object& object) {
                    if constexpr (std::is_base_of_v<T, vx::Object>) return true; // any object is one
                    else return dynamic_cast<const T*>(&object) != nullptr;
                }};
    }
};

// What a reader needs from the bundle being read: linked assets and deferred object links.
class IAssetReadContext {
public:
    virtual ~IAssetReadContext() = default;
    // The asset a link names, loaded as `type`; FormatException when it is missing or of another type.
    virtual vx::ObjectRef<vx::Object> LoadLinked(const AssetLink& link, AssetTypeQuery type) = 0;
    // Calls `assign` with the linked object once the template is complete; FormatException outside
    // templates.
    virtual void Defer(const ObjectLink& link, AssetTypeQuery type,
                       std::function<void(vx::ObjectRef<vx::Object>)> assign) = 0;
    // A problem that does not stop the asset from loading (an unread field).
    virtual void Report(std::string problem) = 0;
};

class AssetField {
public:
    AssetField(const AssetValue& value, IAssetReadContext& context, std::string name)
        : _value(&value), _context(&context), _name(std::move(name)) {}

    const AssetValue& value() const { return *_value; }
    // "owner.key" for a field of a record, "owner.key[3]" for an item of its list.
    const std::string& name() const;
    bool isNull() const { return _value->isNull(); }

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    const std::string& AsString() const;
    // [x, y].
    Vector2 AsVector2() const;
    // [x, y] or [x, y, z].
    Vector3 AsVector3() const;
    // [r, g, b] or [r, g, b, a] in 0..1, or a text "#RRGGBB" or "#RRGGBBAA".
    Color AsColor() const;
    // [x, y, width, height].
    Rect AsRect() const;
    // The value's name (letter case as declared) or its number.
    template <class E>
    E AsEnum() const {
        if (_value->kind() == AssetValue::Kind::Int) return static_cast<E>(AsInt());
        E result{};
        if (!vx::TryParseEnum(AsString(), result, false)) Fail("'" + AsString() + "' is not a value of this field");
        return result;
    }
    // One of the names of a plain enumeration, given with their values.
    template <class E>
    E AsNamed(std::initializer_list<std::pair<std::string_view, E>> names) const {
        const std::string& text = AsString();
        for (const auto& [name, value] : names)
            if (name == text) return value;
        Fail("'" + text + "' is not a value of this field");
    }
    // The linked asset; none for a null value.
    template <class T>
    vx::ObjectRef<T> AsAsset() const {
        if (isNull()) return {};
        const AssetLink& link = Checked([&]() -> const AssetLink& { return _value->AsAsset(); });
        return vx::StaticRefCast<T>(Checked([&] { return _context->LoadLinked(link, AssetTypeQuery::Of<T>()); }));
    }
    // Hands the linked object of the same template to `assign` once the template is built; nothing
    // for a null value.
    template <class T>
    void AsObject(std::function<void(vx::ObjectRef<T>)> assign) const {
        if (isNull()) return;
        const ObjectLink& link = Checked([&]() -> const ObjectLink& { return _value->AsObject(); });
        _context->Defer(link, AssetTypeQuery::Of<T>(), [assign = std::move(assign)](vx::ObjectRef<vx::Object> object) {
            assign(vx::StaticRefCast<T>(object));
        });
    }
    std::vector<AssetField> Items() const;
    // The entries of a map, in written order.
    std::vector<std::pair<std::string, AssetField>> Entries() const;
    // The value as a nested record with its own fields.
    AssetFields AsFields() const;

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    template <class F>
    decltype(auto) Checked(F&& read) const {
        try {
            return read();
        } catch (const vx::FormatException& e) {
            Fail(e.Message());
        }
    }

    friend class AssetFields;
    static constexpr std::size_t kNotAnItem = static_cast<std::size_t>(-1);

    // A field of a record, or an item of such a field's list. Nearly every field is read without a
    // problem and its name is never shown, so it keeps where its name comes from (the record's
    // owner, which outlives the reading of its fields, and the key, which lives in the stored
    // values) and spells the name out only when asked.
    AssetField(const AssetValue& value, IAssetReadContext& context, const std::string& owner, std::string_view key,
               std::size_t item = kNotAnItem)
        : _value(&value), _context(&context), _owner(&owner), _key(key), _item(item) {}

    const AssetValue* _value;
    IAssetReadContext* _context;
    mutable std::string _name;
    // Set while the name is still to be spelt out.
    mutable const std::string* _owner = nullptr;
    std::string_view _key;
    std::size_t _item = kNotAnItem;
};

class AssetFields {
public:
    AssetFields(const AssetValue& map, IAssetReadContext& context, std::string owner);
    // Reports every field that was never asked for.
    ~AssetFields();
    AssetFields(AssetFields&& other) noexcept
        : _map(std::exchange(other._map, nullptr)), _context(other._context), _owner(std::move(other._owner)),
          _read(std::move(other._read)) {}
    AssetFields& operator=(AssetFields&&) = delete;
    AssetFields(const AssetFields&) = delete;

    // The field of that name, counted as read; none when the map has none.
    std::optional<AssetField> Get(std::string_view key);
    // Calls `apply` with the field when present.
    template <class F>
    void Read(std::string_view key, F&& apply) {
        if (auto field = Get(key)) apply(*field);
    }
    // The field of that name, which must be present.
    AssetField Require(std::string_view key);
    // Counts a field as read without reading it (the caller handled it).
    void Skip(std::string_view key) { Get(key); }

    IAssetReadContext& context() const { return *_context; }
    const std::string& owner() const { return _owner; }

private:
    const AssetValue* _map;
    IAssetReadContext* _context;
    std::string _owner;
    std::vector<bool> _read;
};

} // namespace Engine
