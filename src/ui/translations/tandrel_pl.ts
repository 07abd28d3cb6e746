<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Wygląd</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>Systemowy</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Jasny</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Ciemny</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>Sparowano urządzenie</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 widzi teraz folder „%2”</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Parowanie zablokowane</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Wpisano pięć błędnych kodów parowania. Parowanie zostanie odblokowane o %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Usunięto urządzenie</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 nie widzi już folderu „%2”</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel przestał udostępniać</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>Usługa Tandrel została zatrzymana. Ikona czeka, aż znów się uruchomi.</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Folder udostępniany sparowanym urządzeniom iPhone / iPad</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Wybierz</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Udostępnianie włączone</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Udostępnianie wyłączone</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Co najmniej jedno urządzenie jest podłączone przez USB‑C do synchronizacji</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>Połączenie USB‑C aktywne</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Zakończyć Tandrel czy udostępniać dalej bez okna? Uruchom Tandrel ponownie, aby przywrócić okno.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Udostępniaj dalej</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Kod parowania</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Skopiowano</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Kopiuj kod parowania</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Kopiuje kod parowania %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Wygeneruj nowy kod parowania</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Sparowane urządzenia</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Jeszcze żadnych</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Usuń %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Usunąć %1? Urządzenie nie będzie już widzieć folderu.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Pokazuj ikonę w zasobniku systemowym</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Udostępniaj dalej po zamknięciu okna</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Pokazuj powiadomienia</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Otwieraj po zalogowaniu</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Zatrzymaj udostępnianie</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Rozpocznij udostępnianie</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Wybierz folder…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Zakończ Tandrel</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>Urządzenia i opcje</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1, %2, sparowano %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>tablet</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>odtwarzacz muzyki</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>komputer</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>telefon</translation>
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
        <translation>Port sterujący; HTTP używa następnego</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>Zmień port</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>Najpierw wpisz inny port</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 i %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (most kontenera lub maszyny wirtualnej)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (łącze wirtualne)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: jeszcze nie sprawdzono</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: nie ogłaszany, gdy udostępnianie jest wyłączone</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: publikowanie „%1” przez usługę Avahi</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD: opublikowano jako „%1”</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: usługa Avahi nie działa</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: publikowanie nie powiodło się: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>Zapora: firewalld działa, ale nie podał aktywnych stref</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>Zapora: firewalld przepuszcza %1/tcp i %2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>Zapora: firewalld blokuje %1/tcp i %2/tcp (strefa %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>Zapora: ufw jest włączony; jego reguły może czytać tylko root</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>Zapora: ani firewalld, ani ufw nie jest włączony (inne reguły może czytać tylko root)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>Sieć: w sieci lokalnej przez %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>Sieć: ten komputer nie ma adresu w sieci lokalnej</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Porty: żadne inne konto nie używa %1 i %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Porty: %1 jest używany przez inne konto (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>Folder: %1 można odczytać</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>Folder: dysk lub udział zawierający %1 nie jest już zamontowany</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>Folder: %1 nie istnieje</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>Folder: %1 nie jest folderem</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>Folder: nie można odczytać %1</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>Limit obserwacji: %n folder do obserwowania, limit %1</numerusform>
            <numerusform>Limit obserwacji: %n foldery do obserwowania, limit %1</numerusform>
            <numerusform>Limit obserwacji: %n folderów do obserwowania, limit %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>Limit obserwacji: %n folder do obserwowania, limit nieznany</numerusform>
            <numerusform>Limit obserwacji: %n foldery do obserwowania, limit nieznany</numerusform>
            <numerusform>Limit obserwacji: %n folderów do obserwowania, limit nieznany</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>Limit obserwacji: folder wymaga %n obserwacji inotify; limit to %1</numerusform>
            <numerusform>Limit obserwacji: folder wymaga %n obserwacji inotify; limit to %1</numerusform>
            <numerusform>Limit obserwacji: folder wymaga %n obserwacji inotify; limit to %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>Lista: żadna lista nie została odrzucona</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Lista odrzucona: udostępniony folder zawiera zbyt wiele plików, by je wyświetlić (%n). Udostępnij mniejszy folder.</numerusform>
            <numerusform>Lista odrzucona: udostępniony folder zawiera zbyt wiele plików, by je wyświetlić (%n). Udostępnij mniejszy folder.</numerusform>
            <numerusform>Lista odrzucona: udostępniony folder zawiera zbyt wiele plików, by je wyświetlić (%n). Udostępnij mniejszy folder.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>Kabel USB: usbmuxd działa</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>Kabel USB: usbmuxd nie działa (brak %1)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>Kabel USB: usbmuxd nie jest zainstalowany</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>Połącz się z siecią Wi-Fi lub przewodową, w której jest telefon.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>Inny komputer w sieci używa już nazwy „%1”, więc telefony pokazują ten jako „%2”.</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>Telefony znajdują ten komputer przez usługę Avahi. Uruchom ją (najpierw zainstaluj pakiet avahi-daemon, jeśli go brakuje); Tandrel opublikuje się, gdy tylko zacznie działać.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>Usługa Avahi odmówiła opublikowania tego komputera; więcej w jej dzienniku.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>Telefony widzą ten komputer, ale nie mogą się połączyć. Przepuść porty Tandrel.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>Jeśli telefony nie mogą się połączyć, przepuść porty Tandrel (%1/tcp i %2/tcp).</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>Poza loopback żaden interfejs sieciowy nie ma adresu IPv4 ani adresu IPv6 innego niż link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Jedyne adresy są na %1, do którego telefony w sieci lokalnej nie mają dostępu.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>Adres jest, ale łącze %1 nie działa (odłączony kabel lub utracone Wi-Fi).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>Adres jest, ale łącza %1 nie działają (odłączony kabel lub utracone Wi-Fi).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Pozostałe adresy są na %1, do którego telefony w sieci lokalnej nie mają dostępu.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Każde konto na tym komputerze udostępnia na własnych portach: Tandrel nie może nasłuchiwać na %1 i %2, dopóki inne konto zajmuje jeden z nich. Wybierz inną parę; telefony same znajdą nowy port.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>Zamontuj go ponownie, a potem ponownie udostępnij folder.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>Utwórz go lub udostępnij inny folder.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>Udostępnij zamiast tego folder.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel musi móc odczytać folder i otworzyć jego zawartość.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>Zmiany w folderach ponad limit nigdy nie docierają do telefonów. Podnieś limit (i ustaw go w /etc/sysctl.d, by go zachować), a potem ponownie udostępnij folder.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>Lista jest wysyłana jako jedna wiadomość; lista tego folderu się w niej nie mieści.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>Urządzenia podłączone kablem są obsługiwane tylko, gdy działa usbmuxd; zwykle uruchamia się po podłączeniu urządzenia. Sieć lokalna go nie potrzebuje.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>Urządzenia podłączone kablem są obsługiwane tylko przez usbmuxd. Sieć lokalna go nie potrzebuje.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>Portu %1 z ustawień nie można użyć; wybierz port od 1 do 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>Nie można zająć portu %1.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Nie można zająć portu %1: używa go inne konto (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>Udostępniony folder %1 już nie istnieje.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Udostępniony folder zawiera zbyt wiele plików, by je wyświetlić (%n). Udostępnij mniejszy folder.</numerusform>
            <numerusform>Udostępniony folder zawiera zbyt wiele plików, by je wyświetlić (%n). Udostępnij mniejszy folder.</numerusform>
            <numerusform>Udostępniony folder zawiera zbyt wiele plików, by je wyświetlić (%n). Udostępnij mniejszy folder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>Błędne kody: %1/%2 (pozostała %n)</numerusform>
            <numerusform>Błędne kody: %1/%2 (pozostały %n)</numerusform>
            <numerusform>Błędne kody: %1/%2 (pozostało %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>Parowanie zablokowane na %n s po zbyt wielu błędnych kodach</numerusform>
            <numerusform>Parowanie zablokowane na %n s po zbyt wielu błędnych kodach</numerusform>
            <numerusform>Parowanie zablokowane na %n s po zbyt wielu błędnych kodach</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>Usunięto, ale jeszcze nie zapisano: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>Usługa Tandrel została zatrzymana. Oczekiwanie na ponowne uruchomienie.</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>Problemy</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>Skopiowano</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Kopiuj polecenie</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Kopiuj polecenie uruchamiające Avahi</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>Kopiuj polecenie otwierające zaporę</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Kopiuj polecenie łączące z Wi-Fi</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>Kopiuj polecenie zmieniające port</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>Kopiuj polecenie naprawiające folder</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>Kopiuj polecenie zwiększające limit obserwacji</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>Kopiuj polecenie naprawiające listę</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>Rozwiązano: %1</translation>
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
        <translation>Otwórz Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Kopiuj kod parowania</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Zakończ Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Udostępnianie włączone</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Udostępnianie wyłączone: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Udostępnianie wyłączone</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>Telefony mogą nie znaleźć tego komputera</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Zatrzymaj udostępnianie</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Rozpocznij udostępnianie</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Zakończ Tandrel</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Zatrzymaj udostępnianie</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Udostępniaj dalej</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Zamykanie Tandrel. Zatrzymać też udostępnianie?</translation>
    </message>
</context>
</TS>
