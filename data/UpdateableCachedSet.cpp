/*
 * Saves modified entities through the set's own connection. Both update forms first pass
 * UpdateableConnection, which finds a connection able to save the declared type or throws, so even
 * in the asynchronous form a refused type reaches the caller as an exception, not through the
 * callbacks.
 */
#include "data/UpdateableCachedSet.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "data/IUpdateableEntityConnection.h"

namespace Vexlings::Models::Caching {

IUpdateableEntityConnectionBase& UpdateableCachedSet::UpdateableConnection(const CacheEntityType& declared) {
    EnsureCacheValidity({});
    const CacheEntityType& held = Connection()->EntityType();
    // The types must match exactly, unlike in lookups: a set of blocks answers a request for
    // VexlingsEntity but refuses an update declared as one.
    if (declared.Type() != held.Type())
        throw vx::InvalidOperationException(vx::Format("You cannot update entities of type '{0}' in a CachedSet of type '{1}'.",
                                                       declared.Name(), held.Name()));
    // Null when the connection cannot save at all. The type is compared too, because the
    // connection casts the entity to its own type and a mismatch could turn it into null.
    auto* updateable = dynamic_cast<IUpdateableEntityConnectionBase*>(Connection().get());
    if (updateable == nullptr || updateable->UpdatedEntityType().Type() != declared.Type())
        throw vx::InvalidOperationException(vx::Format(
            "You cannot update entities of type '{0}' because they have not an IUpdateableEntityConnection<{0}> associated with.",
            declared.Name()));
    return *updateable;
}

std::shared_ptr<VexlingsEntity> UpdateableCachedSet::UpdateEntity(const CacheEntityType& declared,
                                                                  std::shared_ptr<VexlingsEntity> modifiedEntity) {
    return UpdateableConnection(declared).UpdateEntity(std::move(modifiedEntity));
}

void UpdateableCachedSet::UpdateEntityAsync(const CacheEntityType& declared, std::shared_ptr<VexlingsEntity> modifiedEntity,
                                            std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<>> callbacks) {
    UpdateableConnection(declared).UpdateEntityAsync(std::move(modifiedEntity), std::move(callbacks));
}

} // namespace Vexlings::Models::Caching
