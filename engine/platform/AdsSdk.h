#pragma once
// The rewarded-video advertising SDK as the game sees it, with a local implementation that only
// records its initialisation (no network, no adverts).

#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;

    // The SDK in use; the local one unless another was set.
    static std::shared_ptr<AdsSdk> Instance();
    static void SetInstance(std::shared_ptr<AdsSdk> sdk);
};

class LocalAdsSdk final : public AdsSdk {
public:
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override;
    int InitializeCount() const;
    std::string GameId() const;
    bool TestMode() const;

private:
    mutable std::mutex _mutex;
    int _initializeCount = 0;
    std::string _gameId;
    bool _testMode = false;
};

} // namespace Engine
