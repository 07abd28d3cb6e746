<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Scuro</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>Dispositivo abbinato</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 ora può vedere la cartella «%2»</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Abbinamento bloccato</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Sono stati inseriti cinque codici di abbinamento errati. L’abbinamento si sblocca alle %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Dispositivo rimosso</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 non può più vedere la cartella «%2»</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel ha interrotto la condivisione</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>Il servizio di Tandrel si è fermato. L’icona attende che riparta.</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Cartella da condividere con iPhone e iPad abbinati</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Scegli</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Condivisione attiva</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Condivisione non attiva</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Uno o più dispositivi sono collegati via USB‑C per la sincronizzazione</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>Connessione USB‑C attiva</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Uscire da Tandrel o continuare a condividere senza finestra? Avvia di nuovo Tandrel per riaprire la finestra.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continua a condividere</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Codice di abbinamento</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Copia il codice di abbinamento</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Copia il codice di abbinamento %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Genera un nuovo codice di abbinamento</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Dispositivi abbinati</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Ancora nessuno</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Rimuovi %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Rimuovere %1? Non vedrà più la cartella.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Mostra l’icona nell’area di notifica</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Continua a condividere alla chiusura della finestra</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostra notifiche</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Apri all’accesso</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Interrompi condivisione</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Avvia condivisione</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Scegli cartella…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Esci da Tandrel</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>Dispositivi e opzioni</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1, %2, associato il %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>tablet</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>lettore musicale</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>computer</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>telefono</translation>
    </message>
