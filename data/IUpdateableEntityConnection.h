#pragma once
// A connection that saves modified entities of its type. The untyped base lets a cached set,
// which knows its connection only as an ICachedEntityConnection, find out whether it can save.

#include <memory>

#include "data/CacheEntityType.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

namespace Vexlings::Models {
class VexlingsEntity;
}

namespace Vexlings::Models::Caching {

class IUpdateableEntityConnectionBase {
public:
    virtual ~IUpdateableEntityConnectionBase() = default;
    // The T of the IUpdateableEntityConnection<T> this is.
    virtual const CacheEntityType& UpdatedEntityType() const = 0;
    virtual std::shared_ptr<VexlingsEntity> UpdateEntity(std::shared_ptr<VexlingsEntity> modifiedEntity) = 0;
    // `callbacks` takes results of type std::shared_ptr of the updated type.
    virtual void UpdateEntityAsync(std::shared_ptr<VexlingsEntity> modifiedEntity,
                                   std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<>> callbacks) = 0;
};

template <class T>
class IUpdateableEntityConnection : public IUpdateableEntityConnectionBase {
public:
    virtual std::shared_ptr<T> Update(std::shared_ptr<T> modifiedEntity) = 0;
    using Handler = std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<std::shared_ptr<T>>>;

    virtual void UpdateAsync(std::shared_ptr<T> modifiedEntity, Handler callbacks) = 0;

    const CacheEntityType& UpdatedEntityType() const final { return CacheEntityType::Of<T>(); }
    std::shared_ptr<VexlingsEntity> UpdateEntity(std::shared_ptr<VexlingsEntity> modifiedEntity) final {
        return Update(std::dynamic_pointer_cast<T>(std::move(modifiedEntity)));
    }
    void UpdateEntityAsync(std::shared_ptr<VexlingsEntity> modifiedEntity,
                           std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<>> callbacks) final {
        UpdateAsync(std::dynamic_pointer_cast<T>(std::move(modifiedEntity)),
                    std::dynamic_pointer_cast<Game::Battlefield::GUI::ISuccessFailureHandler<std::shared_ptr<T>>>(
                        std::move(callbacks)));
    }
};

} // namespace Vexlings::Models::Caching
