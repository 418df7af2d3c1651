/*
 * Starts the development server, then publishes its addresses to the client through environment
 * variables, which the destructor removes again. The second half collects secrets: it walks the
 * captured requests, picks passwords, tokens and signatures out of bodies and answers by path, and
 * searches log lines for them. The list is built anew on each call from what has been captured so
 * far, so it is to be asked for after the traffic of interest.
 */
#include "tests/support/servers/TestBackend.h"

#include "tests/support/data/SampleData.h"
#include "tests/support/servers/TestCertificates.h"
#include "tools/devserver/rest/ApiExchange.h"
#include "tools/devserver/security/Secrets.h"

#include "base/codec/Base64.h"
#include "engine/platform/BuildSettings.h"

#include <nlohmann/json.hpp>


namespace Vexlings::Testing {

namespace {

const std::string kApiHost = Engine::BuildSettings::EnvironmentVariableName("ApiHost");
const std::string kApiCaFile = Engine::BuildSettings::EnvironmentVariableName("ApiCaFile");
const std::string kHubPort = Engine::BuildSettings::EnvironmentVariableName("IoTHubPort");
const std::string kHubHost = Engine::BuildSettings::EnvironmentVariableName("IoTHubHost");

void AddTokens(const std::string& answer, std::vector<std::string>& secrets) {
    // Parsing without exceptions yields a discarded value for text that is not JSON. A refused
    // log-in with such an answer therefore adds nothing.
    const nlohmann::json tokens = nlohmann::json::parse(answer, nullptr, false);
    if (!tokens.is_object()) return;
    for (const char* name : {"access_token", "refresh_token", "iot_token"}) {
        const auto found = tokens.find(name);
        if (found == tokens.end() || !found->is_string()) continue;
        secrets.push_back(found->get<std::string>());
        if (std::string(name) == "iot_token") {
            // This token is handed out in Base64, and a line could hold either form, so both are
            // collected.
            const auto decoded = vx::Base64Decode(found->get<std::string>());
            const std::string hubToken(decoded.begin(), decoded.end());
            // For the signature, "x&sig=abc&se=1" has its mark at 1, the value starts at 6 and the
            // next "&" is at 9, so the length is 9 - 1 - 5 = 3: "abc". Without a later "&" the
            // length is huge and substr stops at the end of the text.
            secrets.push_back(hubToken);
            // The signature on its own, as a line might quote it.
            if (const auto at = hubToken.find("&sig="); at != std::string::npos)
                secrets.push_back(hubToken.substr(at + 5, hubToken.find('&', at + 5) - at - 5));
        }
    }
}

// Gives the first field of that name. A missing field and an empty one look the same, and the
// caller skips both.
std::string FormField(const std::string& body, const std::string& name) {
    for (const auto& [key, value] : DevServer::ParseForm(body))
        if (key == name) return value;
    return {};
}

} // namespace

TestBackend::TestBackend(const std::filesystem::path& folder, bool tls) {
    DevServer::DevServerOptions options;
    options.DataFolder = std::filesystem::absolute(SampleDataDirectory());
    // The tests look at what the server received.
    options.CaptureTraffic = true;
    // The certificate is made before the server is constructed, because its paths are part of the
    // options the server is given.
    if (tls) {
        const TestCertificates files = TestCertificates::Create(folder / "tls");
        options.CertificateFile = files.CertificateFile;
        options.PrivateKeyFile = files.PrivateKeyFile;
        _authorityFile = files.AuthorityFile;
    }
    _server = std::make_unique<DevServer::DevServer>(options);
    // Started before the variables are set, so that they carry the ports it listens on. Without
    // TLS the two TLS variables are cleared, so that values left in the environment do not reach
    // the client.
    _server->Start();
    ::setenv(kApiHost.c_str(), _server->BaseUrl().c_str(), 1);
    ::setenv(kHubPort.c_str(), std::to_string(_server->HubPort()).c_str(), 1);
    // Over TLS the hub is reached by the name its certificate carries, which the client verifies.
    if (tls) {
        ::setenv(kApiCaFile.c_str(), _authorityFile.c_str(), 1);
        ::setenv(kHubHost.c_str(), "localhost", 1);
    } else {
        ::unsetenv(kApiCaFile.c_str());
        ::unsetenv(kHubHost.c_str());
    }
}

TestBackend::~TestBackend() {
    // The server is stopped while the client's settings still point at it; the variables go
    // afterwards.
    _server->Stop();
    ::unsetenv(kApiHost.c_str());
    ::unsetenv(kHubPort.c_str());
    ::unsetenv(kApiCaFile.c_str());
    ::unsetenv(kHubHost.c_str());
}

std::vector<std::string> TestBackend::Secrets() const {
    std::vector<std::string> secrets;
    // Seed passwords count even if no request used them.
    for (const auto& account : _server->Options().Accounts) secrets.push_back(account.Password);
    for (const auto& request : _server->Captured().Requests()) {
        // Lower-cased so that a path matches however the client spelled it.
        const std::string path = DevServer::ToLower(request.Path);
        if (path == "/api/token") {
            // A grant fills in only some of these fields, and empty values are left out: an empty
            // secret would be found in every line.
            for (const char* field : {"password", "refresh_token", "client_secret"})
                if (auto value = FormField(request.Body, field); !value.empty()) secrets.push_back(value);
            AddTokens(request.Answer, secrets);
        } else if (path == "/api/accounts/register") {
            // The password comes from the request and the tokens from the answer, so a refused
            // registration still gives its password.
            const nlohmann::json body = nlohmann::json::parse(request.Body, nullptr, false);
            if (body.is_object() && body.contains("Password") && body["Password"].is_string())
                secrets.push_back(body["Password"].get<std::string>());
            AddTokens(request.Answer, secrets);
        } else if (path == "/api/player/getblobsas") {
            // The answer is expected to be a single JSON string holding a query; an error object
            // or broken text is passed over.
            const nlohmann::json signature = nlohmann::json::parse(request.Answer, nullptr, false);
            if (signature.is_string()) {
                // In "sv=1&sig=abc" the mark is at 5 and the value starts at 9; with no "&" after
                // it, the rest is taken.
                const std::string query = signature.get<std::string>();
                secrets.push_back(query);
                // The signature on its own, as a logged address might carry it.
                if (const auto at = query.find("sig="); at != std::string::npos)
                    secrets.push_back(query.substr(at + 4, query.find('&', at + 4) - at - 4));
            }
        } else if (path == "/api/accounts/loginexternal" || path == "/api/accounts/bindexternal" ||
                   path == "/api/accounts/pushnotificationsid" || path.rfind("/api/purchase/iap/", 0) == 0) {
            // The provider's proof, the push registration id, and the store's receipt with its
            // purchase token.
            const nlohmann::json body = nlohmann::json::parse(request.Body, nullptr, false);
            // One list serves all these paths: a member that a body lacks, or that is not text, is
            // skipped.
            for (const char* member : {"ExternalAccessToken", "Value", "PurchaseToken", "StoreReceipt", "TransactionId"})
                if (body.is_object() && body.contains(member) && body[member].is_string())
                    secrets.push_back(body[member].get<std::string>());
            // Answers without tokens add nothing here, so the paths need not be told apart.
            AddTokens(request.Answer, secrets);
        }
    }
    // Short texts would match by chance; every real secret is long.
    std::erase_if(secrets, [](const std::string& secret) { return secret.size() < 8; });
    // A text of 8 characters stays and one of 7 is dropped. Duplicates may remain; they do not
    // change which lines match.
    return secrets;
}

std::vector<std::string> TestBackend::LinesWithSecrets(const std::vector<std::string>& lines) const {
    // Fetched once for all lines, since each call parses the whole capture again.
    const std::vector<std::string> secrets = Secrets();
    std::vector<std::string> found;
    for (const auto& line : lines)
        for (const auto& secret : secrets)
            if (line.find(secret) != std::string::npos) {
                // The search stops at the first match, so a line with two secrets is listed once.
                found.push_back(line);
                break;
            }
    return found;
}

} // namespace Vexlings::Testing
