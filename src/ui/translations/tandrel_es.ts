<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>Dispositivo vinculado</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 ya puede ver la carpeta «%2»</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Vinculación bloqueada</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Se introdujeron cinco códigos de vinculación incorrectos. La vinculación se desbloqueará a las %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Dispositivo quitado</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 ya no puede ver la carpeta «%2»</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel dejó de compartir</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>El servicio de Tandrel se ha detenido. El icono espera a que vuelva a iniciarse.</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Carpeta que compartir con los iPhone y iPad vinculados</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Elegir</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Compartiendo</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Sin compartir</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Hay uno o más dispositivos conectados por USB‑C para sincronizar</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>Conexión USB‑C activa</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>¿Salir de Tandrel o seguir compartiendo sin ventana? Abra Tandrel de nuevo para recuperar la ventana.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Seguir compartiendo</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Código de vinculación</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Copiar el código de vinculación</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Copia el código de vinculación %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Generar un código de vinculación nuevo</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Dispositivos vinculados</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Ninguno todavía</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Quitar %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>¿Quitar %1? Ya no verá la carpeta.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Mostrar icono en la bandeja del sistema</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Seguir compartiendo al cerrar la ventana</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostrar notificaciones</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Dejar de compartir</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Empezar a compartir</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Elegir carpeta…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Salir de Tandrel</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>Dispositivos y opciones</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1, %2, vinculado el %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>tableta</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>reproductor de música</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>ordenador</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>teléfono</translation>
    </message>
