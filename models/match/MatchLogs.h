#pragma once
// The stored log of a whole match as the server keeps it: both sides' lines, devices, builds and
// compositions, so that the two simulations of a diverged match can be compared. The client only
// defines it with the model.

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Models {
class TypeDescriptor;
}

namespace Vexlings::Models {

class MatchLogs {
public:
    // One side's composition in words.
    class MatchCompositionSettings {
    public:
        std::string Race;
        std::string Fortress;
        std::string FatWeapon;
        std::string TallWeapon;
        std::string SmallWeapon;

        static const TypeDescriptor& Describe();
    };

    // The match.
    std::int32_t Id = 0;
    std::optional<std::int32_t> LeftPlayerId;
    std::optional<std::int32_t> RightPlayerId;
    std::string LeftSideLogs;
    std::string RightSideLogs;
    std::string LeftDeviceModel;
    std::string LeftOperatingSystem;
    std::string LeftProcessorType;
    std::string LeftSystemMemorySize;
    bool LeftIsResumed = false;
    std::string LeftClientType;
    // Not a number when the device had no hash; then absent from the JSON form.
    float LeftCpuHash = 0.0f;
    std::int64_t LeftVersion = 0;
    std::string RightDeviceModel;
    std::string RightOperatingSystem;
    std::string RightProcessorType;
    std::string RightSystemMemorySize;
    bool RightIsResumed = false;
    std::string RightClientType;
    float RightCpuHash = 0.0f;
    std::int64_t RightVersion = 0;
    std::optional<MatchCompositionSettings> LeftComposition;
    std::optional<MatchCompositionSettings> RightComposition;

    static const TypeDescriptor& Describe();

private:
    std::optional<float> LeftCpuHashInJson() const;
    void SetLeftCpuHashInJson(std::optional<float> hash);
    std::optional<float> RightCpuHashInJson() const;
    void SetRightCpuHashInJson(std::optional<float> hash);
};

} // namespace Vexlings::Models
