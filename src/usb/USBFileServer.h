#pragma once

#include "core/LogSink.h"
#include "core/TransferActivity.h"
#include "core/UniqueFd.h"
#include "folder/FolderOpener.h"
#include "folder/ListingBuilds.h"
#include "services/RevisionProvider.h"
#include "usb/USBFraming.h"
#include "usb/USBMessage.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

namespace tandrel {

// How long a tunnel may stay silent, and how long one write may wait for the device.
struct USBSessionTimeouts {
    std::chrono::milliseconds receive{20'000};
    std::chrono::milliseconds send{30'000};
};

// Size and identity string of an open file, as read at one moment.
struct FileIdentity {
    std::int64_t size = 0;
    std::string identity;
};

// The identity of an open file, or why it could not be taken: the file status could not be
// read (a POSIX error), or the file is not a regular file (rejected).
using FileIdentityResult = std::variant<FileIdentity, std::error_code, USBProtocolError>;

// Serves one tunnel for one session: listings, revisions and file reads. Nothing is written to
// the shared folder.
class USBFileServer {
  public:
    USBFileServer(std::filesystem::path root, std::string serverID, RevisionProvider revision,
                  USBSessionTimeouts timeouts = {});

    // Set by the creator before serve().
    LogSink onLog;
    std::shared_ptr<TransferActivity> transferActivity;
    // Told when a listing is refused as too large.
    std::function<void(std::size_t files)> onListingRefused;

    // Runs the session on the calling thread until it ends; closes the tunnel on every way out.
    void serve(UniqueFd tunnel);

    FileIdentityResult fileIdentity(int fileFd) const;

  private:
    // Whether the session goes on.
    bool handleList(int fd);
    bool handleRev(int fd);
    bool handleGet(const USBMessage& request, int fd);
    bool send(const USBMessage& message, int fd);
    bool refuse(const std::string& reason, int fd);

    FolderOpener folder_; // opens the folder afresh for each read
    ListingBuilds listings_;
    std::string serverID_;
    RevisionProvider revision_;
    USBSessionTimeouts timeouts_;
};

} // namespace tandrel
