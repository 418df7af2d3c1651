#pragma once
// Background write of a text: UTF-16LE with the byte order mark FF FE, or, compressed, the raw
// DEFLATE of its UTF-16LE code units without a byte order mark.

#include "utils/io/FileWriter.h"

#include <string>

namespace Assets::Vexlings::Scripts::Utils {

class FileTextWriter final : public FileWriter<std::string> {
public:
    FileTextWriter(std::string path, std::string text, CompressionType compression = CompressionType::None,
                   std::optional<vx::DateTime> lastModifiedTime = std::nullopt, bool logExceptions = true)
        : FileWriter(std::move(path), std::move(text), compression, lastModifiedTime, logExceptions) {}

protected:
    std::vector<std::uint8_t> ConvertContentToByteArray() override;
    void WriteUncompressedDataToDisk(const std::string& path) override;
};

} // namespace Assets::Vexlings::Scripts::Utils
