<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>Gerät gekoppelt</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 sieht jetzt den Ordner „%2“</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Kopplung gesperrt</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Es wurden fünf falsche Kopplungscodes eingegeben. Die Kopplung ist ab %1 wieder möglich.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Gerät entfernt</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 sieht den Ordner „%2“ nicht mehr</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel gibt nicht mehr frei</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>Der Tandrel-Dienst wurde beendet. Das Symbol wartet, bis er wieder läuft.</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Ordner zur Freigabe für gekoppelte iPhone-/iPad-Geräte</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Freigabe aktiv</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Keine Freigabe</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Mindestens ein Gerät ist zum Abgleich über USB‑C verbunden</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>USB‑C-Verbindung aktiv</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Tandrel beenden oder ohne Fenster weiter freigeben? Starten Sie Tandrel erneut, um das Fenster zurückzuholen.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Weiter freigeben</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Kopplungscode</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Kopplungscode kopieren</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Kopiert den Kopplungscode %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Neuen Kopplungscode erzeugen</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Gekoppelte Geräte</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Noch keine</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>%1 entfernen? Das Gerät sieht den Ordner dann nicht mehr.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Symbol im Infobereich anzeigen</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Beim Schließen des Fensters weiter freigeben</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Benachrichtigungen anzeigen</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Bei Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Freigabe beenden</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Freigabe starten</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen …</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Tandrel beenden</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>Geräte und Optionen</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1, %2, gekoppelt am %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>Tablet</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>Musikplayer</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>Telefon</translation>
    </message>
