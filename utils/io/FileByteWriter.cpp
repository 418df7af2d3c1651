/*
 * Stores the bytes unchanged at the path it is given, the base writer's temporary file.
 */
#include "utils/io/FileByteWriter.h"

#include "base/io/TextFile.h"

namespace Assets::Vexlings::Scripts::Utils {

void FileByteWriter::WriteUncompressedDataToDisk(const std::string& path) { vx::TextFile::WriteAllBytes(path, _content); }

} // namespace Assets::Vexlings::Scripts::Utils
