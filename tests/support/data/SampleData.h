#pragma once
// The sample data of data/sample/: one JSON array per record family, in the server's form.

#include <filesystem>
#include <string>

namespace Vexlings::Testing {

// VEXLINGS_SAMPLE_DATA when set, else the repository's data/sample (fixed at build time, so the
// tests read the same files from any working folder).
std::filesystem::path SampleDataDirectory();
// The text of "<type>.json" there (plain UTF-8, as the server sends it).
std::string ReadSampleFile(const std::string& type);

} // namespace Vexlings::Testing
