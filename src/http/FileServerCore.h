#pragma once

#include "core/LogSink.h"
#include "core/TransferActivity.h"
#include "folder/FolderOpener.h"
#include "http/ConnectionTable.h"
#include "http/FileResponsePlan.h"

#include <asio/any_io_executor.hpp>
#include <chrono>
#include <memory>

namespace tandrel {

// What a connection needs of its server. The server owns it; connections hold it weakly and end
// at their next step once it is gone.
struct FileServerCore {
    std::shared_ptr<FolderOpener> folder;
    // Where answers are decided (the file opened) when the file does not open at once, off the
    // queues that move the bytes.
    asio::any_io_executor openers;
    // Where the bodies of files not on a local file system are read and closed, off the queues
    // too, and apart from the openers, so that reads that hang cannot keep other files from
    // opening.
    asio::any_io_executor readers;
    FileAuth auth;
    LogSink onLog;
    std::shared_ptr<TransferActivity> transferActivity;
    std::chrono::milliseconds headTimeout;
    std::chrono::milliseconds sendTimeout;
    std::shared_ptr<ConnectionTable> connections;
};

} // namespace tandrel
