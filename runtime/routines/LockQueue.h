#pragma once
// The queues of routines that share a lock id: the first sequence of an id's list holds the lock,
// the others wait in the order they were added. Sequences are compared by identity. Shared by the
// whole process, main thread only.

#include <map>
#include <string>
#include <vector>

namespace Vexlings::Game::Utils::Coroutines {

class IStepSequence;

class LockQueue {
public:
    LockQueue() = delete;

    // The id has an entry (its list is not empty).
    static bool Contains(const std::string& lockID);
    // The id's list starts with this very sequence.
    static bool First(const std::string& lockID, const IStepSequence* sequence);
    // Appends the sequence to the id's list unless it is already in it.
    static void Add(const std::string& lockID, const IStepSequence* sequence);
    // False when the id has no entry; otherwise removes the sequence when present and gives true
    // when the list is then empty (the entry is dropped), else whether the sequence was removed.
    static bool Remove(const std::string& lockID, const IStepSequence* sequence);

private:
    static std::map<std::string, std::vector<const IStepSequence*>>& LockedCoroutines();
};

} // namespace Vexlings::Game::Utils::Coroutines
