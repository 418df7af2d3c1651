/*
 * Describes one batch of log lines for its JSON form. The members are bound directly except
 * CpuHash, which goes through a pair of private accessors because it may be not a number.
 */
#include "models/match/MatchLogsUpdate.h"

#include "models/json/TypeDescriptor.h"
#include "models/match/CpuHashJson.h"

namespace Vexlings::Models {

// Gives an empty optional for a hash that is not a number, so that the member can be left out.
std::optional<float> MatchLogsUpdate::CpuHashInJson() const {
    return CpuHashJson::Write(CpuHash);
}

// Takes an empty optional when the JSON form has no hash, and stores whatever float CpuHashJson
// uses for that case.
void MatchLogsUpdate::SetCpuHashInJson(std::optional<float> hash) {
    CpuHash = CpuHashJson::Read(hash);
}

const TypeDescriptor& MatchLogsUpdate::Describe() {
    using R = MatchLogsUpdate;
    // Being a static member, Describe can name the private accessors. The descriptor is built
    // once, on the first call.
    static const TypeDescriptor descriptor = TypeDescriptor::For<R>("MatchLogsUpdate")
                                                 .Field("MatchId", &R::MatchId)
                                                 .Field("Side", &R::Side)
                                                 .Field("PlayerId", &R::PlayerId)
                                                 .Field("Logs", &R::Logs)
                                                 .Field("DeviceModel", &R::DeviceModel)
                                                 .Field("OperatingSystem", &R::OperatingSystem)
                                                 .Field("ProcessorType", &R::ProcessorType)
                                                 .Field("SystemMemorySize", &R::SystemMemorySize)
                                                 .Field("IsResumed", &R::IsResumed)
                                                 .Field("ClientType", &R::ClientType)
                                                 .Property("CpuHash", &R::CpuHashInJson, &R::SetCpuHashInJson)
                                                 .Field("Version", &R::Version)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
