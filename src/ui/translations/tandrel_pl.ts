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
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>Po zamknięciu tego okna Tandrel nadal udostępnia w tle. Zatrzymać też udostępnianie?</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Zatrzymaj udostępnianie</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Udostępniaj dalej</translation>
    </message>
</context>
</TS>
