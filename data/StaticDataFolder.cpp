/*
 * Fills the static-data cache from thirteen JSON files on disk. Load has RecordSet parse each file
 * into an in-memory connection, then replaces the whole Cache registry with one built on those
 * connections, and last sets the GameData status that waiting code looks at. The registry is
 * reached through static calls, so a load changes the data for the whole program.
 */
#include "data/StaticDataFolder.h"

#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "data/GameData.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/BlockCategory.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifier.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "base/text/Format.h"
#include "base/time/TimeSpan.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Game::Data {

namespace {

// The type string only picks the file, so "Block" reads Block.json in the folder. Nothing ties it
// to T: the two must be changed together, or the records of one family are parsed as another.
template <class T>
std::shared_ptr<Models::Caching::ICachedEntityConnection> RecordSet(const std::filesystem::path& folder, const char* type) {
    const std::filesystem::path file = folder / (std::string(type) + ".json");
    std::vector<std::shared_ptr<T>> records;
    // A missing file and malformed JSON surface as the same exception type, which names the path
    // and carries the original error along.
    try {
        const std::vector<std::uint8_t> bytes = vx::TextFile::ReadAllBytes(file);
        records = Models::Extensions::ParseJson<std::vector<std::shared_ptr<T>>>(std::string(bytes.begin(), bytes.end()));
    } catch (...) {
        throw vx::InvalidOperationException(vx::Format("The static records of {0} could not be read", file.string()),
                                            std::current_exception());
    }
    auto connection = std::make_shared<Models::Caching::FakeCachedEntityConnection<T>>(std::move(records));
    // The set takes all its records at the first request, and they stay valid for one hour.
    connection->SetRetrievalPolicy(Models::Caching::CacheRetrieval::AllWhenRequested);
    connection->SetExpiresIn(vx::TimeSpan::FromHours(1));
    return connection;
}

} // namespace

void StaticDataFolder::Load(const std::filesystem::path& folder) {
    using namespace Models;
    // Every file is read before the cache changes, so a bad one leaves it as it was.
    std::vector<std::shared_ptr<Caching::ICachedEntityConnection>> sets{
        RecordSet<Material>(folder, "Material"),       RecordSet<Block>(folder, "Block"),
        RecordSet<BlockCategory>(folder, "BlockCategory"), RecordSet<Joint>(folder, "Joint"),
        RecordSet<Race>(folder, "Race"),               RecordSet<Skin>(folder, "Skin"),
        RecordSet<Weapon>(folder, "Weapon"),           RecordSet<Shot>(folder, "Shot"),
        RecordSet<Projectile>(folder, "Projectile"),   RecordSet<Banner>(folder, "Banner"),
        RecordSet<ColorSet>(folder, "ColorSet"),       RecordSet<RuleModifier>(folder, "RuleModifier"),
        RecordSet<FortressFull>(folder, "FortressFull")};
    Caching::Cache::Clear();
    // Gives the parsed sets away, so the vector must not be read after this call.
    Caching::Cache::Initialize(std::move(sets), {}, true);
    // As after a finished load, so whatever waits for fully loaded static data reads these.
    if (GameData::CanBeInstancedNow()) GameData::Singleton()->SetStaticDataStatus(LoadingStatus::FullyLoaded);
}

} // namespace Vexlings::Game::Data