</context>
<context>
    <name>PortSetting</name>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>The control port; HTTP uses the next one</source>
        <translation>El puerto de control; HTTP usa el siguiente</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>Cambiar el puerto</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>Escriba primero otro puerto</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (puente de contenedor o de máquina virtual)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (enlace virtual)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: aún sin comprobar</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: no se anuncia mientras no se comparte</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: publicando «%1» a través del servicio Avahi</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD: publicado como «%1»</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: el servicio Avahi no está en ejecución</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: no se pudo publicar: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>Cortafuegos: firewalld funciona, pero no indicó qué zonas están activas</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>Cortafuegos: firewalld deja pasar %1/tcp y %2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>Cortafuegos: firewalld bloquea %1/tcp y %2/tcp (zona %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>Cortafuegos: ufw está activo; solo root puede leer sus reglas</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>Cortafuegos: ni firewalld ni ufw están activos (otras reglas solo las puede leer root)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>Red: en la red local a través de %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>Red: este equipo no tiene dirección en la red local</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Puertos: ninguna otra cuenta usa %1 y %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Puertos: otra cuenta usa el %1 (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>Carpeta: %1 se puede leer</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>Carpeta: la unidad o el recurso compartido que contenía %1 ya no está montado</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>Carpeta: %1 no existe</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>Carpeta: %1 no es una carpeta</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>Carpeta: no se puede leer %1</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>Límite de vigilancia: %n carpeta que vigilar, límite %1</numerusform>
            <numerusform>Límite de vigilancia: %n carpetas que vigilar, límite %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>Límite de vigilancia: %n carpeta que vigilar, límite desconocido</numerusform>
            <numerusform>Límite de vigilancia: %n carpetas que vigilar, límite desconocido</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>Límite de vigilancia: la carpeta necesita %n vigilancia inotify; el límite es %1</numerusform>
            <numerusform>Límite de vigilancia: la carpeta necesita %n vigilancias inotify; el límite es %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>Listado: ningún listado rechazado</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Listado rechazado: la carpeta compartida tiene demasiados archivos para listarlos (%n). Comparta una carpeta más pequeña.</numerusform>
            <numerusform>Listado rechazado: la carpeta compartida tiene demasiados archivos para listarlos (%n). Comparta una carpeta más pequeña.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>Cable USB: usbmuxd está en ejecución</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>Cable USB: usbmuxd no está en ejecución (falta %1)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>Cable USB: usbmuxd no está instalado</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>Conéctese a la red wifi o cableada en la que está el teléfono.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>Otro equipo de la red ya usa el nombre «%1», así que los teléfonos muestran este como «%2».</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>Los teléfonos encuentran este equipo mediante el servicio Avahi. Inícielo (instale antes el paquete avahi-daemon si falta); Tandrel se publica en cuanto se ejecuta.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>El servicio Avahi se negó a publicar este equipo; su registro da más detalles.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>Los teléfonos ven este equipo pero no pueden conectarse. Deje pasar los puertos de Tandrel.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>Si los teléfonos no pueden conectarse, deje pasar los puertos de Tandrel (%1/tcp y %2/tcp).</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>Ninguna interfaz de red, aparte de loopback, tiene dirección IPv4 ni dirección IPv6 que no sea link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Las únicas direcciones están en %1, que los teléfonos de la red local no pueden alcanzar.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>Hay una dirección, pero el enlace de %1 está caído (cable desconectado o wifi perdido).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>Hay una dirección, pero los enlaces de %1 están caídos (cable desconectado o wifi perdido).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Las demás direcciones están en %1, que los teléfonos de la red local no pueden alcanzar.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Cada cuenta de este equipo comparte en sus propios puertos: Tandrel no puede escuchar en %1 y %2 mientras otra cuenta ocupe uno de ellos. Elija otro par; los teléfonos encuentran el nuevo puerto por sí solos.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>Vuelva a montarlo y después comparta de nuevo la carpeta.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>Créela o comparta otra carpeta.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>Comparta una carpeta en su lugar.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel necesita leer la carpeta y abrir su contenido.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>Los cambios en las carpetas que superan el límite nunca llegan a los teléfonos. Aumente el límite (y fíjelo en /etc/sysctl.d para conservarlo) y vuelva a compartir la carpeta.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>Un listado viaja en un solo mensaje; el de esta carpeta no cabe en uno.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>Los dispositivos conectados por cable solo se atienden mientras usbmuxd se ejecuta; suele iniciarse al conectar un dispositivo. La red local no lo necesita.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>Los dispositivos conectados por cable solo se atienden a través de usbmuxd. La red local no lo necesita.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>No se puede usar el puerto %1 de la configuración; elija un puerto del 1 al 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>No se pudo usar el puerto %1.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>No se pudo usar el puerto %1: lo usa otra cuenta (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>La carpeta compartida %1 ya no existe.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>La carpeta compartida tiene demasiados archivos para listarlos (%n). Comparta una carpeta más pequeña.</numerusform>
            <numerusform>La carpeta compartida tiene demasiados archivos para listarlos (%n). Comparta una carpeta más pequeña.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>Códigos incorrectos: %1/%2 (queda %n)</numerusform>
            <numerusform>Códigos incorrectos: %1/%2 (quedan %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>Vinculación bloqueada durante %n s tras demasiados códigos incorrectos</numerusform>
            <numerusform>Vinculación bloqueada durante %n s tras demasiados códigos incorrectos</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>Quitado, pero aún sin guardar: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>El servicio de Tandrel se ha detenido. Esperando a que vuelva a iniciarse.</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>Problemas</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>Copiar la orden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Copiar la orden que inicia Avahi</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>Copiar la orden que abre el cortafuegos</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Copiar la orden que se conecta a la wifi</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>Copiar la orden que cambia el puerto</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>Copiar la orden que arregla la carpeta</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>Copiar la orden que sube el límite de vigilancia</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>Copiar la orden que arregla el listado</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>Resuelto: %1</translation>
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
        <translation>Abrir Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Copiar código de vinculación</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Salir de Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Compartiendo</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Sin compartir: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Sin compartir</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>Es posible que los teléfonos no encuentren este equipo</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Dejar de compartir</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Empezar a compartir</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Salir de Tandrel</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Dejar de compartir</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Seguir compartiendo</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Salir de Tandrel. ¿Dejar de compartir también?</translation>
    </message>
</context>
</TS>
