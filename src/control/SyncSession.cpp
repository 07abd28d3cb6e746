#include "control/SyncSession.h"

#include "control/SyncConnection.h"
#include "control/SyncServerShared.h"
#include "folder/FolderListing.h"
#include "folder/ListingBuilds.h"
#include "pairing/PairingStore.h"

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
        if (!connection_->acceptHandshake({}, [this] { ticket_.markSilent(); })) {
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
            // A stranger's place may have gone to a newcomer while it was silent.
            if (!message || !ticket_.markHeard())
                return;
            setIdle(false);
            if (answer(*message) == Next::end)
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
        if (auto* tooMany = std::get_if<TooManyFiles>(&built))
            return refuseTooMany(tooMany->count);
        const auto& listing = *std::get<std::shared_ptr<const ListingJson>>(built);
        SyncMessage message = reply(SyncMsgType::listOk);
        message.revision = listing.revision;
        auto encoded = encodeSyncMessageAroundFiles(message);
        auto* around = std::get_if<JsonAroundFiles>(&encoded);
        if (!around)
            return Next::end;
        if (!SyncConnection::fitsInFrame(around->head.size() + listing.files.size() +
                                         around->tail.size()))
            return refuseTooMany(listing.count);
        setIdle(true);
        if (connection_->sendEncoded({around->head, listing.files, around->tail}))
            return Next::end;
        shared_->log("LIST " + std::to_string(listing.count) + " files");
        return Next::receive;
    }

    // A client's reader stops at the largest frame: a bigger listing is refused with a reason,
    // and the session goes on.
    Next refuseTooMany(std::size_t count) {
        const std::string reason = tooManyFilesReason(count);
        if (shared_->config.onListingRefused)
            shared_->config.onListingRefused(count);
        return send(reply(SyncMsgType::error, reason)) ? Next::receive : Next::end;
    }

    Next auth(const std::string& clientId, const std::string& token) {
        auto outcome = shared_->config.pairing.auth(clientId, token);
        if (outcome == AuthOutcome::ok) {
            if (!becomeAuthenticated(clientId, false)) {
                send(reply(SyncMsgType::error, busyReason));
                return Next::end;
            }
            outcome = recheck(clientId, token);
        }
        switch (outcome) {
        case AuthOutcome::ok:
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
        shared_->log("Paired " + PairingStore::shortenedName(name));
        // Room was checked before pairing, but the device may be at its own cap with every
        // session busy; then, or if it was removed meanwhile, the session ends.
        const bool kept =
            becomeAuthenticated(clientId, true) && recheck(clientId, *ok.token) == AuthOutcome::ok;
        shared_->clientsChanged();
        return kept ? Next::receive : Next::end;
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
    // had, and lifts the limits that only strangers are held to. A client at its own cap gives up
    // its session that has waited longest for a request. False when there is no room, or none of
    // the client's sessions is waiting; the session then ends.
    bool becomeAuthenticated(const std::string& clientId, bool overCap) {
        std::shared_ptr<SyncConnection> displaced;
        {
            std::lock_guard guard(shared_->liveLock);
            auto& live = shared_->liveSessions;
            const auto& limits = shared_->limits;
            if (!clientId_ && !overCap && live.size() >= limits.maxAuthenticated)
                return false;
            if (clientId_)
                shared_->forgetLive(*clientId_, connection_);
            if (live.count(clientId) >= limits.maxAuthenticatedPerClient) {
                const auto longest = shared_->longestIdle(clientId);
                if (longest == live.end())
                    return false;
                displaced = std::move(longest->second.connection);
                live.erase(longest);
            }
            live.emplace(clientId, SyncServerShared::LiveSession{connection_, Clock::now()});
        }
        // Its session wakes from its read with a failure and closes the descriptor itself.
        if (displaced)
            displaced->shutdown();
        clientId_ = clientId;
        ticket_.release();
        connection_->setDeadline(std::nullopt);
        connection_->setSendTimeout(shared_->limits.sendDeadline);
        connection_->setFrameLimit(shared_->limits.authenticatedFrameLimit);
        return true;
    }

    // Asks the pairing store again once the session is registered. A revocation removes the
    // client from the store, then drops its registered sessions: a check made before the removal
    // and a registration made after the drop would otherwise leave this session open. Now either
    // the drop finds it or this check sees the removal.
    AuthOutcome recheck(const std::string& clientId, const std::string& token) {
        return shared_->config.pairing.auth(clientId, token);
    }

    // Marks this session's registration as answering a request, or as done with it, so that a
    // newcomer of the same client at its cap ends a waiting one. A session counts as waiting
    // from its reply on: once the peer has its answer, the next word is the peer's.
    void setIdle(bool idle) {
        if (!clientId_)
            return;
        std::lock_guard guard(shared_->liveLock);
        if (auto it = shared_->findLive(*clientId_, connection_); it != shared_->liveSessions.end())
            it->second.idleSince =
                idle ? std::optional<Clock::time_point>(Clock::now()) : std::nullopt;
    }

    // Every send is the reply to the last request.
    bool send(const SyncMessage& message) {
        setIdle(true);
        return !connection_->send(message);
    }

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
