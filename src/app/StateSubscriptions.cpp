/*
 * Turns each change of the host's state into one JSON line and pushes it to the subscribed
 * streams. changed() compares the new state with last_, and add() builds its snapshot from that
 * same last_, so a subscriber's first change is a difference from exactly what it was sent. Both
 * take their number from sequence_: a snapshot sent after change 4 says 4, and the next change
 * says 5. The observer captures this, so the destructor has to remove it.
 */
#include "app/StateSubscriptions.h"

#include <algorithm>

namespace tandrel {

namespace {
std::string dumped(const nlohmann::json& message) {
    // By default dump() throws on a string that is not valid UTF-8; with replace it writes U+FFFD
    // instead.
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

StateSubscriptions::StateSubscriptions(HostModel& host, LogSink onLog)
    : host_(host), onLog_(std::move(onLog)), last_(toJson(host.state())) {
    observer_ = host_.addObserver([this](const HostState&) { changed(); });
}

StateSubscriptions::~StateSubscriptions() {
    host_.removeObserver(observer_);
}

void StateSubscriptions::add(std::shared_ptr<LocalStream> subscriber) {
    nlohmann::json snapshot = last_;
    snapshot["v"] = version;
    snapshot["seq"] = sequence_;
    snapshot["event"] = "snapshot";
    if (send(*subscriber, dumped(snapshot)))
        subscribers_.push_back(std::move(subscriber));
}

void StateSubscriptions::end() {
    nlohmann::json farewell = {{"v", version}, {"seq", sequence_}, {"event", "quit"}};
    const std::string line = dumped(farewell);
    for (const auto& subscriber : subscribers_)
        send(*subscriber, line);
    subscribers_.clear();
}

void StateSubscriptions::changed() {
    const nlohmann::json now = toJson(host_.state());
    // Only the members that changed; the same message goes to every subscriber.
    nlohmann::json change = nlohmann::json::object();
    for (const auto& [key, value] : now.items())
        if (!last_.contains(key) || last_[key] != value)
            change[key] = value;
    last_ = now;
    if (change.empty())
        return;
    change["v"] = version;
    // Counted only once something differs, so a notification without a difference leaves no gap in
    // the numbers.
    change["seq"] = ++sequence_;
    change["event"] = "change";
    const std::string line = dumped(change);
    std::erase_if(subscribers_, [&](const auto& subscriber) { return !send(*subscriber, line); });
}

bool StateSubscriptions::send(LocalStream& subscriber, const std::string& line) {
    switch (subscriber.push(line)) {
    case LocalStream::Push::queued:
        return true;
    case LocalStream::Push::closed:
        return false;
    case LocalStream::Push::overflowed:
        writeLog(onLog_, "Dropped a state subscriber that fell " +
                             std::to_string(LocalStream::queueLimit) + " changes behind");
        return false;
    }
    return false;
}

} // namespace tandrel
