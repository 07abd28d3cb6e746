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
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>关闭此窗口后，Tandrel 会在后台继续共享。是否同时停止共享？</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>停止共享</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>继续共享</translation>
    </message>
</context>
</TS>
