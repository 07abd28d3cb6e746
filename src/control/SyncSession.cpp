#include "control/SyncSession.h"

#include "control/SyncConnection.h"
#include "control/SyncServerShared.h"
#include "folder/FolderListing.h"
#include "folder/ListingBuilds.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* defaultClientName = "iOS device";
constexpr const char* revokedReason = "Sync was removed on the Mac.";
constexpr const char* notPairedReason = "Not paired.";
constexpr const char* busyReason = "Too many sessions; try again later.";

SyncMessage reply(SyncMsgType type, std::optional<std::string> reason = std::nullopt) {
    SyncMessage message;
    message.t = type;
    message.reason = std::move(reason);
    return message;
}

// One connection from accept to close.
class Session {
  public:
    Session(std::shared_ptr<SyncServerShared> shared, std::shared_ptr<SyncConnection> connection,
            SessionAdmission::Ticket ticket)
        : shared_(std::move(shared)), connection_(std::move(connection)),
          ticket_(std::move(ticket)) {}

    void run(Clock::time_point accepted) {
        const auto& limits = shared_->limits;
        connection_->setDeadline(accepted + limits.handshakeDeadline);
        if (!connection_->acceptHandshake()) {
            connection_->setDeadline(accepted + limits.authDeadline);
            connection_->setFrameLimit(limits.preAuthFrameLimit);
            serveMessages();
        }
        end();
    }

  private:
    enum class Next { receive, end };

    void serveMessages() {
        for (;;) {
            auto received = connection_->receive();
            auto* message = std::get_if<SyncMessage>(&received);
            if (!message || answer(*message) == Next::end)
                return;
        }
    }

    Next answer(const SyncMessage& m) {
        switch (m.t) {
        case SyncMsgType::list:
            return list();
        case SyncMsgType::auth:
            return auth(m.clientId.value_or(""), m.token.value_or(""));
        case SyncMsgType::pair:
            return pair(m);
        case SyncMsgType::unpair:
            return unpair(m.clientId.value_or(""), m.token.value_or(""));
        case SyncMsgType::pairOk:
        case SyncMsgType::pairFail:
        case SyncMsgType::authOk:
        case SyncMsgType::authFail:
        case SyncMsgType::unpairOk:
        case SyncMsgType::revoked:
        case SyncMsgType::listOk:
        case SyncMsgType::error:
            send(reply(SyncMsgType::error, "Unsupported message"));
            return Next::end;
        }
        return Next::end;
    }

    Next list() {
        if (!clientId_) {
            send(reply(SyncMsgType::authFail, "Authenticate first."));
            return Next::end;
        }
        // Sessions that ask together share one build, and send it without copying it.
        auto built = shared_->listings.get();
        if (auto* error = std::get_if<ListingError>(&built)) {
            shared_->log("LIST failed: " + error->description());
            return send(reply(SyncMsgType::error, listingFailedReason(*error))) ? Next::receive
                                                                                : Next::end;
        }
        const auto& listing = *std::get<std::shared_ptr<const ListingJson>>(built);
        SyncMessage message = reply(SyncMsgType::listOk);
        message.revision = listing.revision;
        auto encoded = encodeSyncMessageAroundFiles(message);
        auto* around = std::get_if<JsonAroundFiles>(&encoded);
        if (!around)
            return Next::end;
        // A client's reader stops at the largest frame: a bigger listing is refused with a
        // reason, and the session goes on.
        if (!SyncConnection::fitsInFrame(around->head.size() + listing.files.size() +
                                         around->tail.size())) {
            const std::string reason = tooManyFilesReason(listing.count);
            if (shared_->config.onNotice)
                shared_->config.onNotice(reason);
            return send(reply(SyncMsgType::error, reason)) ? Next::receive : Next::end;
        }
        if (connection_->sendEncoded({around->head, listing.files, around->tail}))
            return Next::end;
        shared_->log("LIST " + std::to_string(listing.count) + " files");
        return Next::receive;
    }

