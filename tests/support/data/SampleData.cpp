/*
 * Locates the sample folder and hands out its JSON files as text.
 */
#include "tests/support/data/SampleData.h"

#include <cstdlib>
#include <cstdint>
#include <vector>

#include "base/io/TextFile.h"

namespace Vexlings::Testing {

std::filesystem::path SampleDataDirectory() {
    // A variable that is set but empty counts as unset, so the build's folder is used.
    if (const char* fromEnvironment = std::getenv("VEXLINGS_SAMPLE_DATA"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return VX_SAMPLE_DATA_DIR;
}

std::string ReadSampleFile(const std::string& type) {
    const std::vector<std::uint8_t> bytes = vx::TextFile::ReadAllBytes(SampleDataDirectory() / (type + ".json"));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace Vexlings::Testing
