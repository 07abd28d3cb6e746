/*
 * Closes the held descriptor, if any, and takes over another.
 */
#include "usb/UniqueFd.h"

#include <unistd.h>

namespace tandrel {

void UniqueFd::reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

} // namespace tandrel
