#include "core/PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

std::optional<std::string> preparePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return "cannot create " + folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return folder.string() + " is not a folder owned by this user";
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return "cannot make " + folder.string() + " private: " + std::strerror(errno);
    return std::nullopt;
}

std::variant<UniqueFd, std::string> openUserFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder.parent_path(), ignored);
    // Made here it is private from the start; one that is there already is left as it is.
    ::mkdir(folder.c_str(), 0700);
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        const int error = errno;
        return (error == ENOENT ? "cannot create " : "cannot open ") + folder.string() + ": " +
               std::strerror(error);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return "cannot open " + folder.string() + ": " + std::strerror(errno);
    if (st.st_uid != ::getuid())
        return folder.string() + " is not a folder owned by this user";
    // Whoever may write it could put their own file in place of ours.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return folder.string() + " can be written by other users";
    return fd;
}

} // namespace tandrel
