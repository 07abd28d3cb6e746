#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace tandrel {

// Counts connections that have not authenticated yet, in total and per source address, so a
// flood of idle connections cannot take every thread (sshd's MaxStartups).
class SessionAdmission : public std::enable_shared_from_this<SessionAdmission> {
  public:
    // Held by one unauthenticated session; gives its place back when released or destroyed.
    class Ticket {
      public:
        Ticket() = default;
        Ticket(std::weak_ptr<SessionAdmission> owner, std::uint32_t source);
        ~Ticket();
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;
        void release();

      private:
        std::weak_ptr<SessionAdmission> owner_;
        std::uint32_t source_ = 0;
    };

    SessionAdmission(std::size_t maxTotal, std::size_t maxPerSource);
    // A ticket, or nothing when either cap is reached. `source` is an IPv4 address.
    std::optional<Ticket> admit(std::uint32_t source);

  private:
    void giveBack(std::uint32_t source);

    const std::size_t maxTotal_;
    const std::size_t maxPerSource_;
    std::mutex lock_;
    std::size_t total_ = 0;
    std::map<std::uint32_t, std::size_t> perSource_;
};

} // namespace tandrel
