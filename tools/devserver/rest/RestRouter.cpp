/*
 * Answers a request with the first added route whose verb and path segments fit it. SplitPath cuts
 * the patterns once, in Add, and each incoming path in Dispatch, so the two are compared segment
 * by segment. Dispatch fills the request's path parameters before it calls the handler and turns
 * an ApiError the handler throws into a response.
 */
#include "tools/devserver/rest/RestRouter.h"

namespace Vexlings::DevServer {

// Empty pieces are dropped, so "/api//block/all/" gives "api", "block" and "all".
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

void RestRouter::Add(const std::string& method, const std::string& pattern, Handler handler) {
    _routes.push_back({method, SplitPath(pattern), std::move(handler)});
}

ApiResponse RestRouter::Dispatch(ApiRequest& request) const {
    const std::vector<std::string> segments = SplitPath(request.Path);
    for (const Route& route : _routes) {
        if (route.Method != request.Method || route.Segments.size() != segments.size()) continue;
        std::map<std::string, std::string> parameters;
        bool matches = true;
        for (std::size_t i = 0; i < segments.size() && matches; ++i) {
            const std::string& part = route.Segments[i];
            // A parameter needs a name between its braces; "{}" is compared as literal text.
            if (part.size() > 2 && part.front() == '{' && part.back() == '}')
                parameters[part.substr(1, part.size() - 2)] = segments[i];
            else
                matches = part == segments[i];
        }
        if (!matches) continue;
        // Stored only after a full match, so a route that fails halfway leaves nothing in the
        // request.
        request.Parameters = std::move(parameters);
        try {
            return route.Answer(request);
        } catch (const ApiError& error) {
            return {error.Status, error.Body, error.ContentType, {}};
        }
    }
    const ApiError missing = ApiError::NotFound("No endpoint " + request.Method + " " + request.Path);
    return {missing.Status, missing.Body, missing.ContentType, {}};
}

} // namespace Vexlings::DevServer
