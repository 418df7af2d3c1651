#pragma once
// Background write of bytes as they are, or as their raw DEFLATE stream.

#include "utils/io/FileWriter.h"

#include <cstdint>
#include <vector>

namespace Assets::Vexlings::Scripts::Utils {

class FileByteWriter final : public FileWriter<std::vector<std::uint8_t>> {
public:
    FileByteWriter(std::string path, std::vector<std::uint8_t> data, CompressionType compression = CompressionType::None,
                   std::optional<vx::DateTime> lastModifiedTime = std::nullopt, bool logExceptions = true)
        : FileWriter(std::move(path), std::move(data), compression, lastModifiedTime, logExceptions) {}

protected:
    std::vector<std::uint8_t> ConvertContentToByteArray() override { return _content; }
    void WriteUncompressedDataToDisk(const std::string& path) override;
};

} // namespace Assets::Vexlings::Scripts::Utils
