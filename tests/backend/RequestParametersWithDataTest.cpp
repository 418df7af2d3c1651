/*
 * Checks how request parameters are built from endpoints: which HTTP methods may carry data, how a
 * body is written, and which URL results. Endpoints without parameters have a fixed URL, while the
 * others get theirs from the arguments given to the request parameters. Data passed along becomes
 * the body, and its writer outlives the data held by the parameters. The tests only build the
 * objects; nothing is sent.
 */
#include "backend/RequestParametersWithData.h"

#include "backend/ApiConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "models/economy/Currency.h"
#include "models/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::ErrorHandlingAction;
using Vexlings::Game::ApiProxy::HttpMethod;
using Vexlings::Game::ApiProxy::ParameterlessApiEndpoint;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Models::Currency;

TEST(RequestParametersWithDataTest, DataIsAllowedOnlyForPostAndPut) {
    const struct {
        HttpMethod Method;
        bool Allowed;
    } cases[] = {{HttpMethod::Get, false},    {HttpMethod::Head, false}, {HttpMethod::Post, true},
                 {HttpMethod::Put, true},     {HttpMethod::Delete, false}, {HttpMethod::Patch, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.Method));
        const ParameterlessApiEndpoint endpoint("http://127.0.0.1:5080/api/{0}/all", c.Method,
                                                ErrorHandlingAction::HideError, false, false);
        if (c.Allowed) {
            // Construction itself is the check: with a method that may not carry data it throws.
            RequestParametersWithData parameters(endpoint, Currency(vx::Decimal(1), std::nullopt));
            EXPECT_TRUE(parameters.HasPostedData());
            continue;
        }
        try {
            // An empty Currency is still data, so the method alone decides the refusal.
            RequestParametersWithData parameters(endpoint, Currency());
            // FAIL returns from the test, so the methods after a wrongly allowed one are not
            // tried.
            FAIL() << "no error";
        } catch (const vx::InvalidOperationException& e) {
            // The URL is outside text: it is an argument of the message, never its format.
            EXPECT_EQ(e.Message(), "You cannot call http://127.0.0.1:5080/api/{0}/all using method " +
                                       ToString(c.Method) + " while providing data");
        }
    }
}

TEST(RequestParametersWithDataTest, BodyIsWrittenFromItsOwnCopy) {
    Currency body(vx::Decimal(3), vx::Decimal(4));
    // Taken before the body changes, so it holds the amounts 3 and 4.
    const std::string expected = Vexlings::Models::Extensions::ToJson(body);
    RequestParametersWithData parameters(ApiConfig::Urls::SaveDeviceSettings(), body);
    const auto writer = parameters.GetBodyWriter();
    // The writer is already taken at this point. Changing the caller's object to 99 coins and
    // clearing the parameters' data must both leave its output at 3 and 4.
    body.SetCoins(vx::Decimal(99));
    parameters.ClearPostedData();
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer(), expected);
    // Once the data is cleared a new writer is empty, while the one taken earlier still works.
    EXPECT_FALSE(parameters.GetBodyWriter());

    const std::vector<std::uint8_t> bytes = {0x00, 0xff, 0x10};
    RequestParametersWithData raw(ApiConfig::Urls::SaveDeviceSettings(), bytes);
    EXPECT_TRUE(raw.IsRawData());
    // The length 3 is needed because the first byte is zero: a string built from the bare literal
    // would end there and be empty.
    EXPECT_EQ(raw.GetBodyWriter()(), std::string("\x00\xff\x10", 3));

    // A null pointer counts as no data instead of being written as a body.
    RequestParametersWithData absent(ApiConfig::Urls::SaveDeviceSettings(), std::shared_ptr<Currency>());
    EXPECT_FALSE(absent.HasPostedData());
}

TEST(RequestParametersWithDataTest, TableEndpointsLiveUnderTheApiBase) {
    const struct {
        // Paths are relative to the API base and begin with a slash, because the base ends in
        // "/api" without one.
        const ParameterlessApiEndpoint& Endpoint;
        const char* Path;
        ErrorHandlingAction Policy;
        bool Critical;
    } cases[] = {
        {ApiConfig::Urls::MatchLog(), "/log/addmatchlog", ErrorHandlingAction::HideError, true},
        {ApiConfig::Urls::ClientTypeChecking(), "/accounts/clienttype", ErrorHandlingAction::AskForRetry, false},
        {ApiConfig::Urls::SaveDeviceSettings(), "/player/savedevicesettings", ErrorHandlingAction::AskForRetry, false},
        {ApiConfig::Urls::SaveAccountSettings(), "/player/saveaccountsettings", ErrorHandlingAction::AskForRetry, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(c.Endpoint.GetUrl(), ApiConfig::Urls::Main() + c.Path);
        EXPECT_EQ(c.Endpoint.Method(), HttpMethod::Post);
        EXPECT_EQ(c.Endpoint.ErrorAction(), c.Policy);
        EXPECT_EQ(c.Endpoint.IsCriticalCall(), c.Critical);
    }
    EXPECT_TRUE(ApiConfig::Urls::Main().ends_with("/api"));
    EXPECT_THROW(ParameterlessApiEndpoint("", HttpMethod::Get, ErrorHandlingAction::HideError, true, false),
                 vx::ArgumentNullException);
}

TEST(RequestParametersWithDataTest, ParameterizedEndpointsFillTheirUrlInLowerCase) {
    // The arguments fill the URL in order and the type name is lowered: "Block" and 42 give
    // "/block/all/version/42".
    EXPECT_EQ(RequestParameters(ApiConfig::Urls::AllVersionedEntitiesRetrieval(), "Block", 42).Url,
              vx::Format("{0}/block/all/version/42", ApiConfig::Urls::Main()));
    // Version 0 is written out like any other number, not treated as absent.
    EXPECT_EQ(RequestParameters(ApiConfig::Urls::StaticDataRetrieval(), 0).Url, ApiConfig::Urls::Main() + "/staticdata/version/0");
    // A fixed path keeps its capitals.
    EXPECT_EQ(ApiConfig::Urls::GetAllFortressToRevalidate_Admin().GetUrl(),
              ApiConfig::Urls::Main() + "/FortressFull/admin/getalltorevalidate");
    // The arguments split here: the ids 3 and 4 are the data and remain readable as the requested
    // ids, while "Race" goes into the URL.
    const RequestParametersWithData some(ApiConfig::Urls::SelectedEntitiesRetrieval(), std::vector<std::int32_t>{3, 4}, "Race");
    EXPECT_EQ(some.Url, ApiConfig::Urls::Main() + "/race/some");
    EXPECT_EQ(some.RequestedIds(), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(some.Method, HttpMethod::Post);
    // An endpoint with parameters has no URL of its own until they are given.
    EXPECT_THROW(ApiConfig::Urls::StaticDataRetrieval().GetUrl(), vx::ArgumentException);
}

} // namespace
