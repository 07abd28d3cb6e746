#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tandrel {

class SyncConnection;

// Counts connections that have not authenticated yet, in total and per source address, so a
// flood of idle connections cannot take every thread (sshd's MaxStartups). Once the places are
// taken, a newcomer takes the place of a session that finished the key agreement and has sent
// nothing since, so strangers who say nothing cannot keep a phone out for as long as they wait.
class SessionAdmission : public std::enable_shared_from_this<SessionAdmission> {
  public:
    using Clock = std::chrono::steady_clock;

    // Held by one unauthenticated session; gives its place back when released or destroyed.
    class Ticket {
      public:
        Ticket() = default;
        Ticket(std::weak_ptr<SessionAdmission> owner, std::uint64_t id);
        ~Ticket();
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;

        // The peer has sent its part of the key agreement and nothing since: from now on a
        // newcomer may take this place.
        void markSilent();
        // A message arrived. False when the place went to a newcomer first: the session then ends
        // without answering, since its connection is being shut down.
        bool markHeard();
        void release();

      private:
        std::weak_ptr<SessionAdmission> owner_;
        std::uint64_t id_ = 0;
    };

    // Where a connection comes from, as the caps count it: an IPv4 address, or the /64 of an
    // IPv6 one, since one host may hold any number of addresses of its prefix.
    using Source = std::string;

    // What admit() decided. With a ticket, `displaced` is the source of the silent session whose
    // place the newcomer took, if it took one.
    struct Decision {
        std::optional<Ticket> ticket;
        std::optional<Source> displaced;
    };

    SessionAdmission(std::size_t maxTotal, std::size_t maxPerSource);

    // A place for a connection from `source`, taken from a silent session when
    // none is free: from the newcomer's own address when that address is at its cap, else from
    // the address that holds the most places; of those, the one silent for longest. The displaced
    // connection is shut down. No ticket when every place is held by a session still in its key
    // agreement or answering its first message.
    Decision admit(const Source& source, std::weak_ptr<SyncConnection> connection);

    // Every address that holds places, with its count, most first; for the log.
    std::vector<std::pair<Source, std::size_t>> holders() const;

  private:
    struct Holder {
        Source source;
        std::weak_ptr<SyncConnection> connection;
        std::optional<Clock::time_point> silentSince; // set while a newcomer may take the place
    };
    using Holders = std::map<std::uint64_t, Holder>;

    // The silent holder to make room for a newcomer from `source`; end() when there is none.
    // Under lock_.
    Holders::iterator pickDisplaced(const Source& source);
    // Forgets one holder and its count. Under lock_.
    void forget(Holders::iterator holder);
    void markSilent(std::uint64_t id);
    bool markHeard(std::uint64_t id);
    void giveBack(std::uint64_t id);

    const std::size_t maxTotal_;
    const std::size_t maxPerSource_;
    mutable std::mutex lock_;
    Holders holders_; // by admission order, which breaks ties between equally old ones
    std::map<Source, std::size_t> perSource_;
    std::uint64_t nextId_ = 0;
};

} // namespace tandrel