</context>
<context>
    <name>PortSetting</name>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>The control port; HTTP uses the next one</source>
        <translation>Der Steuerport; HTTP nutzt den nächsten</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>Port ändern</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>Geben Sie zuerst einen anderen Port ein</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (Container- oder VM-Bridge)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (virtuelle Verbindung)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: noch nicht geprüft</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: ohne Freigabe nicht angekündigt</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: „%1“ wird über den Avahi-Dienst angekündigt</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD: angekündigt als „%1“</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: Der Avahi-Dienst läuft nicht</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: Ankündigung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>Firewall: firewalld läuft, hat aber keine aktiven Zonen genannt</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>Firewall: firewalld lässt %1/tcp und %2/tcp durch</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>Firewall: firewalld sperrt %1/tcp und %2/tcp (Zone %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>Firewall: ufw ist aktiv; seine Regeln kann nur root lesen</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>Firewall: weder firewalld noch ufw ist aktiv (andere Regeln kann nur root lesen)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>Netzwerk: im lokalen Netzwerk über %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>Netzwerk: Dieser Rechner hat keine Adresse im lokalen Netzwerk</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Ports: Kein anderes Konto nutzt %1 und %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Ports: %1 wird von einem anderen Konto genutzt (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>Ordner: %1 ist lesbar</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>Ordner: Das Laufwerk oder die Freigabe mit %1 ist nicht mehr eingehängt</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>Ordner: %1 existiert nicht</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>Ordner: %1 ist kein Ordner</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>Ordner: %1 kann nicht gelesen werden</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>Überwachungsgrenze: %n Ordner zu überwachen, Grenze %1</numerusform>
            <numerusform>Überwachungsgrenze: %n Ordner zu überwachen, Grenze %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>Überwachungsgrenze: %n Ordner zu überwachen, Grenze unbekannt</numerusform>
            <numerusform>Überwachungsgrenze: %n Ordner zu überwachen, Grenze unbekannt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>Überwachungsgrenze: Der Ordner braucht %n inotify-Überwachung; die Grenze ist %1</numerusform>
            <numerusform>Überwachungsgrenze: Der Ordner braucht %n inotify-Überwachungen; die Grenze ist %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>Auflistung: keine Auflistung abgelehnt</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Auflistung abgelehnt: Der freigegebene Ordner enthält zu viele Dateien für eine Auflistung (%n). Geben Sie einen kleineren Ordner frei.</numerusform>
            <numerusform>Auflistung abgelehnt: Der freigegebene Ordner enthält zu viele Dateien für eine Auflistung (%n). Geben Sie einen kleineren Ordner frei.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>USB-Kabel: usbmuxd läuft</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>USB-Kabel: usbmuxd läuft nicht (%1 fehlt)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>USB-Kabel: usbmuxd ist nicht installiert</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>Verbinden Sie sich mit dem WLAN oder kabelgebundenen Netzwerk, in dem das Telefon ist.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>Ein anderer Rechner im Netzwerk heißt bereits „%1“, daher zeigen Telefone diesen als „%2“ an.</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>Telefone finden diesen Rechner über den Avahi-Dienst. Starten Sie ihn (installieren Sie vorher das Paket avahi-daemon, falls es fehlt); Tandrel kündigt sich an, sobald er läuft.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>Der Avahi-Dienst hat die Ankündigung dieses Rechners abgelehnt; sein Protokoll verrät mehr.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>Telefone sehen diesen Rechner, können sich aber nicht verbinden. Lassen Sie die Ports von Tandrel durch.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>Wenn Telefone sich nicht verbinden können, lassen Sie die Ports von Tandrel (%1/tcp und %2/tcp) durch.</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>Außer Loopback hat keine Netzwerkschnittstelle eine IPv4-Adresse oder eine IPv6-Adresse außer link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Die einzigen Adressen liegen auf %1, das Telefone im lokalen Netzwerk nicht erreichen.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>Eine Adresse ist vorhanden, aber die Verbindung von %1 ist getrennt (Kabel gezogen oder WLAN verloren).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>Eine Adresse ist vorhanden, aber die Verbindungen von %1 sind getrennt (Kabel gezogen oder WLAN verloren).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Die übrigen Adressen liegen auf %1, das Telefone im lokalen Netzwerk nicht erreichen.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Jedes Konto auf diesem Rechner teilt über eigene Ports: Tandrel kann nicht auf %1 und %2 lauschen, solange ein anderes Konto einen davon belegt. Wählen Sie ein anderes Paar; Telefone finden den neuen Port von selbst.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>Hängen Sie es wieder ein und geben Sie den Ordner dann erneut frei.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>Legen Sie ihn an oder geben Sie einen anderen Ordner frei.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>Geben Sie stattdessen einen Ordner frei.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel muss den Ordner lesen und seinen Inhalt öffnen können.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>Änderungen in Ordnern jenseits der Grenze erreichen die Telefone nie. Erhöhen Sie die Grenze (dauerhaft in /etc/sysctl.d) und geben Sie den Ordner dann erneut frei.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>Eine Auflistung wird als eine Nachricht übertragen; die dieses Ordners passt nicht hinein.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>Geräte am Kabel werden nur bedient, während usbmuxd läuft; es startet meist, wenn ein Gerät eingesteckt wird. Das lokale Netzwerk braucht es nicht.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>Geräte am Kabel werden nur über usbmuxd bedient. Das lokale Netzwerk braucht es nicht.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>Der Port %1 in den Einstellungen ist nicht nutzbar; wählen Sie einen Port von 1 bis 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>Port %1 konnte nicht belegt werden.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Port %1 konnte nicht belegt werden: Ein anderes Konto nutzt ihn (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>Der freigegebene Ordner %1 existiert nicht mehr.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Der freigegebene Ordner enthält zu viele Dateien für eine Auflistung (%n). Geben Sie einen kleineren Ordner frei.</numerusform>
            <numerusform>Der freigegebene Ordner enthält zu viele Dateien für eine Auflistung (%n). Geben Sie einen kleineren Ordner frei.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>Falsche Codes: %1/%2 (noch %n)</numerusform>
            <numerusform>Falsche Codes: %1/%2 (noch %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>Kopplung nach zu vielen falschen Codes für %n s gesperrt</numerusform>
            <numerusform>Kopplung nach zu vielen falschen Codes für %n s gesperrt</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>Entfernt, aber noch nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>Der Tandrel-Dienst wurde beendet. Es wird gewartet, bis er wieder läuft.</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Befehl kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Befehl kopieren, der Avahi startet</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>Befehl kopieren, der die Firewall öffnet</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Befehl kopieren, der mit dem WLAN verbindet</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>Befehl kopieren, der den Port ändert</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>Befehl kopieren, der den Ordner repariert</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>Befehl kopieren, der das Überwachungslimit erhöht</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>Befehl kopieren, der die Auflistung repariert</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>Gelöst: %1</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Say &quot;RTL&quot; in a right-to-left language, &quot;LTR&quot; in any other; nothing else.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>StatusIcon</name>
    <message>
        <source>Open Tandrel</source>
        <translation>Tandrel öffnen</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Kopplungscode kopieren</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Tandrel beenden</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Freigabe aktiv</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Keine Freigabe: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Keine Freigabe</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>Telefone finden diesen Rechner eventuell nicht</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Freigabe beenden</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Freigabe starten</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Tandrel beenden</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Freigabe beenden</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Weiter freigeben</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Tandrel wird beendet. Auch die Freigabe beenden?</translation>
    </message>
</context>
</TS>
