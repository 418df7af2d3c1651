/*
 * Reads a file whole under its named lock, then passes the bytes to the processing step unless the
 * file was missing.
 */
#include "utils/io/BinaryFileReader.h"

#include "utils/io/FileReader.h"
#include "utils/io/LockProvider.h"

#include <mutex>

namespace Assets::Vexlings::Scripts::Utils {

std::optional<std::vector<std::uint8_t>> BinaryFileReader::LongRunningSyncProcessing(const std::string& path) {
    auto key = ::Vexlings::Models::LockProvider::GetFileLock(path);
    // Declared after the key, so unlocking precedes the key's disposal.
    std::lock_guard guard(key);
    auto bytes = file_reader_detail::ReadAllBytesIfPresent(path, _throwIfNotFound);
    if (!bytes) return std::nullopt;
    return PerformAdditionalProcessingOnRawData(std::move(*bytes));
}

} // namespace Assets::Vexlings::Scripts::Utils
