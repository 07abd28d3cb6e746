<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Aparência</translation>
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
        <translation>Escuro</translation>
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
        <translation>Dispositivo pareado</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 agora pode ver a pasta “%2”</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>Pareamento bloqueado</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>Cinco códigos de pareamento incorretos foram digitados. O pareamento será desbloqueado às %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>Dispositivo removido</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 não pode mais ver a pasta “%2”</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>O Tandrel parou de compartilhar</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>O serviço do Tandrel parou. O ícone aguarda até que ele inicie de novo.</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>Pasta a compartilhar com iPhone e iPad pareados</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>Escolher</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>Compartilhando</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Sem compartilhamento</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>Um ou mais dispositivos estão conectados por USB‑C para sincronizar</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>Conexão USB‑C ativa</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Sair do Tandrel ou continuar compartilhando sem janela? Abra o Tandrel de novo para trazer a janela de volta.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continuar compartilhando</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>Código de pareamento</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>Copiar o código de pareamento</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>Copia o código de pareamento %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>Gerar um novo código de pareamento</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>Dispositivos pareados</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>Nenhum ainda</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Remover %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>Remover %1? Ele não verá mais a pasta.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Mostrar ícone na bandeja do sistema</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>Continuar compartilhando ao fechar a janela</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>Mostrar notificações</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Abrir ao iniciar a sessão</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Começar a compartilhar</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Escolher pasta…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Sair do Tandrel</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>Dispositivos e opções</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1, %2, pareado em %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>tablet</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>player de música</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>computador</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>celular</translation>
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
        <translation>A porta de controle; o HTTP usa a seguinte</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>Alterar a porta</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>Digite outra porta primeiro</translation>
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
        <translation>%1 (ponte de contêiner ou VM)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (link virtual)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: ainda não verificado</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: não anunciado enquanto não há compartilhamento</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: publicando “%1” pelo serviço Avahi</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD: publicado como “%1”</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: o serviço Avahi não está em execução</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: falha ao publicar: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>Firewall: o firewalld está em execução, mas não informou as zonas ativas</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>Firewall: o firewalld libera %1/tcp e %2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>Firewall: o firewalld bloqueia %1/tcp e %2/tcp (zona %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>Firewall: o ufw está ativo; só o root pode ler as regras</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>Firewall: nem firewalld nem ufw estão ativos (outras regras só o root pode ler)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>Rede: na rede local por %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>Rede: este computador não tem endereço na rede local</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Portas: nenhuma outra conta usa %1 e %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Portas: a %1 está em uso por outra conta (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>Pasta: %1 pode ser lida</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>Pasta: a unidade ou o compartilhamento que continha %1 não está mais montado</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>Pasta: %1 não existe</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>Pasta: %1 não é uma pasta</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>Pasta: não é possível ler %1</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>Limite de monitoramento: %n pasta a monitorar, limite %1</numerusform>
            <numerusform>Limite de monitoramento: %n pastas a monitorar, limite %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>Limite de monitoramento: %n pasta a monitorar, limite desconhecido</numerusform>
            <numerusform>Limite de monitoramento: %n pastas a monitorar, limite desconhecido</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>Limite de monitoramento: a pasta precisa de %n monitoramento inotify; o limite é %1</numerusform>
            <numerusform>Limite de monitoramento: a pasta precisa de %n monitoramentos inotify; o limite é %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>Listagem: nenhuma listagem recusada</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>Listagem recusada: a pasta compartilhada tem arquivos demais para listar (%n). Compartilhe uma pasta menor.</numerusform>
            <numerusform>Listagem recusada: a pasta compartilhada tem arquivos demais para listar (%n). Compartilhe uma pasta menor.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>Cabo USB: o usbmuxd está em execução</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>Cabo USB: o usbmuxd não está em execução (%1 não existe)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>Cabo USB: o usbmuxd não está instalado</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>Conecte-se à rede Wi-Fi ou cabeada em que o celular está.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>Outro computador na rede já usa o nome “%1”, então os celulares mostram este como “%2”.</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>Os celulares encontram este computador pelo serviço Avahi. Inicie-o (instale antes o pacote avahi-daemon, se estiver faltando); o Tandrel se publica assim que ele estiver em execução.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>O serviço Avahi se recusou a publicar este computador; o log dele tem mais detalhes.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>Os celulares veem este computador, mas não conseguem se conectar. Libere as portas do Tandrel.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>Se os celulares não conseguirem se conectar, libere as portas do Tandrel (%1/tcp e %2/tcp).</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>Nenhuma interface de rede além da loopback tem endereço IPv4 ou endereço IPv6 que não seja link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Os únicos endereços estão em %1, que os celulares na rede local não alcançam.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>Há um endereço, mas o link de %1 está desativado (cabo desconectado ou Wi-Fi perdido).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>Há um endereço, mas os links de %1 estão desativados (cabo desconectado ou Wi-Fi perdido).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>Os outros endereços estão em %1, que os celulares na rede local não alcançam.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>Cada conta deste computador compartilha em portas próprias: o Tandrel não pode escutar em %1 e %2 enquanto outra conta ocupa uma delas. Escolha outro par; os celulares encontram a nova porta sozinhos.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>Monte-o novamente e depois compartilhe a pasta de novo.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>Crie-a ou compartilhe outra pasta.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>Compartilhe uma pasta em vez disso.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>O Tandrel precisa ler a pasta e abrir o que há nela.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>Alterações em pastas além do limite nunca chegam aos celulares. Aumente o limite (e defina-o em /etc/sysctl.d para mantê-lo) e compartilhe a pasta de novo.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>Uma listagem é enviada em uma única mensagem; a desta pasta não cabe em uma.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>Dispositivos no cabo só são atendidos enquanto o usbmuxd está em execução; ele costuma iniciar quando um dispositivo é conectado. A rede local não precisa dele.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>Dispositivos no cabo só são atendidos pelo usbmuxd. A rede local não precisa dele.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>A porta %1 nas configurações não pode ser usada; escolha uma porta de 1 a 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>Não foi possível usar a porta %1.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>Não foi possível usar a porta %1: outra conta a está usando (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>A pasta compartilhada %1 não existe mais.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>A pasta compartilhada tem arquivos demais para listar (%n). Compartilhe uma pasta menor.</numerusform>
            <numerusform>A pasta compartilhada tem arquivos demais para listar (%n). Compartilhe uma pasta menor.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>Códigos incorretos: %1/%2 (resta %n)</numerusform>
            <numerusform>Códigos incorretos: %1/%2 (restam %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>Pareamento bloqueado por %n s após muitos códigos incorretos</numerusform>
            <numerusform>Pareamento bloqueado por %n s após muitos códigos incorretos</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>Removido, mas ainda não salvo: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>O serviço do Tandrel parou. Aguardando que ele inicie de novo.</translation>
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
        <translation>Copiar o comando</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Copiar o comando que inicia o Avahi</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>Copiar o comando que libera o firewall</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Copiar o comando que conecta ao Wi-Fi</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>Copiar o comando que muda a porta</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>Copiar o comando que corrige a pasta</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>Copiar o comando que aumenta o limite de monitoramento</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>Copiar o comando que corrige a listagem</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>Resolvido: %1</translation>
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
        <translation>Abrir o Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>Copiar código de pareamento</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Sair do Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>Compartilhando</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>Sem compartilhamento: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>Sem compartilhamento</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>Os celulares podem não encontrar este computador</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>Começar a compartilhar</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Sair do Tandrel</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>Continuar compartilhando</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Sair do Tandrel. Parar de compartilhar também?</translation>
    </message>
</context>
</TS>
