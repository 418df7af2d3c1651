#pragma once
// The experience bar as a reward receiver: an experience reward is split into steps that never
// cross a level, played one after another on the bar; crossing a level announces the level-up and
// empties the bar before the next step. The level label follows the shown total.

#include "ui/toolkit/rewards/IRewardReceiver.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "models/economy/Reward.h"
#include "utils/io/ProcessingQueue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class ProgressBar;

class ExperienceBarRewardReceiver final : public Engine::ComponentBase<ExperienceBarRewardReceiver>,
                                          public IRewardReceiver {
public:
    // One animation step of the bar, never crossing a level boundary.
    struct ChangeDetails {
        std::int32_t StartingXp = 0;
        std::int32_t EndingXp = 0;
        float UpdateTime = 0.0f;
        bool IsTheLastOne = false;
        std::shared_ptr<const Models::Reward> RelatedReward;

        std::int32_t XpIncrement() const noexcept { return EndingXp - StartingXp; }
        std::int16_t StartingLevel() const;
        std::int16_t EndingLevel() const;
        bool LevelUp() const { return EndingLevel() > StartingLevel(); }
        bool operator==(const ChangeDetails& other) const = default;
        // "{start} -> {end} xp".
        std::string ToString() const;

        // The steps of `xpToAssign` experience from `initialXp` (the logged-in player's total when
        // none): none for zero or less; each step ends at the next level's threshold or at the end.
        static std::vector<ChangeDetails> Get(std::int32_t xpToAssign, float minTime, float maxTime, float threshold,
                                              std::optional<std::int32_t> initialXp,
                                              std::shared_ptr<const Models::Reward> reward = nullptr);
    };

    vx::ObjectRef<Engine::RichText> _currentLevelLabel;
    bool _showOnlyDifferentialXpPoints = false;
    float MinUpdateTime = 1.5f;
    float MaxUpdateTime = 4.0f;
    // The step size from which a step takes MaxUpdateTime.
    float SlowestUpdateTimeThreshold = 300.0f;
    // How the level label shows the level; taken from the label at first use when empty.
    std::string _levelFormat;

    template <class V>
    static void Fields(V& v) {
        v.Link("CurrentLevelLabel", &ExperienceBarRewardReceiver::_currentLevelLabel);
        v.Value("ShowOnlyDifferentialXpPoints", &ExperienceBarRewardReceiver::_showOnlyDifferentialXpPoints);
        v.Value("MinUpdateTime", &ExperienceBarRewardReceiver::MinUpdateTime);
        v.Value("MaxUpdateTime", &ExperienceBarRewardReceiver::MaxUpdateTime);
        v.Value("SlowestUpdateTimeThreshold", &ExperienceBarRewardReceiver::SlowestUpdateTimeThreshold);
        v.Value("LevelFormat", &ExperienceBarRewardReceiver::_levelFormat);
    }

    ExperienceBarRewardReceiver() = default;

    ProgressBar* Bar() const;
    // Shows a total at once: label, bar share of its level and the bar's text.
    void SetExperience(std::int32_t experiencePoints);
    // Previews the bar with `additionalXp` more over 0.5 s.
    void SetIncrementPreview(std::int32_t additionalXp);
    std::int32_t CurrentlyDisplayedXp() const noexcept { return _currentlyDisplayedXp; }
    void SetCurrentlyDisplayedXp(std::int32_t value);
    // The share of its level that the total fills; with `considerUpperBound` a total that just
    // reached a level shows the full bar of the level before.
    static float GetBarRatio(std::int32_t xp, bool considerUpperBound);
    std::string FormatProgress(float percentage) const;
    std::string FormatXp(std::int32_t xp) const;
    // Steps queued or playing.
    bool IsBusy() const;

    bool IsActive() const override;
    bool CanReceiveReward(const Models::Reward& reward) const override;
    bool ReceiveReward(const Models::Reward& reward) override;
    Engine::RectTransform* ReceivingZone() const override;
    void InitializeReception(float& timeNeededForInit) override { timeNeededForInit = 0.0f; }

    void Awake() override;
    void OnDisable() override;

protected:
    void ReleaseReferences() override;

private:
    void ProcessIncrement(const ChangeDetails& step);
    void HandleBarUpdateCompleted(bool animated);
    void RefreshLevelLabel();
    // Reports one reward counted in to the reward show; all of them.
    void ReportOne();
    void ReportAll();

    vx::ObjectRef<ProgressBar> _bar;
    std::unique_ptr<Utils::ProcessingQueue<ChangeDetails>> _incrementsToProcess;
    std::int32_t _currentlyDisplayedXp = 0;
    // Rewards taken that the reward show still waits for.
    int _pendingReports = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
