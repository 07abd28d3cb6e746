/*
 * Forks a child that moves itself into new namespaces, runs the work there and sends the resulting
 * string back through a pipe. Only that string and the exit status reach the parent, so a test
 * expectation that fails inside the work is not recorded in the test itself.
 */
#include "support/InNamespaces.h"

#include <fstream>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tandrel::test {

std::optional<std::string> inNamespaces(int flags, const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t parent = ::getpid();
    // Read before unshare(), since in a new user namespace the ids are unmapped until the maps are
    // written. For uid 1000 the map is "0 1000 1": root inside is 1000 outside, for one id.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const auto write = [](const char* file, const std::string& text) {
            return static_cast<bool>(std::ofstream(file) << text);
        };
        if (::unshare(flags | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0 ||
            (uid != 0 && !(write("/proc/self/setgroups", "deny") &&
                           write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                           write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))))
            ::_exit(3);
        // Whatever ends the test ends the child and, through theirs, what it started.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(5);
        const std::string out = work();
        const bool written =
            ::write(pipeEnds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    // Read to the end before waiting: a child with more output than the pipe holds would block in
    // write() and never exit.
    std::string out;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace tandrel::test
