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
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>Tandrel continue le partage en arrière-plan après la fermeture de cette fenêtre. Arrêter aussi le partage ?</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continuer le partage</translation>
    </message>
</context>
</TS>
