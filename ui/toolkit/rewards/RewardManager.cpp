/*
 * Keeps two static lists: receivers registered per reward type, and receivers the show still waits
 * for. Delivery marks a receiver as pending, hands it the reward, and clears the mark at once if
 * it refuses; an animating receiver clears it later through NotifyReceiverCompletion. Entries of
 * destroyed engine objects are dropped when the lists are read for delivery or counting.
 */
#include "ui/toolkit/rewards/RewardManager.h"

#include "models/economy/Reward.h"

#include <algorithm>

namespace Vexlings::Game::Menu {

RewardManager::Entry RewardManager::MakeEntry(IRewardReceiver* receiver) {
    Entry entry;
    entry.receiver = receiver;
    // A receiver that is no engine object, such as PauseRewardReception, gets no owner. Its entry
    // counts as alive until removed, so the receiver must outlive it.
    if (auto* object = dynamic_cast<vx::Object*>(receiver)) entry.owner = vx::ObjectRef<vx::Object>(object);
    return entry;
}

void RewardManager::RegisterReceiver(Models::RewardType type, IRewardReceiver* receiver) {
    if (!receiver) return;
    std::vector<Entry>& list = _receivers[type];
    std::erase_if(list, [](const Entry& e) { return !e.Alive(); });
    if (std::any_of(list.begin(), list.end(), [receiver](const Entry& e) { return e.receiver == receiver; })) return;
    list.insert(list.begin(), MakeEntry(receiver));
}

std::vector<RewardManager::IRewardReceiver*> RewardManager::GetAllRewardReceivers(Models::RewardType type) {
    std::vector<IRewardReceiver*> result;
    const auto found = _receivers.find(type);
    if (found == _receivers.end()) return result;
    std::erase_if(found->second, [](const Entry& e) { return !e.Alive(); });
    for (const Entry& entry : found->second) result.push_back(entry.receiver);
    return result;
}

int RewardManager::DeliverToReceivers(const Models::Reward& reward) {
    int pending = 0;
    // The loop runs over a copy, so a receiver registered during delivery does not disturb it.
    for (IRewardReceiver* receiver : GetAllRewardReceivers(reward.Type)) {
        if (!receiver->IsActive() || !receiver->CanReceiveReward(reward)) continue;
        // Pending before it starts: a receiver that ends at once reports before this returns.
        AddPendingReceiver(receiver);
        if (receiver->ReceiveReward(reward)) {
            // A receiver may have accepted and already reported, in which case it is not counted.
            if (IsPending(receiver)) ++pending;
        } else {
            NotifyReceiverCompletion(receiver);
        }
    }
    return pending;
}

void RewardManager::AddPendingReceiver(IRewardReceiver* receiver) {
    if (receiver && !IsPending(receiver)) _pendingProcessingReceivers.push_back(MakeEntry(receiver));
}

// A report from a receiver that is not pending changes nothing.
void RewardManager::NotifyReceiverCompletion(IRewardReceiver* receiver) {
    const auto at = std::find_if(_pendingProcessingReceivers.begin(), _pendingProcessingReceivers.end(),
                                 [receiver](const Entry& e) { return e.receiver == receiver; });
    if (at != _pendingProcessingReceivers.end()) _pendingProcessingReceivers.erase(at);
}

bool RewardManager::IsPending(const IRewardReceiver* receiver) {
    return std::any_of(_pendingProcessingReceivers.begin(), _pendingProcessingReceivers.end(),
                       [receiver](const Entry& e) { return e.receiver == receiver; });
}

int RewardManager::PendingReceiversCount() {
    // Destroyed receivers can no longer report, so they must not hold the show.
    std::erase_if(_pendingProcessingReceivers, [](const Entry& e) { return !e.Alive(); });
    return static_cast<int>(_pendingProcessingReceivers.size());
}

void RewardManager::ResetForNewRun() {
    _receivers.clear();
    _pendingProcessingReceivers.clear();
}

} // namespace Vexlings::Game::Menu
