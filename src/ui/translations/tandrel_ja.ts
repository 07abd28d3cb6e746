<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>システム</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>デバイスをペアリングしました</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 からフォルダー「%2」が見えるようになりました</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>ペアリングがロックされました</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>間違ったペアリングコードが 5 回入力されました。%1 にペアリングのロックが解除されます。</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>デバイスを削除しました</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>%1 からフォルダー「%2」が見えなくなりました</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>ペアリング済みの iPhone / iPad と共有するフォルダー</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>選択</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>共有中</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>共有していません</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>1 台以上のデバイスが同期のために USB‑C で接続されています</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>USB‑C 接続中</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>Tandrel を終了しますか？それともウィンドウなしで共有を続けますか？ウィンドウを戻すには Tandrel をもう一度起動してください。</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>共有を続ける</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>ペアリングコード</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>ペアリングコードをコピー</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>ペアリングコード %1 をコピーします</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>新しいペアリングコードを生成</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>ペアリング済みのデバイス</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>まだありません</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>%1 を削除</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>%1 を削除しますか？このデバイスからフォルダーが見えなくなります。</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>システムトレイにアイコンを表示</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>ウィンドウを閉じても共有を続ける</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>通知を表示</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>ログイン時に開く</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>共有を停止</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>共有を開始</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>フォルダーを選択…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Tandrel を終了</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>コマンドをコピー</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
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
        <translation>Tandrel を開く</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>ペアリングコードをコピー</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>Tandrel を終了</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>共有中</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>共有していません: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>共有していません</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>スマートフォンからこのコンピューターが見つからない可能性があります</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>共有を停止</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>共有を開始</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>Tandrel を終了</translation>
    </message>
    <message>
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>このウィンドウを閉じた後も Tandrel はバックグラウンドで共有を続けます。共有も停止しますか？</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>共有を停止</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>共有を続ける</translation>
    </message>
</context>
</TS>
