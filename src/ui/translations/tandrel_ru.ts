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
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel закрыл доступ</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>Служба Tandrel остановлена. Значок ждёт её повторного запуска.</translation>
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
    <message>
        <source>Devices and options</source>
        <translation>Устройства и параметры</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1, %2, сопряжено %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>планшет</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>музыкальный плеер</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>компьютер</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>телефон</translation>
    </message>
</context>
<context>
    <name>PortSetting</name>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>The control port; HTTP uses the next one</source>
        <translation>Порт управления; HTTP использует следующий</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>Изменить порт</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>Сначала введите другой порт</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (мост контейнера или ВМ)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (виртуальный канал)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: ещё не проверено</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: не объявляется, пока доступ закрыт</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: публикация «%1» через службу Avahi</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD: опубликовано как «%1»</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: служба Avahi не запущена</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: не удалось опубликовать: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>Брандмауэр: firewalld работает, но не сообщил активные зоны</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>Брандмауэр: firewalld пропускает %1/tcp и %2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>Брандмауэр: firewalld блокирует %1/tcp и %2/tcp (зона %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>Брандмауэр: ufw включён; его правила может прочитать только root</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>Брандмауэр: ни firewalld, ни ufw не включены (другие правила может прочитать только root)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>Сеть: в локальной сети через %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>Сеть: у этого компьютера нет адреса в локальной сети</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Порты: другие учётные записи не используют %1 и %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Порты: %1 занят другой учётной записью (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>Папка: %1 доступна для чтения</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>Папка: диск или сетевой ресурс с %1 больше не подключён</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>Папка: %1 не существует</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>Папка: %1 — не папка</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>Папка: не удаётся прочитать %1</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>Предел наблюдения: %n папка для наблюдения, предел %1</numerusform>
            <numerusform>Предел наблюдения: %n папки для наблюдения, предел %1</numerusform>
            <numerusform>Предел наблюдения: %n папок для наблюдения, предел %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>Предел наблюдения: %n папка для наблюдения, предел неизвестен</numerusform>
            <numerusform>Предел наблюдения: %n папки для наблюдения, предел неизвестен</numerusform>
            <numerusform>Предел наблюдения: %n папок для наблюдения, предел неизвестен</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>Предел наблюдения: папке нужно %n наблюдение inotify; предел — %1</numerusform>
            <numerusform>Предел наблюдения: папке нужно %n наблюдения inotify; предел — %1</numerusform>
            <numerusform>Предел наблюдения: папке нужно %n наблюдений inotify; предел — %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>Список: ни один список не отклонён</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Список отклонён: в общей папке слишком много файлов для списка (%n). Откройте доступ к папке поменьше.</numerusform>
            <numerusform>Список отклонён: в общей папке слишком много файлов для списка (%n). Откройте доступ к папке поменьше.</numerusform>
            <numerusform>Список отклонён: в общей папке слишком много файлов для списка (%n). Откройте доступ к папке поменьше.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>USB-кабель: usbmuxd работает</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>USB-кабель: usbmuxd не работает (нет %1)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>USB-кабель: usbmuxd не установлен</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>Подключитесь к той же сети Wi-Fi или проводной сети, что и телефон.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>Другой компьютер в сети уже называется «%1», поэтому телефоны показывают этот как «%2».</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>Телефоны находят этот компьютер через службу Avahi. Запустите её (сначала установите пакет avahi-daemon, если его нет); Tandrel опубликуется, как только она заработает.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>Служба Avahi отказалась публиковать этот компьютер; подробности в её журнале.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>Телефоны видят этот компьютер, но не могут подключиться. Откройте порты Tandrel.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>Если телефоны не могут подключиться, откройте порты Tandrel (%1/tcp и %2/tcp).</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>Ни у одного сетевого интерфейса, кроме loopback, нет ни адреса IPv4, ни адреса IPv6, кроме link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Единственные адреса находятся на %1, недоступном для телефонов в локальной сети.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>Адрес есть, но канал %1 отключён (выдернут кабель или потерян Wi-Fi).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>Адрес есть, но каналы %1 отключены (выдернут кабель или потерян Wi-Fi).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Остальные адреса находятся на %1, недоступном для телефонов в локальной сети.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Каждая учётная запись на этом компьютере использует свои порты: Tandrel не может слушать %1 и %2, пока один из них занят другой учётной записью. Выберите другую пару; телефоны сами найдут новый порт.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>Подключите его снова, затем снова откройте доступ к папке.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>Создайте её или откройте доступ к другой папке.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>Откройте доступ к папке.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel должен читать папку и открывать её содержимое.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>Изменения в папках сверх предела никогда не дойдут до телефонов. Поднимите предел (и задайте его в /etc/sysctl.d, чтобы сохранить), затем снова откройте доступ к папке.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>Список передаётся одним сообщением; список этой папки в него не помещается.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>Устройства на кабеле обслуживаются, только пока работает usbmuxd; обычно он запускается при подключении устройства. Локальной сети он не нужен.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>Устройства на кабеле обслуживаются только через usbmuxd. Локальной сети он не нужен.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>Порт %1 из настроек нельзя использовать; выберите порт от 1 до 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>Не удалось занять порт %1.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Не удалось занять порт %1: он занят другой учётной записью (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>Общая папка %1 больше не существует.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>В общей папке слишком много файлов для списка (%n). Откройте доступ к папке поменьше.</numerusform>
            <numerusform>В общей папке слишком много файлов для списка (%n). Откройте доступ к папке поменьше.</numerusform>
            <numerusform>В общей папке слишком много файлов для списка (%n). Откройте доступ к папке поменьше.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>Неверные коды: %1/%2 (осталась %n попытка)</numerusform>
            <numerusform>Неверные коды: %1/%2 (осталось %n попытки)</numerusform>
            <numerusform>Неверные коды: %1/%2 (осталось %n попыток)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>Сопряжение заблокировано на %n с после слишком многих неверных кодов</numerusform>
            <numerusform>Сопряжение заблокировано на %n с после слишком многих неверных кодов</numerusform>
            <numerusform>Сопряжение заблокировано на %n с после слишком многих неверных кодов</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>Удалено, но ещё не сохранено: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>Служба Tandrel остановлена. Ожидание повторного запуска.</translation>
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
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Копировать команду запуска Avahi</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>Копировать команду, открывающую брандмауэр</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Копировать команду подключения к Wi-Fi</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>Копировать команду смены порта</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>Копировать команду, исправляющую папку</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>Копировать команду, повышающую лимит отслеживания</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>Копировать команду, исправляющую список</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>Решено: %1</translation>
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
        <source>Stop Sharing</source>
        <translation>Закрыть доступ</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Оставить доступ</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Выход из Tandrel. Также закрыть доступ?</translation>
    </message>
</context>
</TS>
