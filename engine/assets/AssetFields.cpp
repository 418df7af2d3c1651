/*
 * Turns stored values into engine types and ties each failure to the name of the field it came
 * from. A record (AssetFields) hands out its fields by key and marks them as read; a field
 * converts its value, or opens it as items, entries or a nested record that carry the same context
 * on. Fields point into the stored values and, until their name is made, at the record's owner
 * text, so both must outlive them. When a record ends normally, its destructor reports the keys
 * left unmarked.
 */
#include "engine/assets/AssetFields.h"

#include "base/text/Concat.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace Engine {

namespace {

float Component(const AssetValue::List& list, std::size_t index) { return static_cast<float>(list[index].AsNumber()); }

// The name of a part of `owner` for messages ("owner.key", "owner[3]").
std::string PartName(const std::string& owner, char opening, std::string_view part, std::string_view closing = {}) {
    return vx::Concat({owner, std::string_view(&opening, 1), part, closing});
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The digits are written to the caller's buffer and the result is a view of it, without a
// terminating zero; 24 characters hold the 20 digits of the largest 64-bit index.
std::string_view IndexText(std::size_t index, char (&digits)[24]) {
    const auto end = std::to_chars(std::begin(digits), std::end(digits), index).ptr;
    return std::string_view(digits, static_cast<std::size_t>(end - digits));
}

} // namespace

// Made on the first call and kept. With owner "Door", key "points" and item 3 it gives
// "Door.points[3]"; an empty owner leaves out the dot. Clearing _owner marks the name as made,
// after which the field no longer depends on the record's text.
const std::string& AssetField::name() const {
    if (_owner) {
        std::string made = _owner->empty() ? std::string(_key) : PartName(*_owner, '.', _key);
        if (_item != kNotAnItem) {
            char digits[24];
            made = PartName(made, '[', IndexText(_item, digits), "]");
        }
        _name = std::move(made);
        _owner = nullptr;
    }
    return _name;
}

void AssetField::Fail(const std::string& problem) const {
    throw vx::FormatException("Field '" + name() + "': " + problem);
}

bool AssetField::AsBool() const { return Checked([&] { return _value->AsBool(); }); }

float AssetField::AsFloat() const { return Checked([&] { return static_cast<float>(_value->AsNumber()); }); }

const std::string& AssetField::AsString() const {
    return Checked([&]() -> const std::string& { return _value->AsString(); });
}

int AssetField::AsInt() const {
    const std::int64_t value = Checked([&] { return _value->AsInt(); });
    // Tested while still 64 bits wide, because the cast below would silently change a larger
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) Fail("integer out of range");
    return static_cast<int>(value);
}

Vector2 AssetField::AsVector2() const {
    return Checked([&] {
        const auto& list = _value->AsList();
        if (list.size() != 2) Fail("expected [x, y]");
        return Vector2(Component(list, 0), Component(list, 1));
    });
}

Vector3 AssetField::AsVector3() const {
    return Checked([&] {
        const auto& list = _value->AsList();
        if (list.size() != 2 && list.size() != 3) Fail("expected [x, y] or [x, y, z]");
        // A list of two numbers lies at z = 0.
        return Vector3(Component(list, 0), Component(list, 1), list.size() == 3 ? Component(list, 2) : 0.0f);
    });
}

Color AssetField::AsColor() const {
    return Checked([&] {
        if (_value->kind() == AssetValue::Kind::String) {
            const std::string& text = _value->AsString();
            if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail("expected #RRGGBB or #RRGGBBAA");
            float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            // Each pair of digits fills one channel: "#FF8000" gives 1.0, 128 / 255 (about 0.5)
            // and 0.0, and alpha keeps its initial 1.0. The length check above guarantees that
            // text[i + 1] exists and that c stays below 4.
            for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
                const int high = HexDigit(text[i]);
                const int low = HexDigit(text[i + 1]);
                if (high < 0 || low < 0) Fail("'" + text + "' is not a colour");
                channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
            }
            return Color(channels[0], channels[1], channels[2], channels[3]);
        }
        const auto& list = _value->AsList();
        if (list.size() != 3 && list.size() != 4) Fail("expected [r, g, b] or [r, g, b, a]");
        return Color(Component(list, 0), Component(list, 1), Component(list, 2), list.size() == 4 ? Component(list, 3) : 1.0f);
    });
}

Rect AssetField::AsRect() const {
    return Checked([&] {
        const auto& list = _value->AsList();
        if (list.size() != 4) Fail("expected [x, y, width, height]");
        return Rect(Component(list, 0), Component(list, 1), Component(list, 2), Component(list, 3));
    });
}

std::vector<AssetField> AssetField::Items() const {
    const auto& list = Checked([&]() -> const AssetValue::List& { return _value->AsList(); });
    std::vector<AssetField> items;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The items of a record's field are named, when asked, from the same record owner and key.
        if (_owner && _item == kNotAnItem) {
            items.push_back(AssetField(list[i], *_context, *_owner, _key, i));
            continue;
        }
        char digits[24];
        // Reached for nested lists and for fields whose name is already made: the full name is
        // built now, so the item needs no owner text.
        items.emplace_back(list[i], *_context, PartName(name(), '[', IndexText(i, digits), "]"));
    }
    return items;
}

// Entry names are built at once from this field's own, so the results stay usable after this field
// is gone; the values they point to must remain.
std::vector<std::pair<std::string, AssetField>> AssetField::Entries() const {
    const auto& map = Checked([&]() -> const AssetValue::Map& { return _value->AsMap(); });
    std::vector<std::pair<std::string, AssetField>> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) entries.emplace_back(entry.key, AssetField(entry.value, *_context, PartName(name(), '.', entry.key)));
    return entries;
}

AssetFields AssetField::AsFields() const {
    // Only the kind of value matters here, not the size: a value that is not a map fails under
    // this field's name before the record is constructed.
    Checked([&] { return _value->AsMap().size(); });
    return AssetFields(*_value, *_context, name());
}

// Keeps a pointer to the map, not a copy. _read has one flag for each entry, at the same index as
// in the map.
AssetFields::AssetFields(const AssetValue& map, IAssetReadContext& context, std::string owner)
    : _map(&map), _context(&context), _owner(std::move(owner)), _read(map.AsMap().size(), false) {}

AssetFields::~AssetFields() {
    // A moved-from record has no map and reports nothing; its flags went to the new one. While an
    // exception is unwinding the reading was cut short, so unread fields would say nothing about
    // the content.
    if (!_map || std::uncaught_exceptions() > 0) return;
    try {
        const auto& map = _map->AsMap();
        for (std::size_t i = 0; i < map.size(); ++i)
            if (!_read[i]) _context->Report("'" + _owner + "' has a field '" + map[i].key + "' that nothing reads");
    } catch (...) {
        // A report that cannot be stored is lost; the asset itself is sound.
    }
}

// Searches in stored order and returns the first match. Asking for a field is what counts as
// reading it, even if the caller then ignores the result.
std::optional<AssetField> AssetFields::Get(std::string_view key) {
    const auto& map = _map->AsMap();
    for (std::size_t i = 0; i < map.size(); ++i)
        if (map[i].key == key) {
            _read[i] = true;
            // The field keeps a view of its key, so it gets the map's own text; the caller's
            // argument may be gone by the time the name is made.
            return AssetField(map[i].value, *_context, _owner, map[i].key);
        }
    return std::nullopt;
}

AssetField AssetFields::Require(std::string_view key) {
    if (auto field = Get(key)) return *field;
    throw vx::FormatException("'" + _owner + "' lacks the field '" + std::string(key) + "'");
}

} // namespace Engine
