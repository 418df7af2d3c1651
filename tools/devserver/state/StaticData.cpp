/*
 * Loads the static game data from JSON files into one array per type, keyed by the lower-case type
 * name, and answers queries on it by id or by row version. The read methods return copies, so a
 * caller can change a reply without touching the stored records. Row versions form one sequence
 * across all types: a save takes the newest version plus one, and a caller that sends back the
 * version of its last reply gets what was saved since. Type names are looked up exactly as given,
 * so callers pass them in lower case.
 */
#include "tools/devserver/state/StaticData.h"

#include "tools/devserver/security/Secrets.h"

#include <fstream>
#include <stdexcept>

namespace Vexlings::DevServer {

namespace {

// The static-data types with the member of the static-data reply that carries each.
struct StaticType {
    const char* FileName;
    const char* Collection;
};
// Both Load and Collections walk this table, so a type missing here is neither read nor sent. The
// collection name is written out because it does not always follow from the file name, as with
// "News" and "BlockCategories".
constexpr StaticType kTypes[] = {
    {"Banner", "Banners"},     {"Block", "Blocks"},         {"BlockCategory", "BlockCategories"},
    {"ColorSet", "ColorSets"}, {"Joint", "Joints"},         {"Material", "Materials"},
    {"News", "News"},          {"Projectile", "Projectiles"}, {"Race", "Races"},
    {"RuleModifier", "RuleModifiers"}, {"Shot", "Shots"},   {"Skin", "Skins"},
    {"Weapon", "Weapons"},
};

} // namespace

void StaticData::Load(const std::filesystem::path& folder) {
    _records.clear();
    for (const StaticType& type : kTypes) {
        const std::filesystem::path file = folder / (std::string(type.FileName) + ".json");
        std::ifstream in(file, std::ios::binary);
        // A missing file is no error: the type stays unknown to Has, and Save refuses it.
        if (!in) continue;
        nlohmann::json records;
        try {
            records = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            throw std::runtime_error("The sample file " + file.string() + " is not JSON: " + e.what());
        }
        if (!records.is_array()) throw std::runtime_error("The sample file " + file.string() + " is not an array");
        for (const auto& record : records)
            if (!record.is_object()) throw std::runtime_error("The sample file " + file.string() + " holds a non-record");
        // Stored only once the whole array has passed the checks, so a file that throws leaves no
        // entry for its type, while the types read before it stay loaded.
        _records[ToLower(type.FileName)] = std::move(records);
    }
}

bool StaticData::Has(std::string_view typeName) const { return _records.find(typeName) != _records.end(); }

nlohmann::json StaticData::All(std::string_view typeName) const {
    const auto found = _records.find(typeName);
    return found == _records.end() ? nlohmann::json::array() : found->second;
}

nlohmann::json StaticData::ChangedSince(std::string_view typeName, std::int64_t version) const {
    nlohmann::json changed = nlohmann::json::array();
    const auto found = _records.find(typeName);
    if (found == _records.end()) return changed;
    // The comparison is strict. A record without a row version counts as 0, so asking since 0
    // leaves it out and asking since -1 includes it.
    for (const auto& record : found->second)
        if (RowVersionOf(record) > version) changed.push_back(record);
    return changed;
}

nlohmann::json StaticData::Some(std::string_view typeName, const std::vector<std::int64_t>& ids) const {
    nlohmann::json some = nlohmann::json::array();
    // An id asked for twice yields its record twice.
    for (std::int64_t id : ids)
        if (auto record = Find(typeName, id)) some.push_back(std::move(*record));
    return some;
}

std::optional<nlohmann::json> StaticData::Find(std::string_view typeName, std::int64_t id) const {
    const auto found = _records.find(typeName);
    if (found == _records.end()) return std::nullopt;
    for (const auto& record : found->second)
        if (IdOf(record) == id) return record;
    return std::nullopt;
}

nlohmann::json StaticData::Collections(std::int64_t version) const {
    nlohmann::json reply = nlohmann::json::object();
    // A type that was not loaded still gets its member, as an empty array.
    for (const StaticType& type : kTypes) reply[type.Collection] = ChangedSince(ToLower(type.FileName), version);
    reply["version"] = Version();
    return reply;
}

std::int64_t StaticData::Version() const {
    std::int64_t newest = 0;
    for (const auto& [name, records] : _records)
        for (const auto& record : records) newest = std::max(newest, RowVersionOf(record));
    return newest;
}

nlohmann::json StaticData::Save(std::string_view typeName, nlohmann::json record) {
    auto found = _records.find(typeName);
    if (found == _records.end()) throw std::invalid_argument("Unknown static-data type");
    // The stored record keeps the files' member names whatever letter case the writer used.
    nlohmann::json normalised = nlohmann::json::object();
    for (auto& [key, value] : record.items()) {
        std::string name = key;
        if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        normalised[name] = std::move(value);
    }
    // Set after the copy, so a "RowVersion" sent by the writer is overwritten. With 41 as the
    // newest version of any type, this record gets 42, and a caller that holds 41 receives it from
    // ChangedSince.
    normalised["rowVersion"] = Version() + 1;
    const std::int64_t id = IdOf(normalised);
    for (auto& existing : found->second) {
        if (IdOf(existing) == id) {
            existing = normalised;
            return normalised;
        }
    }
    found->second.push_back(normalised);
    return normalised;
}

// The pointer leads into the record passed in, so it is good only while that record lives
// unchanged. Null means no such member, or a record that is not an object.
const nlohmann::json* StaticData::Member(const nlohmann::json& record, std::string_view name) {
    if (!record.is_object()) return nullptr;
    const std::string wanted = ToLower(name);
    for (auto it = record.begin(); it != record.end(); ++it)
        if (ToLower(it.key()) == wanted) return &it.value();
    return nullptr;
}

std::int64_t StaticData::IdOf(const nlohmann::json& record) {
    const nlohmann::json* id = Member(record, "id");
    // -1 stands for an id that is missing or not an integer; an id sent as a string counts as
    // missing.
    return id != nullptr && id->is_number_integer() ? id->get<std::int64_t>() : -1;
}

std::int64_t StaticData::RowVersionOf(const nlohmann::json& record) {
    const nlohmann::json* version = Member(record, "rowVersion");
    return version != nullptr && version->is_number_integer() ? version->get<std::int64_t>() : 0;
}

} // namespace Vexlings::DevServer
