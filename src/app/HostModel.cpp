/*
 * Holds the current host state and hands each real change to the registered observers.
 */
#include "app/HostModel.h"

namespace tandrel {

int HostModel::addObserver(Observer observer) {
    const int id = nextObserverId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void HostModel::removeObserver(int id) {
    observers_.erase(id);
}

void HostModel::publish(HostState next) {
    if (next == state_)
        return;
    // Replaced before the observers run, so state() already gives them the new value.
    HostState before = std::exchange(state_, std::move(next));
    // Copy first: an observer may add or remove observers.
    auto observers = observers_;
    for (auto& [id, observer] : observers)
        observer(before);
}

void HostModel::hostGone() {
    // Emptied before the call, so a second hostGone() does nothing.
    if (auto gone = std::exchange(gone_, nullptr))
        gone();
}

} // namespace tandrel
