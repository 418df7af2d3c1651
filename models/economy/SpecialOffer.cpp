/*
 * Decides whether an offer is open and fixes the moment it started for this player. The start
 * times of all offers seen share one text preference, a serialised map from offer id to UTC ticks.
 * GetStartTime reads that map, and on the first sight of an offer adds an entry and writes the
 * whole map back.
 */
#include "models/economy/SpecialOffer.h"

#include "base/text/Parse.h"
#include "utils/prefs/Prefs.h"
#include "models/json/BinarySerializedDictionaryExtensions.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

bool SpecialOffer::IsAvailable() const {
    // The clock is read once, so both limits are tested against the same moment; a time equal to
    // either limit still counts as available.
    const vx::DateTime now = vx::DateTime::UtcNow();
    if (StartDateUtc && *StartDateUtc > now) return false;
    if (EndDateUtc) return !(*EndDateUtc < now);
    return true;
}

vx::DateTime SpecialOffer::GetStartTime(bool& newlyAssignedNow) const {
    const std::string stored = Game::Utils::Prefs::Get(Game::Utils::PrefString::SpecialOfferStartTime, {});
    std::map<std::int32_t, std::int64_t> starts;
    // With nothing stored yet there is no text to decode, and the map starts empty.
    if (!stored.empty()) {
        starts = BinarySerializedDictionaryExtensions::BinaryDeserialize<std::int32_t, std::int64_t>(
            stored, &vx::Parse<std::int32_t>, &vx::Parse<std::int64_t>);
    }
    // A stored start wins over StartDateUtc, so a later change of that date does not move a start
    // already fixed.
    if (auto found = starts.find(Id()); found != starts.end()) {
        newlyAssignedNow = false;
        return vx::DateTime(found->second, vx::DateTimeKind::Utc);
    }
    vx::DateTime start = vx::DateTime::UtcNow();
    // An offer first seen on 3 May with StartDateUtc 5 May starts on 5 May; seen on 7 May, it
    // starts on 7 May.
    if (StartDateUtc && *StartDateUtc > start) start = *StartDateUtc;
    starts[Id()] = start.Ticks();
    // The map still holds the other offers' entries, so saving it whole keeps their starts.
    Game::Utils::Prefs::Set(Game::Utils::PrefString::SpecialOfferStartTime, BinarySerializedDictionaryExtensions::BinarySerialize(starts));
    newlyAssignedNow = true;
    return start;
}

const TypeDescriptor& SpecialOffer::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<SpecialOffer>("SpecialOffer")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Description", &SpecialOffer::Description)
                                                 .Field("StartDateUtc", &SpecialOffer::StartDateUtc)
                                                 .Field("EndDateUtc", &SpecialOffer::EndDateUtc)
                                                 .Field("IapItem", &SpecialOffer::IapItem)
                                                 .Field("BonusItems", &SpecialOffer::BonusItems)
                                                 .Field("DurationInDays", &SpecialOffer::DurationInDays)
                                                 .Field("ValueRatio", &SpecialOffer::ValueRatio)
                                                 .Property("IsAvailable", &SpecialOffer::IsAvailable)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
