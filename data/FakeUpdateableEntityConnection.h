#pragma once
// An in-memory entity connection that also saves: a record without an id (below 1) gets the next
// free id, a record with an id replaces the one held.

#include <algorithm>

#include "data/FakeCachedEntityConnection.h"
#include "data/IUpdateableEntityConnection.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

namespace Vexlings::Models::Caching {

template <class T>
class FakeUpdateableEntityConnection : public FakeCachedEntityConnection<T>, public IUpdateableEntityConnection<T> {
public:
    using FakeCachedEntityConnection<T>::FakeCachedEntityConnection;

    // Returns the record given.
    std::shared_ptr<T> Update(std::shared_ptr<T> modifiedEntity) override {
        if (modifiedEntity == nullptr) throw vx::ArgumentNullException("modifiedEntity");
        std::lock_guard guard(this->_recordsLock);
        auto& records = this->_records;
        if (modifiedEntity->Id() < 1) {
            std::int32_t highest = 0;
            for (const auto& record : records) highest = std::max(highest, record->Id());
            modifiedEntity->SetId(highest + 1);
        } else {
            const std::int32_t id = modifiedEntity->Id();
            records.erase(std::remove_if(records.begin(), records.end(), [id](const auto& r) { return r->Id() == id; }),
                          records.end());
        }
        records.push_back(modifiedEntity);
        return modifiedEntity;
    }

    // Succeeds the callbacks with the saved record; a failed save fails them.
    void UpdateAsync(std::shared_ptr<T> modifiedEntity, typename IUpdateableEntityConnection<T>::Handler callbacks) override {
        // Reports to the handler as the caller started it, without a start of its own.
        std::shared_ptr<T> saved;
        try {
            saved = Update(std::move(modifiedEntity));
        } catch (...) {
            Game::Utils::CallbacksExtensions::Fail(callbacks, vx::ExceptionMessage(std::current_exception()),
                                                   std::current_exception());
            return;
        }
        Game::Utils::CallbacksExtensions::SucceedWithResult(callbacks, std::move(saved));
    }
};

} // namespace Vexlings::Models::Caching