</context>
<context>
    <name>PortSetting</name>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>The control port; HTTP uses the next one</source>
        <translation>La porta di controllo; HTTP usa la successiva</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>Cambia la porta</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>Digita prima un’altra porta</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 e %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (bridge di container o VM)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (collegamento virtuale)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: non ancora verificato</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: non annunciato mentre la condivisione non è attiva</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: pubblicazione di «%1» tramite il servizio Avahi</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD: pubblicato come «%1»</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: il servizio Avahi non è in esecuzione</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: pubblicazione non riuscita: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>Firewall: firewalld è attivo, ma non ha indicato le zone attive</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>Firewall: firewalld lascia passare %1/tcp e %2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>Firewall: firewalld blocca %1/tcp e %2/tcp (zona %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>Firewall: ufw è attivo; solo root può leggerne le regole</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>Firewall: né firewalld né ufw sono attivi (altre regole sono leggibili solo da root)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>Rete: sulla rete locale tramite %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>Rete: questo computer non ha un indirizzo sulla rete locale</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Porte: nessun altro account usa %1 e %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Porte: la %1 è usata da un altro account (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>Cartella: %1 è leggibile</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>Cartella: l’unità o la condivisione che conteneva %1 non è più montata</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>Cartella: %1 non esiste</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>Cartella: %1 non è una cartella</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>Cartella: impossibile leggere %1</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>Limite di monitoraggio: %n cartella da monitorare, limite %1</numerusform>
            <numerusform>Limite di monitoraggio: %n cartelle da monitorare, limite %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>Limite di monitoraggio: %n cartella da monitorare, limite sconosciuto</numerusform>
            <numerusform>Limite di monitoraggio: %n cartelle da monitorare, limite sconosciuto</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>Limite di monitoraggio: la cartella richiede %n watch inotify; il limite è %1</numerusform>
            <numerusform>Limite di monitoraggio: la cartella richiede %n watch inotify; il limite è %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>Elenco: nessun elenco rifiutato</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Elenco rifiutato: la cartella condivisa contiene troppi file da elencare (%n). Condividi una cartella più piccola.</numerusform>
            <numerusform>Elenco rifiutato: la cartella condivisa contiene troppi file da elencare (%n). Condividi una cartella più piccola.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>Cavo USB: usbmuxd è in esecuzione</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>Cavo USB: usbmuxd non è in esecuzione (manca %1)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>Cavo USB: usbmuxd non è installato</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>Connettiti alla rete Wi-Fi o cablata a cui è collegato il telefono.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>Un altro computer della rete usa già il nome «%1», quindi i telefoni mostrano questo come «%2».</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>I telefoni trovano questo computer tramite il servizio Avahi. Avvialo (installa prima il pacchetto avahi-daemon se manca); Tandrel si pubblica appena è in esecuzione.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>Il servizio Avahi ha rifiutato di pubblicare questo computer; il suo registro dice di più.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>I telefoni vedono questo computer ma non riescono a connettersi. Lascia passare le porte di Tandrel.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>Se i telefoni non riescono a connettersi, lascia passare le porte di Tandrel (%1/tcp e %2/tcp).</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>Nessuna interfaccia di rete oltre a loopback ha un indirizzo IPv4 o un indirizzo IPv6 diverso da link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Gli unici indirizzi sono su %1, che i telefoni della rete locale non possono raggiungere.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>C’è un indirizzo, ma il collegamento di %1 è interrotto (cavo scollegato o Wi-Fi perso).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>C’è un indirizzo, ma i collegamenti di %1 sono interrotti (cavo scollegato o Wi-Fi perso).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Gli altri indirizzi sono su %1, che i telefoni della rete locale non possono raggiungere.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Ogni account di questo computer condivide su porte proprie: Tandrel non può restare in ascolto su %1 e %2 finché un altro account ne occupa una. Scegli un’altra coppia; i telefoni trovano da soli la nuova porta.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>Montalo di nuovo, poi condividi di nuovo la cartella.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>Creala o condividi un’altra cartella.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>Condividi invece una cartella.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel deve poter leggere la cartella e aprirne il contenuto.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>Le modifiche nelle cartelle oltre il limite non arrivano mai ai telefoni. Alza il limite (e impostalo in /etc/sysctl.d per mantenerlo), poi condividi di nuovo la cartella.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>Un elenco viaggia in un solo messaggio; quello di questa cartella non ci sta.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>I dispositivi via cavo sono serviti solo mentre usbmuxd è in esecuzione; di solito si avvia quando si collega un dispositivo. La rete locale non ne ha bisogno.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>I dispositivi via cavo sono serviti solo tramite usbmuxd. La rete locale non ne ha bisogno.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>La porta %1 nelle impostazioni non è utilizzabile; scegli una porta da 1 a 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>Impossibile usare la porta %1.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Impossibile usare la porta %1: la usa un altro account (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>La cartella condivisa %1 non esiste più.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>La cartella condivisa contiene troppi file da elencare (%n). Condividi una cartella più piccola.</numerusform>
            <numerusform>La cartella condivisa contiene troppi file da elencare (%n). Condividi una cartella più piccola.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>Codici errati: %1/%2 (ne resta %n)</numerusform>
            <numerusform>Codici errati: %1/%2 (ne restano %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>Abbinamento bloccato per %n s dopo troppi codici errati</numerusform>
            <numerusform>Abbinamento bloccato per %n s dopo troppi codici errati</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>Rimosso, ma non ancora salvato: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>Il servizio di Tandrel si è fermato. In attesa che riparta.</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>Problemi</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Copia il comando</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Copia il comando che avvia Avahi</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>Copia il comando che apre il firewall</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Copia il comando che si connette al Wi-Fi</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>Copia il comando che cambia la porta</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>Copia il comando che sistema la cartella</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>Copia il comando che alza il limite di monitoraggio</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>Copia il comando che sistema l’elenco</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>Risolto: %1</translation>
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
        <translation>Apri Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Copia codice di abbinamento</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Esci da Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Condivisione attiva</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Condivisione non attiva: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Condivisione non attiva</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>I telefoni potrebbero non trovare questo computer</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Interrompi condivisione</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Avvia condivisione</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Esci da Tandrel</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Interrompi condivisione</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continua a condividere</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Uscita da Tandrel. Interrompere anche la condivisione?</translation>
    </message>
</context>
</TS>
