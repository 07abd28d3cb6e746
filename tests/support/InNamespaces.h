#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tandrel::test {

// Runs `work` in a child process with the namespaces `flags` names (CLONE_NEW...) and returns
// what it printed; nothing when this machine does not let the child make them. A test that is
// not root gets a user namespace as well, where it is.
std::optional<std::string> inNamespaces(int flags, const std::function<std::string()>& work);

} // namespace tandrel::test
