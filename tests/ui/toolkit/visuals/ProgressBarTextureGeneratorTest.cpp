#include "ui/toolkit/visuals/ProgressBarTextureGenerator.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vexlings::Game::Battlefield::GUI::ProgressBarTextureGenerator;
using Vexlings::Game::Battlefield::GUI::TextureGenerator;

// A generator whose drawing steps the tests call one at a time.
class OpenGenerator final : public TextureGenerator {
public:
    OpenGenerator(int width, int height, Engine::Color main) : TextureGenerator(width, height), _main(main) {}
    using TextureGenerator::GetLineTypesToDraw;
    std::function<void(OpenGenerator&)> extra;

protected:
    Engine::Color MainColor() override { return _main; }
    void PerformAdditionalDrawings() override {
        if (extra) extra(*this);
    }

private:
    Engine::Color _main;
};

// The texture keeps eight bits a channel.
constexpr float kByte = 1.0f / 255.0f;

// Columns count from the left in the texture, marks from the right: x is column Width - 1 - x.
Engine::Color At(const vx::ObjectRef<Engine::Sprite>& sprite, int x, int row) {
    const auto& texture = *sprite->texture();
    return texture.GetPixel(texture.width() - 1 - x, row);
}

float Brightness(Engine::Color color) { return std::fmax(color.r, std::fmax(color.g, color.b)); }

TEST(ProgressBarTextureGeneratorTest, StepsAreEmbossedMirroredMarksDividingTheBar) {
    const Engine::Color main(0.2f, 0.6f, 0.4f, 0.8f);
    ProgressBarTextureGenerator generator(200, 20, main);
    const auto sprite = generator.GenerateSteps(4);
    ASSERT_TRUE(sprite.alive());
    EXPECT_EQ(sprite->texture()->width(), 200);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
    for (int mark : {50, 100, 150}) {
        SCOPED_TRACE(mark);
        // A dark pair at (x - 1, x), a light pair at (x + 1, x + 2).
        for (int x : {mark - 1, mark}) EXPECT_LE(Brightness(At(sprite, x, 0)), 0.1f + 0.005f);
        for (int x : {mark + 1, mark + 2}) EXPECT_GE(Brightness(At(sprite, x, 0)), 0.9f - 0.005f);
        for (int row : {0, 3, 16, 19}) EXPECT_NEAR(At(sprite, mark, row).a, 0.5f, kByte) << row;
        for (int row : {4, 9, 10, 15}) EXPECT_NEAR(At(sprite, mark, row).a, 0.8f, kByte) << row;
        EXPECT_NEAR(At(sprite, mark + 3, 0).a, 0.0f, kByte);
    }
    EXPECT_NEAR(At(sprite, 0, 0).a, 0.0f, kByte) << "no mark at either end";
    EXPECT_NEAR(At(sprite, 199, 0).a, 0.0f, kByte);

    const auto single = ProgressBarTextureGenerator(200, 20, main).GenerateLines({0.5f});
    EXPECT_GT(At(single, 100, 0).a, 0.0f);
    EXPECT_GT(At(single, 102, 0).a, 0.0f);
    EXPECT_NEAR(At(single, 50, 0).a, 0.0f, kByte);
}

TEST(ProgressBarTextureGeneratorTest, KindsTakeTheGeneratorsColourAndWashesGoUnderTheMarks) {
    const Engine::Color main(1.0f, 0.0f, 0.0f, 1.0f);
    OpenGenerator generator(100, 10, main);
    using Line = TextureGenerator::LineSettings;
    const auto kinds = generator.GetLineTypesToDraw(
        {Line{0, 5, 10, {}, {}, TextureGenerator::DrawType::Double, false, {}},
         Line{1, 9, 50, {}, {}, TextureGenerator::DrawType::Normal, false, {}},
         Line{2, 9, 50, Engine::Color(0, 0, 1, 1), Engine::Color(0, 0, 1, 1), TextureGenerator::DrawType::CustomAlpha, false, {}}});
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_FLOAT_EQ(kinds[0].MainColor.a, 0.35f);
    EXPECT_FLOAT_EQ(kinds[0].FadedColor.a, 0.1f);
    EXPECT_FLOAT_EQ(kinds[1].MainColor.a, 0.5f);
    EXPECT_FLOAT_EQ(kinds[1].FadedColor.a, 0.15f);
    EXPECT_FLOAT_EQ(kinds[1].MainColor.r, 1.0f);
    EXPECT_FLOAT_EQ(kinds[2].MainColor.b, 1.0f) << "a kind with its own colours keeps them";

    // Ticks every 10 units on a bar of 100 are 9 double-width marks; the wash from x = 60 on stays
    // under them, and a wash that starts past the end draws nothing.
    generator.extra = [](OpenGenerator& g) {
        g.DrawGradient(60);
        g.DrawGradient(g.Width);
    };
    const auto sprite = generator.Generate({kinds[0]}, 100.0f);
    int marked = 0;
    for (int x = 0; x < 60; ++x) marked += At(sprite, x, 0).a > 0.0f ? 1 : 0;
    EXPECT_EQ(marked, 5 * 2 + 1) << "ticks at 10..50, two columns each, and the spill of the tick at 60";
    EXPECT_NEAR(At(sprite, 61, 0).a, 0.025f, kByte);
    // Ten columns into the wash its alpha has grown by 9/40 of the way from 0.025 to 0.2.
    const float wash = 0.025f + (0.2f - 0.025f) * 9.0f / 40.0f;
    EXPECT_NEAR(At(sprite, 70, 0).a, 0.35f + wash * (1.0f - 0.35f), kByte);
    EXPECT_NEAR(At(sprite, 70, 7).a, wash, kByte) << "above the tick only the wash";
    EXPECT_NEAR(At(sprite, 70, 9).a, wash, kByte) << "the wash covers the whole height";
}

} // namespace
