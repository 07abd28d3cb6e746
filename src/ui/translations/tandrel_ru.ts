<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Оформление</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>Системное</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Светлое</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Тёмное</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>Устройство сопряжено</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 теперь видит папку «%2»</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Сопряжение заблокировано</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Пять раз введён неверный код сопряжения. Сопряжение будет разблокировано в %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Устройство удалено</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 больше не видит папку «%2»</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Папка, к которой получат доступ сопряжённые iPhone и iPad</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Выбрать</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Доступ открыт</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Доступ закрыт</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Одно или несколько устройств подключены по USB‑C для синхронизации</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>Подключение по USB‑C активно</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Выйти из Tandrel или оставить доступ открытым без окна? Чтобы вернуть окно, запустите Tandrel снова.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Оставить доступ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Код сопряжения</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Копировать код сопряжения</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Копирует код сопряжения %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Создать новый код сопряжения</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Сопряжённые устройства</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Пока нет</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Удалить %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Удалить %1? Устройство больше не увидит папку.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Показывать значок в системном лотке</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Не закрывать доступ при закрытии окна</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Показывать уведомления</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Открывать при входе в систему</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Закрыть доступ</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Открыть доступ</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Выбрать папку…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Выйти из Tandrel</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>Скопировано</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Копировать команду</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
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
        <translation>Открыть Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Копировать код сопряжения</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Выйти из Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Доступ открыт</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Доступ закрыт: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Доступ закрыт</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>Телефоны могут не найти этот компьютер</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Закрыть доступ</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Открыть доступ</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Выйти из Tandrel</translation>
    </message>
    <message>
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>После закрытия этого окна Tandrel оставит доступ открытым в фоне. Закрыть и доступ?</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Закрыть доступ</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Оставить доступ</translation>
    </message>
</context>
</TS>
