#pragma once
// A cached set whose entities can be saved back to their source, synchronously or as an
// operation reported to a completion handler.

#include <memory>

#include "data/ICachedSet.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Models::Caching {

class IUpdateableCachedSet : public virtual ICachedSet {
public:
    template <class T>
    std::shared_ptr<T> Update(std::shared_ptr<T> modifiedEntity) {
        return std::dynamic_pointer_cast<T>(UpdateEntity(CacheEntityType::Of<T>(), std::move(modifiedEntity)));
    }
    // The callbacks receive the saved entity.
    template <class T>
    void UpdateAsync(std::shared_ptr<T> modifiedEntity,
                     std::shared_ptr<Game::Battlefield::GUI::Callbacks<std::shared_ptr<T>>> callbacks) {
        UpdateEntityAsync(CacheEntityType::Of<T>(), std::move(modifiedEntity), std::move(callbacks));
    }

    // The untyped forms; `declared` is the T of the call.
    virtual std::shared_ptr<VexlingsEntity> UpdateEntity(const CacheEntityType& declared,
                                                         std::shared_ptr<VexlingsEntity> modifiedEntity) = 0;
    // `callbacks` takes results of type std::shared_ptr of the declared type.
    virtual void UpdateEntityAsync(const CacheEntityType& declared, std::shared_ptr<VexlingsEntity> modifiedEntity,
                                   std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<>> callbacks) = 0;
};

} // namespace Vexlings::Models::Caching
