<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>设备已配对</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 现在可以看到文件夹“%2”</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>配对已锁定</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>已输入五次错误的配对码。配对将于 %1 解锁。</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>设备已移除</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 已无法再看到文件夹“%2”</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel 已停止共享</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>Tandrel 的守护进程已停止。托盘图标将等待它重新启动。</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>与已配对的 iPhone / iPad 设备共享的文件夹</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>正在共享</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>未在共享</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>有一台或多台设备通过 USB‑C 连接以进行同步</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>USB‑C 连接已启用</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>退出 Tandrel，还是在没有窗口的情况下继续共享？再次启动 Tandrel 即可重新显示窗口。</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>继续共享</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>配对码</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>复制配对码</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>复制配对码 %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>生成新的配对码</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>已配对的设备</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>暂无</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>移除 %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>移除 %1？该设备将无法再看到此文件夹。</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>在系统托盘中显示图标</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>关闭窗口后继续共享</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>显示通知</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>登录时打开</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>停止共享</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>开始共享</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>选择文件夹…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>退出 Tandrel</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>设备和选项</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1，%2，配对于 %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>平板电脑</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>音乐播放器</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>电脑</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>手机</translation>
    </message>
</context>
<context>
    <name>PortSetting</name>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>The control port; HTTP uses the next one</source>
        <translation>控制端口；HTTP 使用下一个端口</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>更改端口</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>请先输入其他端口</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 和 %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1（VPN）</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1（容器或虚拟机网桥）</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1（虚拟链路）</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1：尚未检查</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD：未共享时不发布</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD：正在通过 Avahi 守护进程发布“%1”</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD：已发布为“%1”</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD：Avahi 守护进程未运行</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD：发布失败：%1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>防火墙：firewalld 正在运行，但未告知哪些区域处于活动状态</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>防火墙：firewalld 放行 %1/tcp 和 %2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>防火墙：firewalld 阻止了 %1/tcp 和 %2/tcp（区域 %3）</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>防火墙：ufw 已开启；只有 root 能读取其规则</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>防火墙：firewalld 和 ufw 均未开启（其他规则需要 root 才能读取）</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>网络：通过 %1 连接到本地网络</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>网络：这台电脑在本地网络上没有地址</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>端口：没有其他账户使用 %1 和 %2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>端口：%1 已被另一个账户（%2）占用</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>文件夹：%1 可读</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>文件夹：包含 %1 的驱动器或共享已不再挂载</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>文件夹：%1 不存在</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>文件夹：%1 不是文件夹</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>文件夹：无法读取 %1</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>监视上限：需监视 %n 个文件夹，上限 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>监视上限：需监视 %n 个文件夹，上限未知</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>监视上限：此文件夹需要 %n 个 inotify 监视，上限为 %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>列表：没有被拒绝的列表</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>列表被拒绝：共享文件夹中的文件过多，无法列出（%n）。请共享一个较小的文件夹。</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>USB 线缆：usbmuxd 正在运行</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>USB 线缆：usbmuxd 未运行（缺少 %1）</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>USB 线缆：未安装 usbmuxd</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>请连接到手机所在的 Wi-Fi 或有线网络。</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>网络上的另一台电脑已在使用名称“%1”，因此手机将这台电脑显示为“%2”。</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>手机通过 Avahi 守护进程找到这台电脑。请启动它（如果缺少，请先安装 avahi-daemon 软件包）；它一运行，Tandrel 就会发布。</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>Avahi 守护进程拒绝发布这台电脑；详情请查看其日志。</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>手机能看到这台电脑，但无法连接。请放行 Tandrel 的端口。</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>如果手机无法连接，请放行 Tandrel 的端口（%1/tcp 和 %2/tcp）。</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>除 loopback 外，没有网络接口拥有 IPv4 地址或非 link-local 的 IPv6 地址。</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>仅有的地址位于 %1，本地网络上的手机无法访问。</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>地址存在，但 %1 的链路已断开（网线已拔出或 Wi-Fi 已断开）。</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>地址存在，但 %1 的链路已断开（网线已拔出或 Wi-Fi 已断开）。</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>其他地址位于 %1，本地网络上的手机无法访问。</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>这台电脑上的每个账户都使用自己的端口共享：只要另一个账户占用了 %1 和 %2 中的一个，Tandrel 就无法在其上监听。请换一对端口；手机会自动找到新端口。</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>请重新挂载，然后再次共享该文件夹。</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>请创建它，或共享另一个文件夹。</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>请改为共享一个文件夹。</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel 需要读取该文件夹并打开其中的内容。</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>超出上限的文件夹中的更改永远不会到达手机。请提高上限（并在 /etc/sysctl.d 中设置以保留），然后再次共享该文件夹。</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>列表以单条消息传送；此文件夹的列表放不进一条消息。</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>仅在 usbmuxd 运行时才能服务通过线缆连接的设备；通常插入设备时它会启动。本地网络不需要它。</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>通过线缆连接的设备只能经由 usbmuxd 服务。本地网络不需要它。</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>设置中的端口 %1 无法使用；请选择 1 到 65534 之间的端口。</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>无法绑定端口 %1。</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>无法绑定端口 %1：它已被另一个账户（%2）占用。</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>共享文件夹 %1 已不存在。</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>共享文件夹中的文件过多，无法列出（%n）。请共享一个较小的文件夹。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>错误的配对码：%1/%2（还剩 %n 次）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>错误的配对码过多，配对已锁定 %n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>已移除，但尚未保存：%1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>Tandrel 的守护进程已停止。正在等待它重新启动。</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>复制命令</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>复制启动 Avahi 的命令</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>复制放行防火墙的命令</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>复制连接 Wi-Fi 的命令</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>复制更改端口的命令</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>复制修复文件夹的命令</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>复制提高监视上限的命令</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>复制修复列表的命令</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>已解决：%1</translation>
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
        <translation>打开 Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>复制配对码</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>退出 Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>正在共享</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>未在共享：%1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>未在共享</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>手机可能无法找到这台电脑</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>停止共享</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>开始共享</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>退出 Tandrel</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>停止共享</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>继续共享</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>退出 Tandrel。同时停止共享吗？</translation>
    </message>
</context>
</TS>
