/*
 * Maps each lock id to a list of sequence addresses in arrival order, and keeps an id only while
 * its list has members, so that a key lookup alone answers Contains.
 */
#include "runtime/routines/LockQueue.h"

#include <algorithm>

namespace Vexlings::Game::Utils::Coroutines {

std::map<std::string, std::vector<const IStepSequence*>>& LockQueue::LockedCoroutines() {
    // Never destroyed, so that routine bodies torn down at process exit can still leave it.
    static auto& lockedCoroutines = *new std::map<std::string, std::vector<const IStepSequence*>>;
    return lockedCoroutines;
}

bool LockQueue::Contains(const std::string& lockID) { return LockedCoroutines().contains(lockID); }

bool LockQueue::First(const std::string& lockID, const IStepSequence* sequence) {
    // Looked up with find, since operator[] would insert an empty list that Contains then reports
    // as an entry.
    const auto found = LockedCoroutines().find(lockID);
    return found != LockedCoroutines().end() && !found->second.empty() && found->second.front() == sequence;
}

void LockQueue::Add(const std::string& lockID, const IStepSequence* sequence) {
    auto& list = LockedCoroutines()[lockID];
    // Adding a sequence twice keeps its earlier place in the queue.
    if (std::find(list.begin(), list.end(), sequence) == list.end()) list.push_back(sequence);
}

bool LockQueue::Remove(const std::string& lockID, const IStepSequence* sequence) {
    auto& locked = LockedCoroutines();
    const auto found = locked.find(lockID);
    if (found == locked.end()) return false;
    auto& list = found->second;
    const auto position = std::find(list.begin(), list.end(), sequence);
    const bool removed = position != list.end();
    if (removed) list.erase(position);
    // With {A, B}, removing A returns true and leaves B first; removing an unlisted C returns
    // false.
    if (!list.empty()) return removed;
    locked.erase(found);
    return true;
}

} // namespace Vexlings::Game::Utils::Coroutines
