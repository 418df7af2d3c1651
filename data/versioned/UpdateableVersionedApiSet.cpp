/*
 * Posts a changed entity to the server, puts the returned copy into the set's map and asks for the
 * cache file to be written. UpdateEntityAsync checks the declared type, gathers the map, type name
 * and file writer into a helper object, and starts SaveEntity as a routine on it. The map changes
 * only after the server has answered, so a failed request leaves the held entity as it was.
 */
#include "data/versioned/UpdateableVersionedApiSet.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "data/versioned/CacheFileSaver.h"
#include "data/versioned/UpdateableVersionedApiSetAsyncFix.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/RestExtensions.h"

namespace Vexlings::Game::Data {

namespace co = Utils::Coroutines;

namespace {

// The caller's handler takes the saved entity when it is a handler of that type; otherwise it
// hears of the save only.
template <class Entity>
std::shared_ptr<Battlefield::GUI::Callbacks<Entity>> TypedHandler(
    const std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>& callbacks) {
    // A null handler also fails this cast and takes the second return.
    if (auto typed = std::dynamic_pointer_cast<Battlefield::GUI::ISuccessFailureHandler<Entity>>(callbacks))
        return Utils::CallbacksExtensions::WrapNew<Entity>(typed);
    return Utils::CallbacksExtensions::WrapNew<Entity>(callbacks);
}

} // namespace

// The three checks run after the members are set, so they test the moved-in values, and SaveEntity
// can use all three without testing them again.
template <class TEntity>
UpdateableVersionedApiSetAsyncFix<TEntity>::UpdateableVersionedApiSetAsyncFix(std::shared_ptr<EntityMap> data,
                                                                              std::string entityTypeName,
                                                                              std::shared_ptr<CacheFileSaver> cacheFile)
    : _data(std::move(data)), _entityTypeName(std::move(entityTypeName)), _cacheFile(std::move(cacheFile)) {
    if (!_data) throw vx::ArgumentNullException("data");
    if (_entityTypeName.empty()) throw vx::ArgumentNullException("entityTypeName");
    if (!_cacheFile) throw vx::ArgumentNullException("cacheFile");
}

// A static routine that takes the helper as a shared pointer: the pointer lives in the routine's
// own frame, so the map and the file writer stay alive across each yield.
template <class TEntity>
co::StepSequence<std::shared_ptr<TEntity>> UpdateableVersionedApiSetAsyncFix<TEntity>::SaveEntity(
    std::shared_ptr<UpdateableVersionedApiSetAsyncFix> self, Entity modifiedEntity,
    std::shared_ptr<Battlefield::GUI::Callbacks<Entity>> callbacks) {
    // This also catches an entity of another class than TEntity, because the cast in
    // UpdateEntityAsync turns it into null.
    if (!modifiedEntity) throw vx::ArgumentNullException("modifiedEntity");
    auto call = Utils::ExtensionMethods::CallAsync<Entity>(
        std::make_shared<ApiProxy::RequestParametersWithData>(ApiProxy::ApiConfig::Urls::SingleEntitySave(), modifiedEntity,
                                                              self->_entityTypeName),
        callbacks);
    co_yield call;
    Entity saved = call->Result();
    // Tested before the id is read. The slot is chosen by the id of the server's copy, not by that
    // of the entity sent.
    if (!saved) throw vx::InvalidOperationException("The server answered the save of a " + self->_entityTypeName + " with no entity");
    (*self->_data)[saved->Id()] = saved;
    // The whole map goes to the file after any save in progress. The result waits until the map
    // has been serialised, since the caller may change the entity again once it has it; the
    // write itself is waited for by nobody.
    self->_cacheFile->Save();
    // Read before the routine yields again, so the loop waits for the request made just above and
    // not for a later one.
    const std::uint64_t request = self->_cacheFile->LastRequest();
    while (!self->_cacheFile->IsSerialised(request)) co_yield co::NextStep{};
    co_yield saved;
}

template <class TEntity>
std::shared_ptr<Models::VexlingsEntity> UpdateableVersionedApiSet<TEntity>::UpdateEntity(
    const Models::Caching::CacheEntityType& /*declared*/, std::shared_ptr<Models::VexlingsEntity> /*modifiedEntity*/) {
    throw vx::NotSupportedException("Syncronous update is not supported when dealing with API. Use UpdateAsync instead.");
}

// Returns as soon as the routine is started. A wrong declared type is thrown to the caller here,
// while a missing entity or a failed request shows up later, inside the routine.
template <class TEntity>
void UpdateableVersionedApiSet<TEntity>::UpdateEntityAsync(const Models::Caching::CacheEntityType& declared,
                                                           std::shared_ptr<Models::VexlingsEntity> modifiedEntity,
                                                           std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>> callbacks) {
    using Entity = std::shared_ptr<TEntity>;
    // The types must match exactly: a base or derived type is refused, whereas reading from the
    // set accepts a base type.
    if (declared.Type() != typeid(TEntity))
        throw vx::InvalidOperationException(vx::Format("You cannot update entities of type '{0}' in a Set of type '{1}'.",
                                                       declared.Name(), this->EntityType().Name()));
    // The helper's constructor refuses a null map, so a set that has loaded nothing yet needs its
    // empty map first.
    this->EnsureInitialized();
    auto fix = std::make_shared<UpdateableVersionedApiSetAsyncFix<TEntity>>(this->_data, this->EntityType().Name(),
                                                                            this->Saver());
    co::Async::Start(
        [fix](Entity entity, std::shared_ptr<Battlefield::GUI::Callbacks<Entity>> handler) {
            return UpdateableVersionedApiSetAsyncFix<TEntity>::SaveEntity(fix, std::move(entity), std::move(handler));
        },
        std::dynamic_pointer_cast<TEntity>(std::move(modifiedEntity)), TypedHandler<Entity>(callbacks));
}

// The member templates are defined in this source file, so each entity type that can be saved
// needs its line here or the program does not link. The same type also needs its line for
// VersionedApiSet, the base class.
template class UpdateableVersionedApiSet<Models::Banner>;
template class UpdateableVersionedApiSet<Models::Block>;
template class UpdateableVersionedApiSet<Models::ColorSet>;
template class UpdateableVersionedApiSet<Models::FortressFull>;
template class UpdateableVersionedApiSet<Models::Joint>;
template class UpdateableVersionedApiSet<Models::Material>;

} // namespace Vexlings::Game::Data
