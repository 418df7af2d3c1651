/*
 * Turns lists of favourite ids, grouped by kind, into one compressed byte block and back. Compress
 * lays the ids out with WriteBody and deflates the result; Decompress inflates under a size limit
 * and hands the body to ReadBody. Both directions walk the enum's values in the same order, and
 * position alone tells which kind a list belongs to, so reordering the kinds would misread stored
 * data.
 */
#include "models/player/FavoritesBlob.h"

#include <exception>

#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"
#include "models/extensions/BitHelpers.h"

namespace Vexlings::Models::FavoritesBlob {

namespace {

constexpr std::size_t kIntSize = 4;

} // namespace

std::optional<FavoritableType> TypeOf(const std::type_info& type, bool countFullAsFortress) {
    const std::string name = vx::ShortTypeName(type);
    if (countFullAsFortress && name == "FortressFull") return FavoritableType::Fortress;
    FavoritableType kind{};
    // Only the exact name of a declared kind passes: the parsed value must be defined and print
    // back as the same text.
    if (!vx::TryParseEnum(name, kind, false) || !vx::IsDefined(kind) || name != ToString(kind)) return std::nullopt;
    return kind;
}

std::vector<std::uint8_t> WriteBody(const FavoritesMap& favorites) {
    const auto kinds = vx::GetValues<FavoritableType>();
    std::size_t ids = 0;
    for (const auto& [kind, list] : favorites) ids += list.size();
    // One separator stands between neighbouring kinds, so four kinds with three ids in all take 4
    // x 3 + 4 x 3 = 24 bytes. An id of 0 is counted here but skipped below, which leaves four zero
    // bytes at the end; ReadBody takes them as the end of the last kind.
    std::vector<std::uint8_t> body(kIntSize * (kinds.size() - 1) + kIntSize * ids, 0);
    int position = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (const auto found = favorites.find(kinds[k]); found != favorites.end()) {
            for (const std::int32_t id : found->second) {
                if (id == FAVORITABLE_SEPARATOR) {
                    Engine::Debug::LogError(vx::Format("Error: trying to serialize a favorite {0} with ID {1}", kinds[k], id));
                    continue;
                }
                Extensions::ExtensionMethods::WriteInt(body, id, position);
                position += static_cast<int>(kIntSize);
            }
        }
        if (k + 1 < kinds.size()) {
            Extensions::ExtensionMethods::WriteInt(body, FAVORITABLE_SEPARATOR, position);
            position += static_cast<int>(kIntSize);
        }
    }
    return body;
}

FavoritesMap ReadBody(std::span<const std::uint8_t> body) {
    FavoritesMap favorites;
    const std::size_t whole = body.size() / kIntSize * kIntSize;
    if (whole != body.size())
        Engine::Debug::LogError(vx::Format("Favorites data of {0} bytes ends with {1} stray bytes, which are ignored",
                                           body.size(), body.size() - whole));
    std::size_t position = 0;
    for (const FavoritableType kind : vx::GetValues<FavoritableType>()) {
        if (position >= whole) break;
        // Indexing creates the list, so a kind that is reached but holds no ids gets an empty one.
        // The integers 7, 0, 0, 0 give Block one id, Joint and Fortress empty lists, and News
        // none, because the data has ended by then.
        std::vector<std::int32_t>& list = favorites[kind];
        while (position < whole) {
            const std::int32_t id = Extensions::ExtensionMethods::ReadInt(body, static_cast<int>(position));
            position += kIntSize;
            if (id == FAVORITABLE_SEPARATOR) break;
            list.push_back(id);
        }
    }
    return favorites;
}

std::vector<std::uint8_t> Compress(const FavoritesMap& favorites) {
    return vx::DeflateRaw(WriteBody(favorites));
}

FavoritesMap Decompress(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    std::vector<std::uint8_t> body;
    try {
        body = vx::InflateRaw(data, MaxInflatedSize);
    } catch (const vx::Exception& e) {
        Engine::Debug::LogError(vx::Format("Unable to read the favorites data of {0} bytes: {1}", data.size(), e.what()));
        return {};
    }
    return ReadBody(body);
}

} // namespace Vexlings::Models::FavoritesBlob
