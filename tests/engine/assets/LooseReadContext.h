#pragma once
// Test helper: the read context of a value read outside any bundle or template. Links to assets
// and to objects fail as a bundle without them would; the problems reported are kept.

#include "engine/assets/AssetFields.h"

#include "base/errors/Exception.h"

#include <functional>
#include <string>
#include <vector>

namespace EngineTest {

class LooseReadContext final : public Engine::IAssetReadContext {
public:
    vx::ObjectRef<vx::Object> LoadLinked(const Engine::AssetLink& link, Engine::AssetTypeQuery) override {
        throw vx::FormatException("no asset " + link.path);
    }
    void Defer(const Engine::ObjectLink&, Engine::AssetTypeQuery, std::function<void(vx::ObjectRef<vx::Object>)>) override {
        throw vx::FormatException("not in a template");
    }
    void Report(std::string problem) override { problems.push_back(std::move(problem)); }
    std::vector<std::string> problems;
};

} // namespace EngineTest
