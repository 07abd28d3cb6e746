/*
 * Turns a wording, which is a code with named text parameters, into an English sentence, and turns
 * a start failure into such a wording. One table maps each code to the function that builds its
 * sentence. The lookup by code and the list of known codes both read that table, so an entry added
 * there serves both.
 */
#include "app/HostWords.h"

#include "folder/FolderListing.h"
#include "pairing/PairingStore.h"

#include <functional>
#include <map>

namespace tandrel {

namespace {

using Params = std::map<std::string, std::string>;

// A missing parameter gives an empty string, so its sentence still appears, with a gap where the
// value belongs.
std::string param(const Params& params, const std::string& key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

// std::stoll throws when the text is empty, does not start with a number or does not fit;
// englishText catches that and returns no words.
std::int64_t number(const Params& params, const std::string& key) {
    return std::stoll(param(params, key));
}

// The table is built on the first call and shared by later ones. The map keeps its keys sorted,
// which gives knownHostCodes its order.
const std::map<std::string, std::function<std::string(const Params&)>, std::less<>>& everyCode() {
    static const std::map<std::string, std::function<std::string(const Params&)>, std::less<>>
        words{
            {"host.portOutOfRange",
             [](const Params& p) {
                 return "The port " + param(p, "port") +
                        " in the settings cannot be used; choose a port from 1 to 65534.";
             }},
            {"host.portTaken",
             [](const Params& p) { return "Could not bind port " + param(p, "port") + "."; }},
            {"host.portTakenByAccount",
             [](const Params& p) {
                 return "Could not bind port " + param(p, "port") +
                        ": it is used by another account (" + param(p, "account") + ").";
             }},
            {"host.startFailed", [](const Params& p) { return param(p, "reason"); }},
            {"host.daemonStopped",
             [](const Params&) {
                 return "Tandrel's daemon has stopped. Waiting for it to start again.";
             }},
            {"host.folderMissing",
             [](const Params& p) {
                 return "The shared folder " + param(p, "path") + " no longer exists.";
             }},
            {"host.listingTooLarge",
             [](const Params& p) {
                 return tooManyFilesReason(static_cast<std::size_t>(number(p, "count")));
             }},
            {"pairing.wrongCodes",
             [](const Params& p) {
                 // The second value is the length of a lockout in seconds, 0 here because this
                 // code reports wrong attempts alone.
                 return PairingStore::describe({number(p, "attempts"), 0});
             }},
            {"pairing.lockedOut",
             [](const Params& p) {
                 // The attempts are set to the maximum here, so the wording only has to carry the
                 // seconds.
                 return PairingStore::describe({PairingStore::maxWrongCodes, number(p, "seconds")});
             }},
            {"pairing.unsaved",
             [](const Params& p) { return "Revoked, but not yet saved: " + param(p, "reason"); }},
        };
    return words;
}

} // namespace

std::string englishText(const Wording& wording) {
    const auto& words = everyCode();
    auto it = words.find(wording.code);
    if (it == words.end())
        return {};
    try {
        return it->second(wording.params);
    } catch (const std::exception&) {
        return {}; // a count that is not a number: no words rather than wrong ones
    }
}

std::vector<std::string> knownHostCodes() {
    std::vector<std::string> codes;
    for (const auto& [code, words] : everyCode())
        codes.push_back(code);
    return codes;
}

// A taken port 8080 with no account gives host.portTaken with port "8080"; with an account,
// host.portTakenByAccount carries both. The account counts only when a port is given.
Wording startFailureWording(const StartFailure& failure) {
    if (!failure.portTaken)
        return {"host.startFailed", {{"reason", failure.description}}};
    const auto port = std::to_string(*failure.portTaken);
    if (failure.account.empty())
        return {"host.portTaken", {{"port", port}}};
    return {"host.portTakenByAccount", {{"port", port}, {"account", failure.account}}};
}

} // namespace tandrel
