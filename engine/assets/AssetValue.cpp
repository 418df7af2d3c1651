/*
 * Turns AssetValue trees into a compact byte form and back, and gives checked access to their
 * contents. Encode starts an empty buffer and EncodeTo appends to it, one tag byte and then the
 * payload, calling itself for list items and map values. Decode runs a Reader over the bytes,
 * which rebuilds the tree by the same tags and refuses leftovers. The two switches must agree on
 * tags and on the order of the parts. The typed accessors share one failure path, WrongKind, while
 * Find answers null instead of throwing.
 */
#include "engine/assets/AssetValue.h"

#include "engine/assets/AssetCodec.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Engine {

namespace {

// Tags of the binary form. Numbers that a float holds exactly take four bytes instead of eight.
enum Tag : std::uint8_t {
    // These numbers are stored in the data, so changing one makes existing data read as something
    // else. They differ from AssetValue::Kind: a boolean is a tag with no payload, and Float has
    // two tags.
    kNull = 0,
    kFalse = 1,
    kTrue = 2,
    kInt = 3,
    kFloat32 = 4,
    kFloat64 = 5,
    kString = 6,
    kList = 7,
    kMap = 8,
    kAsset = 9,
    kObject = 10,
};

// Templates nest objects in children and fields in maps; nothing real goes this deep.
constexpr int kMaxDepth = 64;

class Reader : public AssetCodec::Cursor {
public:
    explicit Reader(std::span<const std::uint8_t> data) : Cursor(data, "Asset data is corrupt: ") {}

    AssetValue Value(int depth) {
        // The root is at depth 0, so values down to depth 64 are read and one at 65 fails. This
        // bounds the recursion whatever the data says.
        if (depth > kMaxDepth) Fail("nested too deep");
        switch (Byte()) {
        case kNull: return AssetValue();
        case kFalse: return AssetValue(false);
        case kTrue: return AssetValue(true);
        case kInt: {
            const std::uint64_t zigzag = Varint();
            // Undoes the zigzag step of EncodeTo: the lowest bit is the sign, and ~bit + 1 spreads
            // it to all zeros or all ones. For 5: 5 >> 1 is 2, and 2 ^ all ones is -3.
            return AssetValue(static_cast<std::int64_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1)));
        }
        case kFloat32: return AssetValue(static_cast<double>(Raw<float>()));
        case kFloat64: return AssetValue(Raw<double>());
        case kString: return AssetValue(String());
        case kList: {
            const std::size_t count = Count();
            AssetValue::List list;
            list.reserve(count);
            for (std::size_t i = 0; i < count; ++i) list.push_back(Value(depth + 1));
            return AssetValue(std::move(list));
        }
        case kMap: {
            const std::size_t count = Count();
            AssetValue::Map map;
            map.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                std::string key = String();
                // Braces evaluate their parts from left to right, but the key is read into a local
                // first, which makes the order key, then value, plain.
                map.push_back({std::move(key), Value(depth + 1)});
            }
            return AssetValue(std::move(map));
        }
        case kAsset: {
            std::string bundle = String();
            return AssetValue(AssetLink{std::move(bundle), String()});
        }
        case kObject: {
            std::string path = String();
            return AssetValue(ObjectLink{std::move(path), String()});
        }
        default: Fail("unknown value kind");
        }
    }

};

// Marked noreturn, so the accessors can end with this call and need no return value after it.
[[noreturn]] void WrongKind(AssetValue::Kind wanted, AssetValue::Kind found) {
    throw vx::FormatException("Expected " + std::string(AssetValue::KindName(wanted)) + " but found " +
                              std::string(AssetValue::KindName(found)));
}

} // namespace

bool AssetValue::AsBool() const {
    if (const auto* v = std::get_if<bool>(&_value)) return *v;
    WrongKind(Kind::Bool, kind());
}

std::int64_t AssetValue::AsInt() const {
    if (const auto* v = std::get_if<std::int64_t>(&_value)) return *v;
    WrongKind(Kind::Int, kind());
}

double AssetValue::AsNumber() const {
    if (const auto* v = std::get_if<double>(&_value)) return *v;
    // An integer is converted, which is exact up to 2^53 in size; larger ones may be rounded.
    if (const auto* v = std::get_if<std::int64_t>(&_value)) return static_cast<double>(*v);
    WrongKind(Kind::Float, kind());
}

const std::string& AssetValue::AsString() const {
    if (const auto* v = std::get_if<std::string>(&_value)) return *v;
    WrongKind(Kind::String, kind());
}

const AssetValue::List& AssetValue::AsList() const {
    if (const auto* v = std::get_if<List>(&_value)) return *v;
    WrongKind(Kind::List, kind());
}

