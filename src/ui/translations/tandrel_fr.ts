<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>Système</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>Appareil appairé</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 voit maintenant le dossier « %2 »</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Appairage bloqué</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Cinq codes d’appairage erronés ont été saisis. L’appairage sera débloqué à %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Appareil retiré</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 ne voit plus le dossier « %2 »</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel a arrêté le partage</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>Le démon de Tandrel s’est arrêté. L’icône attend qu’il redémarre.</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Dossier à partager avec les iPhone et iPad appairés</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Choisir</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Partage actif</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Partage inactif</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Au moins un appareil est connecté en USB‑C pour la synchronisation</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>Connexion USB‑C active</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Quitter Tandrel ou continuer le partage sans fenêtre ? Relancez Tandrel pour retrouver la fenêtre.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continuer le partage</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Code d’appairage</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Copier le code d’appairage</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Copie le code d’appairage %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Générer un nouveau code d’appairage</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Appareils appairés</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Aucun pour l’instant</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Retirer %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Retirer %1 ? L’appareil ne verra plus le dossier.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Afficher l’icône dans la zone de notification</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Continuer le partage à la fermeture de la fenêtre</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Afficher les notifications</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Ouvrir à la connexion</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Démarrer le partage</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Quitter Tandrel</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>Appareils et options</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1, %2, appairé le %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>tablette</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>lecteur de musique</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>ordinateur</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>téléphone</translation>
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
        <translation>Le port de contrôle ; HTTP utilise le suivant</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>Modifier le port</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>Saisissez d’abord un autre port</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (pont de conteneur ou de VM)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (lien virtuel)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1 : pas encore vérifié</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD : non annoncé tant que le partage est inactif</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD : publication de « %1 » par le démon Avahi</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD : publié sous le nom « %1 »</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD : le démon Avahi n’est pas lancé</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD : échec de la publication : %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>Pare-feu : firewalld fonctionne mais n’a pas indiqué ses zones actives</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>Pare-feu : firewalld laisse passer %1/tcp et %2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>Pare-feu : firewalld bloque %1/tcp et %2/tcp (zone %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>Pare-feu : ufw est actif ; seul root peut lire ses règles</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>Pare-feu : ni firewalld ni ufw n’est actif (les autres règles ne sont lisibles que par root)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>Réseau : sur le réseau local via %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>Réseau : cet ordinateur n’a pas d’adresse sur le réseau local</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Ports : aucun autre compte n’utilise %1 et %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Ports : %1 est utilisé par un autre compte (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>Dossier : %1 est lisible</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>Dossier : le disque ou le partage qui contenait %1 n’est plus monté</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>Dossier : %1 n’existe pas</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>Dossier : %1 n’est pas un dossier</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>Dossier : %1 ne peut pas être lu</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>Limite de surveillance : %n dossier à surveiller, limite %1</numerusform>
            <numerusform>Limite de surveillance : %n dossiers à surveiller, limite %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>Limite de surveillance : %n dossier à surveiller, limite inconnue</numerusform>
            <numerusform>Limite de surveillance : %n dossiers à surveiller, limite inconnue</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>Limite de surveillance : le dossier demande %n surveillance inotify ; la limite est %1</numerusform>
            <numerusform>Limite de surveillance : le dossier demande %n surveillances inotify ; la limite est %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>Liste : aucune liste refusée</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Liste refusée : le dossier partagé contient trop de fichiers pour être listé (%n). Partagez un dossier plus petit.</numerusform>
            <numerusform>Liste refusée : le dossier partagé contient trop de fichiers pour être listé (%n). Partagez un dossier plus petit.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>Câble USB : usbmuxd est lancé</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>Câble USB : usbmuxd n’est pas lancé (%1 est absent)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>Câble USB : usbmuxd n’est pas installé</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>Connectez-vous au Wi-Fi ou au réseau filaire du téléphone.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>Un autre ordinateur du réseau utilise déjà le nom « %1 » : les téléphones affichent celui-ci comme « %2 ».</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>Les téléphones trouvent cet ordinateur grâce au démon Avahi. Lancez-le (installez d’abord le paquet avahi-daemon s’il manque) ; Tandrel se publie dès qu’il fonctionne.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>Le démon Avahi a refusé de publier cet ordinateur ; son journal en dit plus.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>Les téléphones voient cet ordinateur mais ne peuvent pas s’y connecter. Laissez passer les ports de Tandrel.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>Si les téléphones ne peuvent pas se connecter, laissez passer les ports de Tandrel (%1/tcp et %2/tcp).</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>Aucune interface réseau autre que loopback n’a d’adresse IPv4 ni d’adresse IPv6 autre que link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Les seules adresses sont sur %1, que les téléphones du réseau local ne peuvent pas joindre.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>Une adresse existe, mais le lien de %1 est coupé (câble débranché ou Wi-Fi perdu).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>Une adresse existe, mais les liens de %1 sont coupés (câble débranché ou Wi-Fi perdu).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Les autres adresses sont sur %1, que les téléphones du réseau local ne peuvent pas joindre.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Chaque compte de cet ordinateur partage sur ses propres ports : Tandrel ne peut pas écouter sur %1 et %2 tant qu’un autre compte occupe l’un d’eux. Choisissez une autre paire ; les téléphones trouvent le nouveau port d’eux-mêmes.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>Remontez-le, puis partagez à nouveau le dossier.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>Créez-le ou partagez un autre dossier.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>Partagez plutôt un dossier.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel doit pouvoir lire le dossier et ouvrir son contenu.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>Les modifications dans les dossiers au-delà de la limite n’atteignent jamais les téléphones. Augmentez la limite (et fixez-la dans /etc/sysctl.d pour la garder), puis partagez à nouveau le dossier.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>Une liste est envoyée en un seul message ; celle de ce dossier n’y tient pas.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>Les appareils sur câble ne sont servis que si usbmuxd fonctionne ; il démarre en général au branchement d’un appareil. Le réseau local n’en a pas besoin.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>Les appareils sur câble ne sont servis que par usbmuxd. Le réseau local n’en a pas besoin.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>Le port %1 des réglages est inutilisable ; choisissez un port entre 1 et 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>Impossible d’utiliser le port %1.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Impossible d’utiliser le port %1 : un autre compte l’utilise (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>Le dossier partagé %1 n’existe plus.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Le dossier partagé contient trop de fichiers pour être listé (%n). Partagez un dossier plus petit.</numerusform>
            <numerusform>Le dossier partagé contient trop de fichiers pour être listé (%n). Partagez un dossier plus petit.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>Codes erronés : %1/%2 (encore %n)</numerusform>
            <numerusform>Codes erronés : %1/%2 (encore %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>Appairage bloqué pendant %n s après trop de codes erronés</numerusform>
            <numerusform>Appairage bloqué pendant %n s après trop de codes erronés</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>Retiré, mais pas encore enregistré : %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>Le démon de Tandrel s’est arrêté. En attente de son redémarrage.</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>Problèmes</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Copier la commande</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Copier la commande qui démarre Avahi</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>Copier la commande qui ouvre le pare-feu</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Copier la commande qui se connecte au Wi-Fi</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>Copier la commande qui change le port</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>Copier la commande qui répare le dossier</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>Copier la commande qui relève la limite de surveillance</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>Copier la commande qui corrige la liste</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>Résolu : %1</translation>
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
        <translation>Ouvrir Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Copier le code d’appairage</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Quitter Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Partage actif</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Partage inactif : %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Partage inactif</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>Les téléphones risquent de ne pas trouver cet ordinateur</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Démarrer le partage</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Quitter Tandrel</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continuer le partage</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Quitter Tandrel. Arrêter aussi le partage ?</translation>
    </message>
</context>
</TS>
