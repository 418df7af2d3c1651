/*
 * Describes the stored log of a match, with the two sides' compositions nested in it, for its JSON
 * form. The CPU hashes pass through private accessor pairs, while the other members are bound
 * directly as fields. In memory a hash stays a plain float, and the optional appears just where
 * the JSON form is written or read.
 */
#include "models/match/MatchLogs.h"

#include "models/json/TypeDescriptor.h"
#include "models/match/CpuHashJson.h"

namespace Vexlings::Models {

// An empty optional stands for a hash that is not a number, which JSON cannot express. The
// conversion is left to CpuHashJson, which MatchLogsUpdate uses too, so both classes treat a
// missing hash alike.
std::optional<float> MatchLogs::LeftCpuHashInJson() const { return CpuHashJson::Write(LeftCpuHash); }
// The reverse of the getter above: an empty optional means that the JSON form had no hash, and
// CpuHashJson::Read chooses the float that stands for it. The two directions must stay in step, or
// a missing hash would come back as a real one.
void MatchLogs::SetLeftCpuHashInJson(std::optional<float> hash) { LeftCpuHash = CpuHashJson::Read(hash); }
// The right side is converted apart from the left, so one device without a hash does not affect
// the other's value.
std::optional<float> MatchLogs::RightCpuHashInJson() const { return CpuHashJson::Write(RightCpuHash); }
void MatchLogs::SetRightCpuHashInJson(std::optional<float> hash) { RightCpuHash = CpuHashJson::Read(hash); }

// The nested class needs its own descriptor because LeftComposition and RightComposition below are
// members of this type.
const TypeDescriptor& MatchLogs::MatchCompositionSettings::Describe() {
    using C = MatchCompositionSettings;
    static const TypeDescriptor descriptor = TypeDescriptor::For<C>("MatchCompositionSettings")
                                                 .Field("Race", &C::Race)
                                                 .Field("Fortress", &C::Fortress)
                                                 .Field("FatWeapon", &C::FatWeapon)
                                                 .Field("TallWeapon", &C::TallWeapon)
                                                 .Field("SmallWeapon", &C::SmallWeapon)
                                                 .Build();
    return descriptor;
}

const TypeDescriptor& MatchLogs::Describe() {
    using L = MatchLogs;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The member names are plain strings: renaming a C++ member leaves the JSON name as it
    // was, and changing a string changes the format shared with the server.
    static const TypeDescriptor descriptor = TypeDescriptor::For<L>("MatchLogs")
                                                 .Field("Id", &L::Id)
                                                 .Field("LeftPlayerId", &L::LeftPlayerId)
                                                 .Field("RightPlayerId", &L::RightPlayerId)
                                                 .Field("LeftSideLogs", &L::LeftSideLogs)
                                                 .Field("RightSideLogs", &L::RightSideLogs)
                                                 .Field("LeftDeviceModel", &L::LeftDeviceModel)
                                                 .Field("LeftOperatingSystem", &L::LeftOperatingSystem)
                                                 .Field("LeftProcessorType", &L::LeftProcessorType)
                                                 .Field("LeftSystemMemorySize", &L::LeftSystemMemorySize)
                                                 .Field("LeftIsResumed", &L::LeftIsResumed)
                                                 .Field("LeftClientType", &L::LeftClientType)
                                                 .Property("LeftCpuHash", &L::LeftCpuHashInJson, &L::SetLeftCpuHashInJson)
                                                 .Field("LeftVersion", &L::LeftVersion)
                                                 .Field("RightDeviceModel", &L::RightDeviceModel)
                                                 .Field("RightOperatingSystem", &L::RightOperatingSystem)
                                                 .Field("RightProcessorType", &L::RightProcessorType)
                                                 .Field("RightSystemMemorySize", &L::RightSystemMemorySize)
                                                 .Field("RightIsResumed", &L::RightIsResumed)
                                                 .Field("RightClientType", &L::RightClientType)
                                                 .Property("RightCpuHash", &L::RightCpuHashInJson, &L::SetRightCpuHashInJson)
                                                 .Field("RightVersion", &L::RightVersion)
                                                 .Field("LeftComposition", &L::LeftComposition)
                                                 .Field("RightComposition", &L::RightComposition)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
