#pragma once
// The reward show's side that the interface's reward receivers speak to: receivers register per
// reward type (newest first) and report when they have counted a reward in; the show waits while a
// receiver it handed a reward to is still pending.

#include "ui/toolkit/rewards/IRewardReceiver.h"

#include "base/types/ObjectRef.h"
#include "models/economy/RewardType.h"

#include <map>
#include <vector>

namespace Vexlings::Game::Menu {

class RewardManager {
public:
    using IRewardReceiver = Battlefield::GUI::IRewardReceiver;

    RewardManager() = delete;

    // Adds the receiver at the front of the type's list; one already there is not added again.
    static void RegisterReceiver(Models::RewardType type, IRewardReceiver* receiver);
    // The registered receivers of the type, newest first; destroyed ones are dropped on the way.
    static std::vector<IRewardReceiver*> GetAllRewardReceivers(Models::RewardType type);
    // Hands the reward to every active receiver of its type that takes it; those that animate are
    // pending until they report. Returns how many are pending for it.
    static int DeliverToReceivers(const Models::Reward& reward);
    // Keeps the show waiting until the receiver reports (a receiver that animates, a pause token).
    static void AddPendingReceiver(IRewardReceiver* receiver);
    // A receiver finished counting a reward in: it is no longer pending.
    static void NotifyReceiverCompletion(IRewardReceiver* receiver);
    static bool IsPending(const IRewardReceiver* receiver);
    static int PendingReceiversCount();
    // Forgets every receiver (a new run of the game).
    static void ResetForNewRun();

private:
    struct Entry {
        IRewardReceiver* receiver = nullptr;
        // The receiver's engine object when it is one: a destroyed one is dropped.
        vx::ObjectRef<vx::Object> owner;
        bool Alive() const { return receiver && (!owner.has_value() || owner.alive()); }
    };
    static Entry MakeEntry(IRewardReceiver* receiver);

    static inline std::map<Models::RewardType, std::vector<Entry>> _receivers;
    static inline std::vector<Entry> _pendingProcessingReceivers;
};

} // namespace Vexlings::Game::Menu
