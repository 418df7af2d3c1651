#pragma once
// The static game data the server hands out: one array of records per type, read from the sample
// files, each record with its row version. Records are kept in the form the files hold them.
// Not locked: the server state's lock covers it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::DevServer {

class StaticData {
public:
    // Reads "<Type>.json" of every static-data type present in the folder; a file that is not a JSON
    // array of objects is an error naming it.
    void Load(const std::filesystem::path& folder);

    // Whether the lower-case type name ("block") is a static-data type the server holds.
    bool Has(std::string_view typeName) const;
    // Every record of the type; empty for an unknown type.
    nlohmann::json All(std::string_view typeName) const;
    // The records of the type whose row version is above `version`.
    nlohmann::json ChangedSince(std::string_view typeName, std::int64_t version) const;
    // The records of the type with these ids, in the order asked (unknown ids left out).
    nlohmann::json Some(std::string_view typeName, const std::vector<std::int64_t>& ids) const;
    std::optional<nlohmann::json> Find(std::string_view typeName, std::int64_t id) const;
    // The reply of a static-data request: one member per type's collection, with the records changed
    // since `version`, and "version", the newest row version.
    nlohmann::json Collections(std::int64_t version) const;
    // The newest row version of any record.
    std::int64_t Version() const;

    // Adds the record, or replaces the one with its id, under the next row version; returns it.
    nlohmann::json Save(std::string_view typeName, nlohmann::json record);

    // A member of a record by name in any letter case (the files write camel case, clients Pascal case).
    static const nlohmann::json* Member(const nlohmann::json& record, std::string_view name);
    static std::int64_t IdOf(const nlohmann::json& record);

private:
    static std::int64_t RowVersionOf(const nlohmann::json& record);

    std::map<std::string, nlohmann::json, std::less<>> _records; // lower-case type name -> array
};

} // namespace Vexlings::DevServer
