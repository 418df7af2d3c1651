/*
 * Encodes the held text for the base writer, either as bytes to compress or straight into a file.
 */
#include "utils/io/FileTextWriter.h"

#include "base/io/TextFile.h"

namespace Assets::Vexlings::Scripts::Utils {

std::vector<std::uint8_t> FileTextWriter::ConvertContentToByteArray() {
    // False leaves out the byte order mark.
    return vx::TextFile::EncodeUtf16Le(_content, false);
}

void FileTextWriter::WriteUncompressedDataToDisk(const std::string& path) { vx::TextFile::WriteAllText(path, _content); }

} // namespace Assets::Vexlings::Scripts::Utils
