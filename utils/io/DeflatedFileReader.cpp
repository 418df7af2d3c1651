/*
 * Inflates the bytes the base reader has loaded, up to the reader's size limit.
 */
#include "utils/io/DeflatedFileReader.h"

#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"

namespace Assets::Vexlings::Scripts::Utils {

std::vector<std::uint8_t> DeflatedFileReader::PerformAdditionalProcessingOnRawData(std::vector<std::uint8_t> rawData) {
    try {
        return vx::InflateRaw(rawData, _maxInflatedSize);
    } catch (const vx::IOException& e) {
        // Adds the path, which the inflater is not given, and keeps the original exception as the
        // inner error.
        throw vx::IOException("The compressed file '" + Input() + "' cannot be decompressed: " + e.Message(),
                              std::current_exception());
    }
}

} // namespace Assets::Vexlings::Scripts::Utils
