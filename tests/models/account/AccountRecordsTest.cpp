#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/account/AccountCreationModel.h"
#include "models/account/DeviceIdAccessModel.h"
#include "models/account/PasswordChangeModel.h"
#include "models/json/Json.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ToJson;

TEST(AccountRecordsTest, RegistrationBodyCarriesEveryMemberTheServerReads) {
    AccountCreationModel model;
    model.UserName = "Newcomer";
    model.Password = "secret";
    model.ConfirmPassword = "secret";
    model.IsDeviceBased = true;
    model.PortraitAnimal = AnimalType::Fat;
    model.ColorSetId = 3;
    model.TimezoneUtcOffset = -300;
    const auto json = nlohmann::json::parse(ToJson(model));
    EXPECT_EQ(json, nlohmann::json::parse(R"({"UserName":"Newcomer","Password":"secret","ConfirmPassword":"secret",
        "IsDeviceBased":true,"PortraitAnimal":2,"ColorSetId":3,"TimezoneUtcOffset":-300})"));
}

TEST(AccountRecordsTest, AuthModeBodyLeavesOutAMissingPlayerName) {
    DeviceIdAccessModel model;
    model.DeviceId = "256|abc";
    EXPECT_EQ(ToJson(model), R"({"DeviceId":"256|abc"})");
    model.Username = "Veteran";
    EXPECT_EQ(ToJson(model), R"({"Username":"Veteran","DeviceId":"256|abc"})");
}

TEST(AccountRecordsTest, PasswordChangeTakesItsThreeTextsInOrder) {
    EXPECT_EQ(ToJson(PasswordChangeModel("old", "new", "me@example.org")),
              R"({"OldPassword":"old","NewPassword":"new","RecoveryEmail":"me@example.org"})");
}

} // namespace
