/*
 * Reads the parts of a request and builds the error bodies that answer a bad one. The parsers for
 * path numbers, JSON, id lists and forms share one contract: they return a complete value or throw
 * an ApiError with status 400 that names the parameter. The id list is read through the JSON
 * parser and so inherits its depth limit. The error builders mostly go through one function that
 * lays out the server-side exception body, while the OAuth and 401 forms have bodies of their own.
 */
#include "tools/devserver/rest/ApiExchange.h"

#include "tools/devserver/security/Secrets.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Vexlings::DevServer {

std::string ApiRequest::Header(const std::string& name) const {
    const std::string wanted = ToLower(name);
    // Headers is a list in which a name may occur more than once, so the scan stops at the first
    // match.
    for (const auto& [key, value] : Headers)
        if (ToLower(key) == wanted) return value;
    return {};
}

long long ApiRequest::NumberParameter(const std::string& name) const {
    const auto found = Parameters.find(name);
    long long value = 0;
    if (found != Parameters.end()) {
        const std::string& text = found->second;
        // from_chars stops at the first character it cannot use and skips no spaces: "12" is
        // taken, while "12ab", " 12" and "+12" are refused. A value too large for long long sets
        // the error code. A missing parameter falls through to the same refusal.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    throw ApiError::IncorrectParameter(name, "The request names an invalid " + name + ".");
}

ApiError ApiError::ServerSide(int status, const std::string& exceptionType, const std::string& userMessage,
                              const std::string& technicalMessage) {
    const nlohmann::json body = {
        {"message", userMessage},
        {"exceptionMessage", technicalMessage},
        {"exceptionType", exceptionType},
        {"stackTrace", ""},
        {"statusCode", status},
    };
    return ApiError(status, DumpJson(body));
}

ApiError ApiError::Unallowed(const std::string& technicalMessage, const std::string& userMessage) {
    // The two texts change places here: this function takes the technical one first, ServerSide
    // the player's one first.
    return ServerSide(403, "Vexlings.Exceptions.UnallowedOperationException", userMessage, technicalMessage);
}

ApiError ApiError::IncorrectParameter(const std::string& parameterName, const std::string& userMessage) {
    return ServerSide(400, "Vexlings.Exceptions.IncorrectParameterException", userMessage, parameterName);
}

ApiError ApiError::OAuth(const std::string& error, const std::string& description) {
    const nlohmann::json body = {{"error", error}, {"error_description", description}};
    return ApiError(400, DumpJson(body));
}

ApiError ApiError::Unauthorized() {
    const nlohmann::json body = {{"message", "Authorization has been denied for this request."}};
    return ApiError(401, body.dump());
}

ApiError ApiError::NotFound(const std::string& what) {
    return ServerSide(404, "Vexlings.Exceptions.EntityNotFoundException", "The requested item does not exist.", what);
}

std::string DumpJson(const nlohmann::json& value) {
    // A text from the request (a path, a name) need not be UTF-8; the answer is written anyway.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json ParseJsonBody(const std::string& body, const std::string& parameterName, const std::string& userMessage) {
    // Both handlers are empty on purpose: broken JSON and too deep a nesting leave the try block
    // and meet in the one refusal below. The length_error comes from the parser callback and is
    // not a JSON exception, so it needs its own handler.
    try {
        // A nesting beyond the client's own limit is refused while it is read, before it is kept.
        return nlohmann::json::parse(body, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxJsonDepth) throw std::length_error("nested too deeply");
            return true;
        });
    } catch (const nlohmann::json::exception&) {
    } catch (const std::length_error&) {
    }
    throw ApiError::IncorrectParameter(parameterName, userMessage);
}

std::vector<std::int64_t> ParseIdList(const std::string& body, const std::string& parameterName) {
    const nlohmann::json list = ParseJsonBody(body, parameterName, "The request could not be read.");
    if (!list.is_array()) throw ApiError::IncorrectParameter(parameterName, "The request could not be read.");
    std::vector<std::int64_t> ids;
    ids.reserve(list.size());
    for (const auto& id : list) {
        // The library keeps a non-negative number as unsigned, so 9223372036854775808 still counts
        // as an integer and would turn negative when read as int64. The range test stops it first.
        if (!id.is_number_integer() || (id.is_number_unsigned() && id.get<std::uint64_t>() > INT64_MAX))
            throw ApiError::IncorrectParameter(parameterName, "The request could not be read.");
        ids.push_back(id.get<std::int64_t>());
    }
    return ids;
}

std::map<std::string, std::string> ParseForm(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last field has no '&' after it, so its end is the text's size and the next start
        // lies past it, which ends the loop. For "a=1&b=2" the parts are 0 to 3 and 4 to 7. Empty
        // parts, as in "a=1&&b=2", are skipped.
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            // Only the first '=' splits, so "a=b=c" gives a the value "b=c", and a part without
            // one is a name with an empty value. Decoding comes after the split, which lets an
            // escaped '&' or '=' stay inside a value.
            const std::size_t equals = part.find('=');
            try {
                const std::string name = UrlDecode(part.substr(0, equals));
                // The first value of a repeated field counts.
                fields.emplace(name, equals == std::string::npos ? std::string() : UrlDecode(part.substr(equals + 1)));
            } catch (const std::invalid_argument&) {
                throw ApiError::IncorrectParameter("body", "The request could not be read.");
            }
        }
        start = end + 1;
    }
    return fields;
}

} // namespace Vexlings::DevServer
