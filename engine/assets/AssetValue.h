#pragma once
// The values that asset bundles store for templates, sprites, materials and data assets: a small
// tree of null, booleans, integers, numbers, texts, lists, maps (in written order) and two kinds of
// link: to an asset (of this bundle or another one) and to an object inside the same template.
// Encoded compactly for the bundle files; decoding checks every length against the data.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

struct AssetMapEntry;

// A link to an asset: `bundle` empty means the bundle that holds the link.
struct AssetLink {
    std::string bundle;
    std::string path;
    friend bool operator==(const AssetLink&, const AssetLink&) = default;
};

// A link to an object of the template that holds the link: a path of child names from the
// template's root ("" is the root itself), and the type name of one of its components (empty: the
// object itself).
struct ObjectLink {
    std::string path;
    std::string component;
    friend bool operator==(const ObjectLink&, const ObjectLink&) = default;
};

class AssetValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, List, Map, Asset, Object };
    using List = std::vector<AssetValue>;
    using Map = std::vector<AssetMapEntry>;

    // The constructors are defined below the map entry: a map's vector needs its entry complete.
    AssetValue();
    AssetValue(const AssetValue& other);
    AssetValue(AssetValue&& other) noexcept;
    AssetValue& operator=(const AssetValue& other);
    AssetValue& operator=(AssetValue&& other) noexcept;
    ~AssetValue();
    AssetValue(std::nullptr_t);
    AssetValue(bool value);
    AssetValue(int value);
    AssetValue(std::int64_t value);
    AssetValue(double value);
    AssetValue(std::string value);
    AssetValue(const char* value);
    AssetValue(List value);
    AssetValue(Map value);
    AssetValue(AssetLink value);
    AssetValue(ObjectLink value);

    Kind kind() const noexcept { return static_cast<Kind>(_value.index()); }
    bool isNull() const noexcept { return kind() == Kind::Null; }
    bool isNumber() const noexcept { return kind() == Kind::Int || kind() == Kind::Float; }

    // Typed reads; the wrong kind throws FormatException naming the kind found.
    bool AsBool() const;
    std::int64_t AsInt() const;
    // Integers read as numbers too.
    double AsNumber() const;
    const std::string& AsString() const;
    const List& AsList() const;
    const Map& AsMap() const;
    const AssetLink& AsAsset() const;
    const ObjectLink& AsObject() const;
    List& AsList();
    Map& AsMap();

    // The entry of a map by key; null when absent or when this is not a map.
    const AssetValue* Find(std::string_view key) const;
    // Adds or replaces an entry of a map (this becomes a map when null).
    void Set(std::string key, AssetValue value);

    // The binary form. Decode throws FormatException for data that is truncated, too deep or of an
    // unknown kind, and for anything left after the value.
    std::vector<std::uint8_t> Encode() const;
    void EncodeTo(std::vector<std::uint8_t>& out) const;
    static AssetValue Decode(std::span<const std::uint8_t> data);

    static std::string_view KindName(Kind kind);

    friend bool operator==(const AssetValue&, const AssetValue&);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map, AssetLink, ObjectLink> _value;
};

struct AssetMapEntry {
    std::string key;
    AssetValue value;
    friend bool operator==(const AssetMapEntry&, const AssetMapEntry&) = default;
};

inline AssetValue::AssetValue() = default;
inline AssetValue::AssetValue(const AssetValue& other) = default;
inline AssetValue::AssetValue(AssetValue&& other) noexcept = default;
inline AssetValue& AssetValue::operator=(const AssetValue& other) = default;
inline AssetValue& AssetValue::operator=(AssetValue&& other) noexcept = default;
inline AssetValue::~AssetValue() = default;
inline AssetValue::AssetValue(Map value) : _value(std::move(value)) {}
inline AssetValue::AssetValue(std::nullptr_t) {}
inline AssetValue::AssetValue(bool value) : _value(value) {}
inline AssetValue::AssetValue(int value) : _value(std::int64_t{value}) {}
inline AssetValue::AssetValue(std::int64_t value) : _value(value) {}
inline AssetValue::AssetValue(double value) : _value(value) {}
inline AssetValue::AssetValue(std::string value) : _value(std::move(value)) {}
inline AssetValue::AssetValue(const char* value) : _value(std::string(value)) {}
inline AssetValue::AssetValue(List value) : _value(std::move(value)) {}
inline AssetValue::AssetValue(AssetLink value) : _value(std::move(value)) {}
inline AssetValue::AssetValue(ObjectLink value) : _value(std::move(value)) {}

inline bool operator==(const AssetValue& a, const AssetValue& b) { return a._value == b._value; }

} // namespace Engine
