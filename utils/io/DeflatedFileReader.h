#pragma once
// Background read of a raw DEFLATE file, decompressed whole; corrupt data fails the operation and
// leaves the file as it is.

#include "utils/io/BinaryFileReader.h"

namespace Assets::Vexlings::Scripts::Utils {

class DeflatedFileReader final : public BinaryFileReader {
public:
    using BinaryFileReader::BinaryFileReader;

protected:
    // IOException naming the file when the data is not a valid raw DEFLATE stream.
    std::vector<std::uint8_t> PerformAdditionalProcessingOnRawData(std::vector<std::uint8_t> rawData) override;
};

} // namespace Assets::Vexlings::Scripts::Utils