    Next auth(const std::string& clientId, const std::string& token) {
        switch (shared_->config.pairing.auth(clientId, token)) {
        case AuthOutcome::ok:
            if (!becomeAuthenticated(clientId, false)) {
                send(reply(SyncMsgType::error, busyReason));
                return Next::end;
            }
            return send(reply(SyncMsgType::authOk)) ? Next::receive : Next::end;
        case AuthOutcome::revoked:
            if (send(reply(SyncMsgType::revoked, revokedReason)))
                shared_->log("Auth revoked for " + clientId);
            return Next::end;
        case AuthOutcome::fail:
            if (send(reply(SyncMsgType::authFail, notPairedReason)))
                shared_->log("Auth rejected");
            return Next::end;
        }
        return Next::end;
    }

    Next pair(const SyncMessage& m) {
        if (!clientId_ && !shared_->hasRoomForAuthenticated()) {
            send(reply(SyncMsgType::error, busyReason));
            return Next::end;
        }
        const std::string clientId = m.clientId.value_or("");
        const std::string name = m.clientName.value_or(defaultClientName);
        auto result =
            shared_->config.pairing.pair(clientId, name, m.pin.value_or(""), m.clientKind);
        if (auto* error = std::get_if<PairError>(&result)) {
            const auto reason = error->description();
            if (send(reply(SyncMsgType::pairFail, reason)))
                shared_->log("Pair failed: " + reason);
            return Next::end;
        }
        // The place among strangers is free before the device hears it is paired.
        ticket_.release();
        SyncMessage ok = reply(SyncMsgType::pairOk);
        ok.token = std::get<std::string>(std::move(result));
        ok.serverId = shared_->config.serverId;
        ok.serverName = shared_->config.serverName;
        if (!send(ok))
            return Next::end;
        shared_->log("Paired " + name);
        // Room was checked before pairing: the paired device keeps its session.
        becomeAuthenticated(clientId, true);
        shared_->clientsChanged();
        return Next::receive;
    }

    Next unpair(const std::string& clientId, const std::string& token) {
        if (shared_->config.pairing.unpair(clientId, token)) {
            if (send(reply(SyncMsgType::unpairOk))) {
                shared_->log("Client unpaired " + clientId);
                shared_->clientsChanged();
            }
            return Next::end;
        }
        if (shared_->config.pairing.auth(clientId, token) == AuthOutcome::revoked)
            send(reply(SyncMsgType::revoked, revokedReason));
        else
            send(reply(SyncMsgType::authFail, notPairedReason));
        return Next::end;
    }

    // Registers this connection under the client id it authenticated as, in place of the one it
    // had, and lifts the limits that only strangers are held to. False, with nothing changed, when
    // a new authenticated session would pass the cap and `overCap` does not allow it.
    bool becomeAuthenticated(const std::string& clientId, bool overCap) {
        {
            std::lock_guard guard(shared_->liveLock);
            if (clientId_)
                shared_->forgetLive(*clientId_, connection_);
            else if (!overCap && shared_->liveSessions.size() >= shared_->limits.maxAuthenticated)
                return false;
            shared_->liveSessions.emplace(clientId, connection_);
        }
        clientId_ = clientId;
        ticket_.release();
        connection_->setDeadline(std::nullopt);
        connection_->setFrameLimit(shared_->limits.authenticatedFrameLimit);
        return true;
    }

    bool send(const SyncMessage& message) { return !connection_->send(message); }

    void end() {
        if (clientId_) {
            std::lock_guard guard(shared_->liveLock);
            // Other sessions of the same client stay registered.
            shared_->forgetLive(*clientId_, connection_);
        }
        connection_->close();
        ticket_.release();
    }

    const std::shared_ptr<SyncServerShared> shared_;
    const std::shared_ptr<SyncConnection> connection_;
    SessionAdmission::Ticket ticket_;
    std::optional<std::string> clientId_;
};

} // namespace

void runSyncSession(std::shared_ptr<SyncServerShared> shared,
                    std::shared_ptr<SyncConnection> connection, SessionAdmission::Ticket ticket,
                    Clock::time_point accepted) {
    Session(std::move(shared), std::move(connection), std::move(ticket)).run(accepted);
}

} // namespace tandrel
