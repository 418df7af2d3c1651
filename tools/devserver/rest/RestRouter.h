#pragma once
// Chooses the route of a request by verb and path. A pattern is a path of literal segments and
// "{name}" segments that take any one segment as a path parameter; patterns are compared in the
// order they were added, so specific ones go before general ones.

#include "tools/devserver/rest/ApiExchange.h"

#include <functional>
#include <string>
#include <vector>

namespace Vexlings::DevServer {

class RestRouter {
public:
    using Handler = std::function<ApiResponse(ApiRequest&)>;

    // `pattern` in lower case, e.g. "/api/{type}/all/version/{version}".
    void Add(const std::string& method, const std::string& pattern, Handler handler);
    // The route's answer; a route's ApiError becomes its answer; no route is a 404 error body.
    ApiResponse Dispatch(ApiRequest& request) const;

private:
    struct Route {
        std::string Method;
        std::vector<std::string> Segments;
        Handler Answer;
    };
    std::vector<Route> _routes;
};

std::vector<std::string> SplitPath(const std::string& path);

} // namespace Vexlings::DevServer
