#pragma once
// Background read of a whole text file followed by its conversion from JSON into T with the shared
// configuration. A missing file gives T's default, or a file-not-found failure on request.

#include "utils/io/AsyncOperationWrapper.h"
#include "utils/io/FileReader.h"
#include "utils/io/LockProvider.h"

#include "base/io/TextFile.h"
#include "models/json/Json.h"

#include <mutex>
#include <string>

namespace Assets::Vexlings::Scripts::Utils {

template <class T>
class FileReaderAndDeserializer final : public AsyncOperationWrapper<std::string, T> {
public:
    FileReaderAndDeserializer(std::string path, bool throwIfNotFound, bool logExceptions = true)
        : AsyncOperationWrapper<std::string, T>(std::move(path), logExceptions), _throwIfNotFound(throwIfNotFound) {}

protected:
    T LongRunningSyncProcessing(const std::string& path) override {
        auto key = ::Vexlings::Models::LockProvider::GetFileLock(path);
        std::unique_lock monitor(key);
        auto bytes = file_reader_detail::ReadAllBytesIfPresent(path, _throwIfNotFound);
        // The file is free again while its text is converted; the key goes after that.
        monitor.unlock();
        if (!bytes) return T{};
        return ::Vexlings::Models::Extensions::ParseJson<T>(vx::TextFile::DecodeText(*bytes));
    }

private:
    bool _throwIfNotFound;
};

} // namespace Assets::Vexlings::Scripts::Utils
