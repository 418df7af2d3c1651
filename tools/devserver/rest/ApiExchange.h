#pragma once
// One REST exchange as the routes see it: the request (verb, path in lower case, query, headers,
// body, the route's path parameters) and the answer they give; and ApiError, the failure a route
// throws, carrying the error body the game's client reads.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::DevServer {

struct ApiRequest {
    std::string Method;
    // In lower case: the client writes parameterized paths in lower case, some fixed ones in capitals.
    std::string Path;
    // As sent (blob names keep their letter case).
    std::string RawPath;
    std::map<std::string, std::string> Query;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    std::map<std::string, std::string> Parameters;

    // The first header of that name in any letter case; empty when absent.
    std::string Header(const std::string& name) const;
    // A path parameter as a whole number; a 400 error naming it otherwise.
    long long NumberParameter(const std::string& name) const;
};

struct ApiResponse {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    std::vector<std::pair<std::string, std::string>> Headers;

    static ApiResponse Json(std::string body, int status = 200) { return {status, std::move(body), "application/json", {}}; }
    static ApiResponse Empty(int status = 200) { return {status, {}, "text/plain", {}}; }
};

class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string body, std::string contentType = "application/json")
        : std::runtime_error("API error " + std::to_string(status)), Status(status), Body(std::move(body)),
          ContentType(std::move(contentType)) {}

    // The server-side exception body: the kind's full name, the player's text and the technical one.
    static ApiError ServerSide(int status, const std::string& exceptionType, const std::string& userMessage,
                               const std::string& technicalMessage);
    // A refused operation (403).
    static ApiError Unallowed(const std::string& technicalMessage, const std::string& userMessage);
    // A value the caller sent that cannot be taken (400); the technical message is the parameter's name.
    static ApiError IncorrectParameter(const std::string& parameterName, const std::string& userMessage);
    // The OAuth form of a refusal of the token endpoint (400).
    static ApiError OAuth(const std::string& error, const std::string& description);
    // No valid bearer token (401).
    static ApiError Unauthorized();
    static ApiError NotFound(const std::string& what);

    int Status;
    std::string Body;
    std::string ContentType;
};

// The deepest nesting of objects and arrays the server reads, the same as the game's own reader.
inline constexpr int kMaxJsonDepth = 128;

// A request's JSON body; a 400 error naming the parameter when it is not JSON or nests deeper than
// kMaxJsonDepth.
nlohmann::json ParseJsonBody(const std::string& body, const std::string& parameterName, const std::string& userMessage);
// A request body that is a JSON array of whole numbers (ids); a 400 error naming the parameter
// otherwise, a number too large for 64 bits included (read as a float, it has no whole value).
std::vector<std::int64_t> ParseIdList(const std::string& body, const std::string& parameterName);
// The JSON text of an answer; texts that are not UTF-8 are written with replacement characters.
std::string DumpJson(const nlohmann::json& value);

// "a=1&b=2" with each name and value percent-decoded; a malformed escape is a 400 error.
std::map<std::string, std::string> ParseForm(const std::string& text);

} // namespace Vexlings::DevServer
