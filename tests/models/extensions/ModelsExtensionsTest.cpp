#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Exception.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/PlayerFull.h"

namespace {

namespace ModelsExtensions = Vexlings::Game::Utils::ModelsExtensions;

TEST(ModelsExtensionsTest, TimeSinceRegistrationOnTheUtcClock) {
    vx::DateTime::SetUtcNowProvider([] { return vx::DateTime(2024, 3, 2, 6, 0, 0, vx::DateTimeKind::Utc); });
    Vexlings::Models::PlayerFull player;
    player.RegistrationDate = vx::DateTime(2024, 3, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    EXPECT_EQ(ModelsExtensions::GetTimeSinceRegistration(&player), vx::TimeSpan(1, 6, 0, 0));
    EXPECT_THROW(ModelsExtensions::GetTimeSinceRegistration(nullptr), vx::ArgumentNullException);
    vx::DateTime::SetUtcNowProvider({});
}

} // namespace
