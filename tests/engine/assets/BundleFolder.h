#pragma once
// Test helper: a folder of its own per test (pid and test name), removed afterwards, where tests
// write bundle files made of items built in code.

#include "engine/assets/AssetBundleFile.h"
#include "engine/assets/AssetValue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace EngineTest {

class BundleFolder {
public:
    BundleFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = std::filesystem::temp_directory_path() /
                ("vx-bundles-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~BundleFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    BundleFolder(const BundleFolder&) = delete;
    BundleFolder& operator=(const BundleFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    // Writes the bundle file `name` and returns its path.
    std::string Write(const std::string& name, const std::vector<Engine::AssetBundleFile::Item>& items) const {
        WriteBytes(name, Engine::AssetBundleFile::Write(items));
        return (_path / name).string();
    }
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static Engine::AssetBundleFile::Item Item(std::string path, std::string type, const Engine::AssetValue& value) {
        return {std::move(path), std::move(type), value.Encode(), true};
    }

private:
    std::filesystem::path _path;
};

} // namespace EngineTest
