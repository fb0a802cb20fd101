/*
 * Implements events whose state is shared through a registry of weak pointers keyed by name.
 * Objects hold the strong references, while the registry only lets later objects find a live
 * state. Two locks divide the work: registryMutex guards the map, and each state's own mutex
 * guards its flag.
 */
#include "NamedEvent.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

struct NamedEvent::State {
    explicit State(bool manual, bool set) : manualReset(manual), isSet(set) {}
    std::mutex mutex;
    std::condition_variable changed;
    const bool manualReset;
    bool isSet;
};

namespace {

// Live events by name; an entry dies with the last object that uses it.
std::mutex registryMutex;
std::map<QString, std::weak_ptr<NamedEvent::State>>& registry() {
    static std::map<QString, std::weak_ptr<NamedEvent::State>> events;
    return events;
}

} // namespace

NamedEvent::NamedEvent(const QString& name, ResetMode reset, bool initiallySet) : name_(name) {
    const bool manual = reset == ResetMode::Manual;
    if (name.isEmpty()) {
        state_ = std::make_shared<State>(manual, initiallySet);
        return;
    }
    // Held across lookup and creation, so two threads asking for the same new name cannot end up
    // with separate states.
    std::lock_guard guard(registryMutex);
    auto& slot = registry()[name];
    state_ = slot.lock();
    if (!state_) {
        state_ = std::make_shared<State>(manual, initiallySet);
        slot = state_;
    }
}

NamedEvent::~NamedEvent() {
    if (name_.isEmpty())
        return;
    std::lock_guard guard(registryMutex);
    // Our own reference must go first, or expired() could not be true for the last user and the
    // entry would stay behind.
    state_.reset();
    auto found = registry().find(name_);
    if (found != registry().end() && found->second.expired())
        registry().erase(found);
}

void NamedEvent::Set() {
    {
        std::lock_guard guard(state_->mutex);
        state_->isSet = true;
    }
    // An auto-reset event can satisfy just one waiter, so waking more would be pointless.
    if (state_->manualReset)
        state_->changed.notify_all();
    else
        state_->changed.notify_one();
}

void NamedEvent::Reset() {
    std::lock_guard guard(state_->mutex);
    state_->isSet = false;
}

bool NamedEvent::Wait(int timeoutMs) {
    std::unique_lock lock(state_->mutex);
    // The predicate is checked before sleeping and after each wake-up, so an earlier Set() counts
    // and a spurious wake-up does not.
    const bool set = state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                              [this] { return state_->isSet; });
    if (set && !state_->manualReset)
        state_->isSet = false;
    return set;
}

bool NamedEvent::IsSet() const {
    std::lock_guard guard(state_->mutex);
    return state_->isSet;
}
