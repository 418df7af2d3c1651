#pragma once
// The one JSON configuration of the program: the two omission rules (null members and members equal
// to their default are left out, and such JSON values are skipped on reading) and the converters,
// of which the shared configuration has exactly one, the player converter.

#include <memory>
#include <vector>

namespace Vexlings::Models {
struct ValueType;
}
namespace Vexlings::Game::Data {
class PlayerDeserializer;
}

namespace Vexlings::Models::Extensions {

class JsonReader;

// Reads values of the types it accepts in place of the plain rules. Writing always uses the plain rules.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual bool CanConvert(const ValueType& type) const = 0;
    // Reads the reader's current JSON value into `value`, an object of `type`.
    virtual void ReadJson(JsonReader& reader, const ValueType& type, void* value) const = 0;
};

class JsonSettings {
public:
    bool OmitNullValues = true;
    bool OmitDefaultValues = true;
    std::vector<std::shared_ptr<const JsonConverter>> Converters;

    // The first converter that accepts the type, or null.
    const JsonConverter* FindConverter(const ValueType& type) const noexcept;

    // The shared configuration, built once on first use and only read afterwards, so worker
    // threads use it without a lock.
    static const JsonSettings& Shared();
    // The player converter of the shared configuration, where the data loader plugs in its
    // opponents set and the lobby client its bot profile.
    static Game::Data::PlayerDeserializer& SharedPlayerDeserializer();
};

} // namespace Vexlings::Models::Extensions
