#pragma once
// Background read of a raw DEFLATE file, decompressed whole; corrupt data fails the operation and
// leaves the file as it is.

#include "utils/io/BinaryFileReader.h"
#include "runtime/InflateLimits.h"

#include <cstddef>

namespace Assets::Vexlings::Scripts::Utils {

class DeflatedFileReader final : public BinaryFileReader {
public:
    DeflatedFileReader(std::string path, bool throwIfNotFound, bool logExceptions = true,
                       std::size_t maxInflatedSize = InflateLimits::CacheFile)
        : BinaryFileReader(std::move(path), throwIfNotFound, logExceptions), _maxInflatedSize(maxInflatedSize) {}

protected:
    // IOException naming the file when the data is not a valid raw DEFLATE stream or inflates
    // beyond the reader's limit.
    std::vector<std::uint8_t> PerformAdditionalProcessingOnRawData(std::vector<std::uint8_t> rawData) override;

private:
    std::size_t _maxInflatedSize;
};

} // namespace Assets::Vexlings::Scripts::Utils
