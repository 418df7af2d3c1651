#include "battle/presentation/replay/VideoRecorder.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::VideoRecorder;

TEST(VideoRecorderTest, TheVideoFitsIn1280By720WithEvenSides) {
    struct Case {
        float width, height;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {1920, 1080, 1280, 720}, {2340, 1080, 1280, 590}, {1280, 600, 1280, 600}, {1000, 1000, 720, 720},
        {961, 541, 960, 540},    {900, 455, 900, 454},
    };
    for (const Case& c : cases) {
        const auto [w, h] = VideoRecorder::FitVideoSize(c.width, c.height);
        EXPECT_EQ(w, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(h, c.expectedHeight) << c.width << " x " << c.height;
    }
}

} // namespace
