// Static data by row version, by type and by ids, its writes (admins only), and the admin
// endpoints of the fortress revalidation.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

namespace Vexlings::DevServer {

namespace {

// Reads state.Static, so callers hold the state's lock. They also call RequireSession first, so
// the session is checked before the type is looked up. The route's pattern must have a "{type}"
// segment, or at() throws std::out_of_range, which Dispatch does not turn into an answer.
std::string KnownType(const ApiRequest& request, const ServerState& state) {
    const std::string type = request.Parameters.at("type");
    if (!state.Static.Has(type)) throw ApiError::NotFound("No entities of type " + type);
    return type;
}

// The version is read before the lock is taken, as it needs nothing but the request; the session
// and the data are then read under one lock.
ApiResponse Collections(ApiRequest& request, ApiContext& context) {
    const long long version = request.NumberParameter("version");
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Json(context.State.Static.Collections(version).dump());
}

ApiResponse ChangedSince(ApiRequest& request, ApiContext& context) {
    const long long version = request.NumberParameter("version");
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Json(context.State.Static.ChangedSince(KnownType(request, context.State), version).dump());
}

ApiResponse All(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Json(context.State.Static.All(KnownType(request, context.State)).dump());
}

// The id list comes from the body and is parsed before locking, so a long list does not hold up
// other requests.
ApiResponse Some(ApiRequest& request, ApiContext& context) {
    const std::vector<std::int64_t> ids = ParseIdList(request.Body, "ids");
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Json(context.State.Static.Some(KnownType(request, context.State), ids).dump());
}

// Checks run from the request outwards: readable JSON, a record with an id, then under the lock
// the session, the type and the admin role. Nothing is stored until all of them have passed.
ApiResponse Save(ApiRequest& request, ApiContext& context) {
    nlohmann::json record;
    try {
        record = nlohmann::json::parse(request.Body);
    } catch (const nlohmann::json::exception&) {
        throw ApiError::IncorrectParameter("entity", "The request could not be read.");
    }
    // A negative result from IdOf stands for a record without a usable id; id 0 passes.
    if (!record.is_object() || StaticData::IdOf(record) < 0)
        throw ApiError::IncorrectParameter("entity", "The record has no id.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const std::string type = KnownType(request, context.State);
    RequireAdmin(session, context.State);
    // The record is moved into Save, so the log line and the answer use the returned one.
    const nlohmann::json saved = context.State.Static.Save(type, std::move(record));
    context.Log.Write("STATIC " + type + " " + std::to_string(StaticData::IdOf(saved)) + " saved by player " +
                      std::to_string(session.PlayerId));
    return ApiResponse::Json(saved.dump());
}

// The fortress revalidation of the admin panel; nothing waits for it on this server.
ApiResponse AdminOnly(ApiRequest& request, ApiContext& context, std::string answer) {
    // The lock is a local that lasts to the end of the function, so the session and the role are
    // judged on the same state.
    auto lock = context.State.Lock();
    RequireAdmin(RequireSession(request, context.State), context.State);
    return answer.empty() ? ApiResponse::Empty() : ApiResponse::Json(std::move(answer));
}

} // namespace

// Each handler captures `context` by reference, so the context must outlive the router. No two of
// these patterns fit the same request, since they differ in verb, segment count or a literal
// segment; a new pattern that overlaps one of them has to be placed with care, because the first
// match wins.
void AddStaticDataRoutes(RestRouter& router, ApiContext& context) {
    router.Add("GET", "/api/fortressfull/admin/getalltorevalidate",
               [&context](ApiRequest& request) { return AdminOnly(request, context, "[]"); });
    router.Add("POST", "/api/fortressfull/admin/updatevalidationoutcome",
               [&context](ApiRequest& request) { return AdminOnly(request, context, ""); });
    router.Add("POST", "/api/admin/notifyretiredfortresses",
               [&context](ApiRequest& request) { return AdminOnly(request, context, ""); });
    router.Add("GET", "/api/staticdata/version/{version}",
               [&context](ApiRequest& request) { return Collections(request, context); });
    router.Add("GET", "/api/{type}/all/version/{version}",
               [&context](ApiRequest& request) { return ChangedSince(request, context); });
    router.Add("GET", "/api/{type}/all", [&context](ApiRequest& request) { return All(request, context); });
    router.Add("POST", "/api/{type}/some", [&context](ApiRequest& request) { return Some(request, context); });
    router.Add("POST", "/api/{type}/save", [&context](ApiRequest& request) { return Save(request, context); });
}

} // namespace Vexlings::DevServer
