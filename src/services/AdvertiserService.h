#pragma once

#include "core/LogSink.h"

#include <cstdint>
#include <string>

namespace tandrel {

// What the host sees of the DNS-SD advertiser.
class AdvertiserService {
  public:
    virtual ~AdvertiserService() = default;
    virtual void setOnLog(LogSink onLog) = 0;
    virtual void publish(std::uint16_t port, const std::string& name, std::uint64_t revision) = 0;
    // Sets the TXT record of the published service; does nothing when none is published.
    virtual void updateRevision(std::uint64_t revision) = 0;
    virtual void withdraw() = 0;
};

} // namespace tandrel
