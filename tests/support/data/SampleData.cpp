#include "tests/support/data/SampleData.h"

#include <cstdlib>
#include <cstdint>
#include <vector>

#include "base/io/TextFile.h"

namespace Vexlings::Testing {

std::filesystem::path SampleDataDirectory() {
    if (const char* fromEnvironment = std::getenv("VEXLINGS_SAMPLE_DATA"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (std::filesystem::is_directory("data/sample")) return "data/sample";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "sample";
}

std::string ReadSampleFile(const std::string& type) {
    const std::vector<std::uint8_t> bytes = vx::TextFile::ReadAllBytes(SampleDataDirectory() / (type + ".json"));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace Vexlings::Testing
