#pragma once
// Background read of a whole file as bytes, passed through a processing step that derived readers
// replace (decompression). A missing file gives no bytes, or a file-not-found failure on request.

#include "utils/io/AsyncOperationWrapper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Assets::Vexlings::Scripts::Utils {

class BinaryFileReader : public AsyncOperationWrapper<std::string, std::optional<std::vector<std::uint8_t>>> {
public:
    BinaryFileReader(std::string path, bool throwIfNotFound, bool logExceptions = true)
        : AsyncOperationWrapper(std::move(path), logExceptions), _throwIfNotFound(throwIfNotFound) {}

protected:
    std::optional<std::vector<std::uint8_t>> LongRunningSyncProcessing(const std::string& path) override;
    // Runs on the worker, under the file's lock; the bytes as they are here.
    virtual std::vector<std::uint8_t> PerformAdditionalProcessingOnRawData(std::vector<std::uint8_t> rawData) {
        return rawData;
    }

private:
    bool _throwIfNotFound;
};

} // namespace Assets::Vexlings::Scripts::Utils
