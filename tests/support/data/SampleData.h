#pragma once
// The sample data of data/sample/: one JSON array per record family, in the server's form.

#include <filesystem>
#include <string>

namespace Vexlings::Testing {

// VEXLINGS_SAMPLE_DATA when set, else data/sample under the working directory (the repository root
// when the tests run through CTest), else the repository's own folder.
std::filesystem::path SampleDataDirectory();
// The text of "<type>.json" there (plain UTF-8, as the server sends it).
std::string ReadSampleFile(const std::string& type);

} // namespace Vexlings::Testing