AssetValue::List& AssetValue::AsList() {
    if (auto* v = std::get_if<List>(&_value)) return *v;
    WrongKind(Kind::List, kind());
}

const AssetValue::Map& AssetValue::AsMap() const {
    if (const auto* v = std::get_if<Map>(&_value)) return *v;
    WrongKind(Kind::Map, kind());
}

AssetValue::Map& AssetValue::AsMap() {
    if (auto* v = std::get_if<Map>(&_value)) return *v;
    WrongKind(Kind::Map, kind());
}

const AssetLink& AssetValue::AsAsset() const {
    if (const auto* v = std::get_if<AssetLink>(&_value)) return *v;
    WrongKind(Kind::Asset, kind());
}

const ObjectLink& AssetValue::AsObject() const {
    if (const auto* v = std::get_if<ObjectLink>(&_value)) return *v;
    WrongKind(Kind::Object, kind());
}

// Searches from the front, so with duplicate keys the first entry wins. The pointer goes into this
// map and is invalid once the map grows or is replaced.
const AssetValue* AssetValue::Find(std::string_view key) const {
    const auto* map = std::get_if<Map>(&_value);
    if (!map) return nullptr;
    for (const auto& entry : *map)
        if (entry.key == key) return &entry.value;
    return nullptr;
}

// Keeps the written order: a replaced entry stays in its place and a new one goes to the end. On a
// kind other than null or map, AsMap throws and nothing changes.
void AssetValue::Set(std::string key, AssetValue value) {
    if (isNull()) _value = Map{};
    auto& map = AsMap();
    for (auto& entry : map)
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    map.push_back({std::move(key), std::move(value)});
}

std::vector<std::uint8_t> AssetValue::Encode() const {
    std::vector<std::uint8_t> out;
    EncodeTo(out);
    return out;
}

void AssetValue::EncodeTo(std::vector<std::uint8_t>& out) const {
    switch (kind()) {
    case Kind::Null: out.push_back(kNull); break;
    case Kind::Bool: out.push_back(AsBool() ? kTrue : kFalse); break;
    case Kind::Int: {
        const auto v = static_cast<std::uint64_t>(AsInt());
        out.push_back(kInt);
        // Zigzag keeps small negative numbers short: -3 becomes 5 and 3 becomes 6, where a plain
        // cast of -3 would set nearly every high bit.
        AssetCodec::PutVarint(out, (v << 1) ^ (AsInt() < 0 ? ~std::uint64_t{0} : 0));
        break;
    }
    case Kind::Float: {
        const double v = std::get<double>(_value);
        const float narrow = static_cast<float>(v);
        // The round trip through float decides the size: 0.5 survives and takes four bytes, 0.1
        // does not and takes eight. NaN is unequal to itself, so it takes eight as well.
        if (static_cast<double>(narrow) == v) {
            out.push_back(kFloat32);
            AssetCodec::PutRaw(out, narrow);
        } else {
            out.push_back(kFloat64);
            AssetCodec::PutRaw(out, v);
        }
        break;
    }
    case Kind::String:
        out.push_back(kString);
        AssetCodec::PutString(out, AsString());
        break;
    case Kind::List:
        out.push_back(kList);
        AssetCodec::PutVarint(out, AsList().size());
        for (const auto& item : AsList()) item.EncodeTo(out);
        break;
    case Kind::Map:
        out.push_back(kMap);
        AssetCodec::PutVarint(out, AsMap().size());
        for (const auto& entry : AsMap()) {
            AssetCodec::PutString(out, entry.key);
            entry.value.EncodeTo(out);
        }
        break;
    case Kind::Asset:
        out.push_back(kAsset);
        AssetCodec::PutString(out, AsAsset().bundle);
        AssetCodec::PutString(out, AsAsset().path);
        break;
    case Kind::Object:
        out.push_back(kObject);
        AssetCodec::PutString(out, AsObject().path);
        AssetCodec::PutString(out, AsObject().component);
        break;
    }
}

AssetValue AssetValue::Decode(std::span<const std::uint8_t> data) {
    Reader reader(data);
    AssetValue value = reader.Value(0);
    // One value must use up the whole input; trailing bytes mean the data and the reader disagree.
    if (!reader.AtEnd()) throw vx::FormatException("Asset data is corrupt: bytes after the value");
    return value;
}

std::string_view AssetValue::KindName(Kind kind) {
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Int: return "an integer";
    case Kind::Float: return "a number";
    case Kind::String: return "a text";
    case Kind::List: return "a list";
    case Kind::Map: return "a map";
    case Kind::Asset: return "an asset link";
    case Kind::Object: return "an object link";
    }
    // Reached just for a number outside the enumerators.
    return "?";
}

} // namespace Engine
