// The token endpoint (password and refresh-token grants) and the account endpoints of the log-in.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Vexlings::DevServer {

namespace {

// LoginMode values the client understands.
constexpr int kRegister = 0;
constexpr int kDeviceId = 1;
constexpr int kUserPassword = 2;
// The shortest password a device-based account accepts: 128 bits in Base64.
constexpr std::size_t kDeviceSecretLength = 22;
// The client family the development machines report (ClientType.Android_Intel_64).
constexpr int kDevelopmentClientFamily = 256;

nlohmann::json ParseBody(const ApiRequest& request) {
    try {
        return nlohmann::json::parse(request.Body);
    } catch (const nlohmann::json::exception&) {
        throw ApiError::IncorrectParameter("body", "The request could not be read.");
    }
}

std::string TextMember(const nlohmann::json& body, std::string_view name) {
    const nlohmann::json* member = StaticData::Member(body, name);
    return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
}

bool IsValidUserName(const std::string& name) {
    if (name.size() < 3 || name.size() > 20) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

ApiResponse TokenAnswer(const nlohmann::json& tokens) {
    ApiResponse response = ApiResponse::Json(tokens.dump());
    response.Headers.emplace_back("Cache-Control", "no-store");
    return response;
}

ApiResponse Token(ApiRequest& request, ApiContext& context) {
    if (ToLower(request.Header("Content-Type")).rfind("application/x-www-form-urlencoded", 0) != 0)
        throw ApiError::OAuth("invalid_request", "The token request must be form-encoded.");
    const auto fields = ParseForm(request.Body);
    const auto field = [&](const char* name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    auto lock = context.State.Lock();
    RequireClient(field("client_id"), field("client_secret"), context.State, true);
    const std::string grant = field("grant_type");
    if (grant == "password") {
        const Account* account = context.State.FindAccount(field("username"));
        if (account == nullptr || !VerifyPassword(field("password"), account->Password))
            throw ApiError::OAuth("invalid_grant", "The user name or password is incorrect.");
        const std::string deviceGuid = request.Header("X-Device-Guid");
        const HubDevice& device = context.State.DeviceFor(account->PlayerId, deviceGuid);
        return TokenAnswer(context.State.IssueTokens(account->PlayerId, device.Id));
    }
    if (grant == "refresh_token") {
        const auto session = context.State.TakeRefreshToken(field("refresh_token"));
        if (!session) throw ApiError::OAuth("invalid_grant", "The refresh token is not valid.");
        return TokenAnswer(context.State.IssueTokens(session->PlayerId, session->DeviceId));
    }
    throw ApiError::OAuth("unsupported_grant_type", "Only the password and refresh-token grants are supported.");
}

ApiResponse Register(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    auto lock = context.State.Lock();
    RequireClient(request.Header("client_id"), request.Header("client_secret"), context.State, false);
    const std::string userName = TextMember(body, "UserName");
    const std::string password = TextMember(body, "Password");
    const nlohmann::json* deviceBased = StaticData::Member(body, "IsDeviceBased");
    const bool isDeviceBased = deviceBased != nullptr && deviceBased->is_boolean() && deviceBased->get<bool>();
    const std::string deviceGuid = request.Header("X-Device-Guid");
    if (!IsValidUserName(userName))
        throw ApiError::IncorrectParameter("UserName", "A nickname has 3 to 20 letters, digits, '_', '-' or '.'.");
    if (password.empty() || password != TextMember(body, "ConfirmPassword"))
        throw ApiError::IncorrectParameter("ConfirmPassword", "The two passwords differ.");
    // A device-based account is bound to the device that sends its identity, and its password is a
    // secret of that install: long, and never the identity itself, which travels as a header.
    if (isDeviceBased && (deviceGuid.empty() || password == deviceGuid || password.size() < kDeviceSecretLength))
        throw ApiError::IncorrectParameter("Password", "This device cannot create that account.");
    if (context.State.FindAccount(userName) != nullptr)
        throw ApiError::Unallowed("User name taken", "This nickname is already taken.");
    Account& account = context.State.CreateAccount(userName, password, isDeviceBased, deviceGuid);
    nlohmann::json& player = *context.State.PlayerOf(account.PlayerId);
    if (const nlohmann::json* portrait = StaticData::Member(body, "PortraitAnimal"); portrait && portrait->is_number_integer())
        player["PortraitId"] = *portrait;
    if (const nlohmann::json* offset = StaticData::Member(body, "TimezoneUtcOffset"))
        if (const std::optional<int> minutes = TimezoneOffset(*offset)) context.State.Timezones[account.PlayerId] = *minutes;
    context.Log.Write("ACCOUNT created for player " + std::to_string(account.PlayerId));
    const HubDevice& device = context.State.DeviceFor(account.PlayerId, deviceGuid);
    return TokenAnswer(context.State.IssueTokens(account.PlayerId, device.Id));
}

// The client type of a device's physics fingerprint; every development machine is of one family.
ApiResponse ClientType(ApiRequest& request, ApiContext& /*context*/) {
    const nlohmann::json body = ParseBody(request);
    if (!body.is_number()) throw ApiError::IncorrectParameter("cpuHash", "The fingerprint is not a number.");
    return ApiResponse::Json(std::to_string(kDevelopmentClientFamily));
}

ApiResponse AuthMode(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    auto lock = context.State.Lock();
    const std::string name = TextMember(body, "Username");
    const std::string device = TextMember(body, "DeviceId");
    const Account* account = name.empty() ? nullptr : context.State.FindAccount(name);
    // A device that has lost the name it logged in with is still the device of its account: the
    // account is found by the device, so the device logs in again instead of registering anew.
    if (account == nullptr) account = context.State.FindDeviceAccount(device);
    int mode = kRegister;
    if (account != nullptr)
        mode = account->IsDeviceBased && SameSecret(account->DeviceGuid, device) ? kDeviceId : kUserPassword;
    return ApiResponse::Json(std::to_string(mode));
}

ApiResponse NicknameAvailability(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    const std::string name = body.is_string() ? body.get<std::string>() : TextMember(body, "Value");
    auto lock = context.State.Lock();
    const bool available = IsValidUserName(name) && context.State.FindAccount(name) == nullptr;
    return ApiResponse::Json(available ? "true" : "false");
}

ApiResponse ChangePassword(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    Account* account = context.State.AccountOf(session.PlayerId);
    const std::string newPassword = TextMember(body, "NewPassword");
    // A wrong current password changes nothing and says so: the answer of a change is about the
    // recovery address, not about the password.
    if (account == nullptr || !VerifyPassword(TextMember(body, "OldPassword"), account->Password))
        throw ApiError::IncorrectParameter("OldPassword", "The current password is not the account's.");
    if (newPassword.size() < 6)
        throw ApiError::IncorrectParameter("NewPassword", "A password has at least 6 characters.");
    account->Password = HashPassword(newPassword);
    account->IsDeviceBased = false;
    context.State.EndSessionsOf(session.PlayerId, BearerToken(request));
    nlohmann::json& player = *context.State.PlayerOf(session.PlayerId);
    player["IsPasswordProtected"] = true;
    // The answer: whether the recovery address is a confirmed one. A new address waits for the
    // confirmation its e-mail asks for.
    bool confirmed = true;
    if (const std::string email = TextMember(body, "RecoveryEmail"); !email.empty()) {
        confirmed = player.value("RecoveryEmail", std::string()) == email && player.value("RecoveryEmailConfirmed", false);
        player["RecoveryEmail"] = email;
        player["RecoveryEmailConfirmed"] = confirmed;
    }
    return ApiResponse::Json(confirmed ? "true" : "false");
}

// A reset e-mail for the account of a nickname or a recovery address. The answer is the same
// whether an account matched or not, so that it tells nobody which names or addresses exist;
// the development backend sends no mail.
ApiResponse PasswordReset(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    if (!body.is_string() || body.get<std::string>().empty() || body.get<std::string>().size() > 256)
        throw ApiError::IncorrectParameter("Value", "Type your nickname or your e-mail address.");
    auto lock = context.State.Lock();
    context.State.PasswordResetRequests += 1;
    return ApiResponse::Empty();
}

// A new confirmation e-mail for the session's recovery address; nothing is sent from here.
ApiResponse ResendValidationEmail(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Empty();
}

ApiResponse RegisterPushNotificationsId(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    const std::string id = body.is_object() ? TextMember(body, "Value") : std::string();
    if (id.empty() || id.size() > 4096)
        throw ApiError::IncorrectParameter("Value", "The push registration id is missing.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    context.State.PushRegistrationIds[session.PlayerId] = id;
    return ApiResponse::Json("true");
}

} // namespace

void AddAccountRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/token", [&context](ApiRequest& request) { return Token(request, context); });
    router.Add("POST", "/api/accounts/register", [&context](ApiRequest& request) { return Register(request, context); });
    router.Add("POST", "/api/accounts/clienttype", [&context](ApiRequest& request) { return ClientType(request, context); });
    router.Add("POST", "/api/accounts/authmode", [&context](ApiRequest& request) { return AuthMode(request, context); });
    router.Add("POST", "/api/accounts/nicknameavailability",
               [&context](ApiRequest& request) { return NicknameAvailability(request, context); });
    router.Add("POST", "/api/accounts/changepassword",
               [&context](ApiRequest& request) { return ChangePassword(request, context); });
    router.Add("POST", "/api/accounts/passwordreset", [&context](ApiRequest& request) { return PasswordReset(request, context); });
    router.Add("POST", "/api/accounts/resendvalidationemail",
               [&context](ApiRequest& request) { return ResendValidationEmail(request, context); });
    router.Add("POST", "/api/accounts/pushnotificationsid",
               [&context](ApiRequest& request) { return RegisterPushNotificationsId(request, context); });
}

} // namespace Vexlings::DevServer
