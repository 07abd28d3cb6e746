#include "ui/ProblemWords.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace tandrel {

namespace {

QString param(const Wording& wording, const char* key) {
    auto it = wording.params.find(key);
    return it == wording.params.end() ? QString() : QString::fromStdString(it->second);
}

// A count from its parameter; nothing when it is not a number.
std::optional<qlonglong> count(const Wording& wording, const char* key) {
    bool ok = false;
    const qlonglong value = param(wording, key).toLongLong(&ok);
    return ok ? std::optional<qlonglong>(value) : std::nullopt;
}

// Numbers in the user's digits but without group separators, as the English texts write them.
QString number(qlonglong value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

QString number(const Wording& wording, const char* key) {
    const auto value = count(wording, key);
    return value ? number(*value) : param(wording, key);
}

int plural(qlonglong value) {
    return static_cast<int>(std::clamp<qlonglong>(value, 0, std::numeric_limits<int>::max()));
}

// A list parameter: interface names separated by ", ".
QStringList names(const Wording& wording, const char* key) {
    return param(wording, key).split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

// "eth0 and wlan0", "eth0, eth1 and wlan0".
QString listed(const QStringList& items) {
    if (items.size() < 2)
        return items.value(0);
    //: The last two of a list of network interfaces, as "eth1 and wlan0".
    return ProblemWords::tr("%1 and %2")
        .arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.last());
}

// The links phones cannot reach, each with what it is.
QString unreachable(const Wording& w) {
    QStringList others;
    for (const auto& name : names(w, "vpn"))
        //: %1 is a network interface that carries a VPN.
        others << ProblemWords::tr("%1 (VPN)").arg(name);
    for (const auto& name : names(w, "bridges"))
        //: %1 is a network interface that links containers or virtual machines.
        others << ProblemWords::tr("%1 (container or VM bridge)").arg(name);
    for (const auto& name : names(w, "virtualLinks"))
        //: %1 is a network interface that leads nowhere off this computer, as a dummy link.
        others << ProblemWords::tr("%1 (virtual link)").arg(name);
    return others.join(QStringLiteral(", "));
}

QString fromEnglish(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

std::optional<QString> ProblemWords::summaryOf(const Wording& w) {
    const std::string& c = w.code;
    if (c == "check.pending")
        //: A connection check that has not run yet; %1 is the check's name, as "firewall".
        return tr("%1: not checked yet").arg(param(w, "check"));
    if (c == "dnsSd.notSharing")
        return tr("DNS-SD: not advertised while not sharing");
    if (c == "dnsSd.publishing")
        //: %1 is the name phones see this computer by.
        return tr("DNS-SD: publishing \"%1\" through the Avahi daemon").arg(param(w, "name"));
    if (c == "dnsSd.published" || c == "dnsSd.renamed")
        return tr("DNS-SD: published as \"%1\"").arg(param(w, "name"));
    if (c == "dnsSd.notRunning")
        return tr("DNS-SD: the Avahi daemon is not running");
    if (c == "dnsSd.failed")
        //: %1 is the Avahi daemon's own description of the failure, in English.
        return tr("DNS-SD: publishing failed: %1").arg(param(w, "error"));
    if (c == "firewall.zonesUnknown")
        return tr("Firewall: firewalld runs, but did not say which zones are active");
    if (c == "firewall.open")
        //: %1 and %2 are the two TCP port numbers.
        return tr("Firewall: firewalld lets %1/tcp and %2/tcp through")
            .arg(param(w, "port"), param(w, "httpPort"));
    if (c == "firewall.zoneClosed")
        //: %1 and %2 are the two TCP port numbers; %3 the names of firewalld's zones.
        return tr("Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)")
            .arg(param(w, "port"), param(w, "httpPort"), param(w, "zones"));
    if (c == "firewall.ufwOn")
        return tr("Firewall: ufw is on; its rules are root's to read");
    if (c == "firewall.off")
        return tr("Firewall: neither firewalld nor ufw is on (other rules need root to read)");
    if (c == "network.connected")
        //: %1 is the name of a network interface, as "wlp2s0".
        return tr("Network: on the local network through %1").arg(param(w, "interface"));
    if (c == "network.noAddress" || c == "network.unreachableOnly" || c == "network.linkDown")
        return tr("Network: this computer has no address on the local network");
    if (c == "port.free")
        //: %1 and %2 are the two TCP port numbers Tandrel listens on.
        return tr("Ports: no other account uses %1 and %2")
            .arg(param(w, "port"), param(w, "httpPort"));
    if (c == "port.taken")
        //: %1 is a TCP port number; %2 the name of the other user account that listens on it.
        return tr("Ports: %1 is used by another account (%2)")
            .arg(param(w, "takenPort"), param(w, "account"));
    if (c == "folder.readable")
        return tr("Folder: %1 is readable").arg(param(w, "path"));
    if (c == "folder.unmounted")
        return tr("Folder: the drive or share that held %1 is no longer mounted")
            .arg(param(w, "path"));
    if (c == "folder.missing")
        return tr("Folder: %1 does not exist").arg(param(w, "path"));
    if (c == "folder.notAFolder")
        return tr("Folder: %1 is not a folder").arg(param(w, "path"));
    if (c == "folder.unreadable")
        return tr("Folder: %1 cannot be read").arg(param(w, "path"));
    if (c == "watchLimit.within" || c == "watchLimit.unknown" || c == "watchLimit.reached") {
        const auto folders = count(w, "folders");
        if (!folders)
            return std::nullopt;
        if (c == "watchLimit.within")
            //: %n folders of the shared folder are watched for changes; %1 is the kernel's limit.
            return tr("Watch limit: %n folders to watch, limit %1", nullptr, plural(*folders))
                .arg(number(w, "limit"));
        if (c == "watchLimit.unknown")
            return tr("Watch limit: %n folders to watch, limit unknown", nullptr, plural(*folders));
        //: inotify is the kernel's file watching; %1 is its limit.
        return tr("Watch limit: the folder needs %n inotify watches; the limit is %1", nullptr,
                  plural(*folders))
            .arg(number(w, "limit"));
    }
    if (c == "listing.none")
        return tr("Listing: no listing refused");
    if (c == "listing.tooLarge") {
        const auto files = count(w, "count");
        if (!files)
            return std::nullopt;
        return tr("Listing refused: The shared folder holds too many files to list (%n). Share a "
                  "smaller folder.",
                  nullptr, plural(*files));
    }
    if (c == "cable.running")
        return tr("USB cable: usbmuxd is running");
    if (c == "cable.notRunning")
        //: %1 is the path of usbmuxd's socket.
        return tr("USB cable: usbmuxd is not running (%1 is missing)").arg(param(w, "socket"));
    if (c == "cable.notInstalled")
        return tr("USB cable: usbmuxd is not installed");
    return std::nullopt;
}

std::optional<QString> ProblemWords::detailOf(const Wording& w) {
    const std::string& c = w.code;
    const QString joinNetwork = tr("Connect to the Wi-Fi or the wired network the phone is on.");
    if (c == "dnsSd.renamed")
        return tr("Another computer on the network already uses the name \"%1\", so phones list "
                  "this one as \"%2\".")
            .arg(param(w, "requestedName"), param(w, "name"));
    if (c == "dnsSd.notRunning")
        return tr("Phones find this computer through the Avahi daemon. Start it (install the "
                  "avahi-daemon package first if it is missing); Tandrel publishes as soon as it "
                  "runs.");
    if (c == "dnsSd.failed")
        return tr("The Avahi daemon refused to publish this computer; its log says more.");
    if (c == "firewall.zoneClosed")
        return tr("Phones can see this computer but cannot connect. Let Tandrel's ports through.");
    if (c == "firewall.ufwOn")
        return tr("If phones cannot connect, let Tandrel's ports (%1/tcp and %2/tcp) through.")
            .arg(param(w, "port"), param(w, "httpPort"));
    if (c == "network.noAddress")
        return tr("No network interface other than loopback has an IPv4 address or an IPv6 "
                  "address other than link-local.") +
               u' ' + joinNetwork;
    if (c == "network.unreachableOnly")
        return tr("The only addresses are on %1, which phones on the local network cannot reach.")
                   .arg(unreachable(w)) +
               u' ' + joinNetwork;
    if (c == "network.linkDown") {
        const QStringList down = names(w, "interfaces");
        QString detail =
            down.size() == 1
                //: %1 is a network interface, as "eth0".
                ? tr("An address is there, but the link of %1 is down (a cable out or the Wi-Fi "
                     "lost).")
                      .arg(down.value(0))
                //: %1 lists network interfaces, as "eth0 and wlan0".
                : tr("An address is there, but the links of %1 are down (a cable out or the "
                     "Wi-Fi lost).")
                      .arg(listed(down));
        if (const QString others = unreachable(w); !others.isEmpty())
            detail += u' ' + tr("The other addresses are on %1, which phones on the local network "
                                "cannot reach.")
                                 .arg(others);
        return detail + u' ' + joinNetwork;
    }
    if (c == "port.taken")
        //: %1 and %2 are the two TCP port numbers Tandrel listens on.
        return tr("Each account on this computer shares on ports of its own: Tandrel cannot "
                  "listen on %1 and %2 while another account holds one of them. Choose another "
                  "pair; phones find the new port by themselves.")
            .arg(param(w, "port"), param(w, "httpPort"));
    if (c == "folder.unmounted")
        return tr("Mount it again, then share the folder again.");
    if (c == "folder.missing")
        return tr("Create it, or share another folder.");
    if (c == "folder.notAFolder")
        return tr("Share a folder instead.");
    if (c == "folder.unreadable")
        return tr("Tandrel needs to read the folder and open what is in it.");
    if (c == "watchLimit.reached")
        return tr("Changes in folders beyond the limit never reach the phones. Raise the limit "
                  "(and set it in /etc/sysctl.d to keep it), then share the folder again.");
    if (c == "listing.tooLarge")
        return tr("A listing travels as one message; this folder's does not fit in one.");
    if (c == "cable.notRunning")
        return tr("Devices on a cable are served only while usbmuxd runs; it usually starts when "
                  "a device is plugged in. The local network does not need it.");
    if (c == "cable.notInstalled")
        return tr("Devices on a cable are served only through usbmuxd. The local network does "
                  "not need it.");
    if (summaryOf(w))
        return QString(); // a code whose summary says it all
    return std::nullopt;
}

std::optional<QString> ProblemWords::textOf(const Wording& w) {
    const std::string& c = w.code;
    if (c == "host.portOutOfRange")
        return tr("The port %1 in the settings cannot be used; choose a port from 1 to 65534.")
            .arg(param(w, "port"));
    if (c == "host.portTaken")
        //: %1 is a TCP port number that another program already listens on.
        return tr("Could not bind port %1.").arg(param(w, "port"));
    if (c == "host.portTakenByAccount")
        //: %1 is a TCP port number; %2 the name of the other user account that listens on it.
        return tr("Could not bind port %1: it is used by another account (%2).")
            .arg(param(w, "port"), param(w, "account"));
    if (c == "host.startFailed")
        return param(w, "reason"); // the system's own description, as it gave it
    if (c == "host.daemonStopped")
        return tr("Tandrel's daemon has stopped. Waiting for it to start again.");
    if (c == "host.folderMissing")
        return tr("The shared folder %1 no longer exists.").arg(param(w, "path"));
    if (c == "host.listingTooLarge") {
        const auto files = count(w, "count");
        if (!files)
            return std::nullopt;
        return tr("The shared folder holds too many files to list (%n). Share a smaller folder.",
                  nullptr, plural(*files));
    }
    if (c == "pairing.wrongCodes") {
        const auto left = count(w, "left");
        if (!left)
            return std::nullopt;
        //: Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.
        return tr("Wrong code attempts: %1/%2 (%n left)", nullptr, plural(*left))
            .arg(number(w, "attempts"), number(w, "limit"));
    }
    if (c == "pairing.lockedOut") {
        const auto seconds = count(w, "seconds");
        if (!seconds)
            return std::nullopt;
        //: %n is a number of seconds, written with the unit "s".
        return tr("Pairing locked %ns after too many wrong codes", nullptr, plural(*seconds));
    }
    if (c == "pairing.unsaved")
        //: A removed device whose removal could not be written to disk yet; %1 says why.
        return tr("Revoked, but not yet saved: %1").arg(param(w, "reason"));
    return std::nullopt;
}

QString ProblemWords::summary(const CheckResult& result) {
    return summaryOf(result.wording).value_or(fromEnglish(result.summary));
}

QString ProblemWords::detail(const CheckResult& result) {
    // Both from the code, or both from the daemon: never half of each.
    if (!summaryOf(result.wording))
        return fromEnglish(result.detail);
    return detailOf(result.wording).value_or(fromEnglish(result.detail));
}

QString ProblemWords::text(const std::optional<Wording>& wording,
                           const std::optional<std::string>& english) {
    if (wording)
        if (auto words = textOf(*wording))
            return *words;
    return fromEnglish(english.value_or(std::string()));
}

} // namespace tandrel
