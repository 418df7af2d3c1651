#pragma once
// The progress one active mission gained in a match, reported with the end of the match.

#include <cstdint>

namespace Vexlings::Models {

class TypeDescriptor;

struct MissionProgress {
    std::int32_t MissionId = 0;
    // The amount gained.
    float Progress = 0.0f;

    MissionProgress() = default;
    MissionProgress(std::int32_t missionId, float progress) : MissionId(missionId), Progress(progress) {}

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
