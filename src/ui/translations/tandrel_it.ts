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
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>Tandrel continua a condividere in background dopo la chiusura di questa finestra. Interrompere anche la condivisione?</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Interrompi condivisione</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continua a condividere</translation>
    </message>
</context>
</TS>
