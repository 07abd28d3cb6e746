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
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>Tandrel は共有を停止しました</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>Tandrel のデーモンが停止しました。再び起動するまでトレイで待機します。</translation>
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
    <message>
        <source>Devices and options</source>
        <translation>デバイスとオプション</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1、%2、%3 にペアリング</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>タブレット</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>ミュージックプレーヤー</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>コンピューター</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>スマートフォン</translation>
    </message>
</context>
<context>
    <name>PortSetting</name>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>The control port; HTTP uses the next one</source>
        <translation>制御用ポート。HTTP はその次のポートを使います</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>ポートを変更</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>先に別のポートを入力してください</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 と %2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (コンテナーまたは VM のブリッジ)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (仮想リンク)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: まだ確認していません</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: 共有していない間は公開しません</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: Avahi デーモンで「%1」を公開しています</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD:「%1」として公開済み</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: Avahi デーモンが動いていません</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: 公開に失敗しました: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>ファイアウォール: firewalld は動いていますが、有効なゾーンを返しませんでした</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>ファイアウォール: firewalld は %1/tcp と %2/tcp を通します</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>ファイアウォール: firewalld が %1/tcp と %2/tcp を遮断しています (ゾーン %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>ファイアウォール: ufw が有効です。ルールは root しか読めません</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>ファイアウォール: firewalld も ufw も無効です (ほかのルールは root しか読めません)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>ネットワーク: %1 でローカルネットワークに接続</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>ネットワーク: このコンピューターにはローカルネットワークのアドレスがありません</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>ポート: %1 と %2 を使っている他のアカウントはありません</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>ポート: %1 は別のアカウント (%2) が使用しています</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>フォルダー: %1 は読み取れます</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>フォルダー: %1 があったドライブまたは共有がマウントされていません</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>フォルダー: %1 は存在しません</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>フォルダー: %1 はフォルダーではありません</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>フォルダー: %1 を読み取れません</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>監視の上限: 監視するフォルダー %n 個、上限 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>監視の上限: 監視するフォルダー %n 個、上限は不明</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>監視の上限: このフォルダーには inotify の監視が %n 個必要ですが、上限は %1 です</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>一覧: 拒否された一覧はありません</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>一覧を拒否: 共有フォルダーのファイルが多すぎて一覧にできません (%n)。もっと小さなフォルダーを共有してください。</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>USB ケーブル: usbmuxd は動いています</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>USB ケーブル: usbmuxd が動いていません (%1 がありません)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>USB ケーブル: usbmuxd がインストールされていません</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>スマートフォンと同じ Wi-Fi または有線ネットワークに接続してください。</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>ネットワーク上の別のコンピューターが「%1」という名前を使っているため、スマートフォンにはこのコンピューターが「%2」と表示されます。</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>スマートフォンは Avahi デーモンを通じてこのコンピューターを見つけます。Avahi を起動してください (ない場合は先に avahi-daemon パッケージをインストール)。起動するとすぐに Tandrel が公開されます。</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>Avahi デーモンがこのコンピューターの公開を拒否しました。詳しくはそのログを見てください。</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>スマートフォンからこのコンピューターは見えますが、接続できません。Tandrel のポートを通してください。</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>スマートフォンが接続できない場合は、Tandrel のポート (%1/tcp と %2/tcp) を通してください。</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>loopback 以外のネットワークインターフェースに、IPv4 アドレスも link-local 以外の IPv6 アドレスもありません。</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>アドレスは %1 にしかなく、ローカルネットワークのスマートフォンからは届きません。</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>アドレスはありますが、%1 のリンクが切れています (ケーブルが抜けたか Wi-Fi が切れました)。</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>アドレスはありますが、%1 のリンクが切れています (ケーブルが抜けたか Wi-Fi が切れました)。</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>ほかのアドレスは %1 にあり、ローカルネットワークのスマートフォンからは届きません。</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>このコンピューターのアカウントはそれぞれ自分のポートで共有します。別のアカウントが %1 と %2 のどちらかを使っている間、Tandrel はそこで待ち受けできません。別の組を選んでください。スマートフォンは新しいポートを自動で見つけます。</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>もう一度マウントしてから、フォルダーを再度共有してください。</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>作成するか、別のフォルダーを共有してください。</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>代わりにフォルダーを共有してください。</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>Tandrel はフォルダーを読み取り、中身を開ける必要があります。</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>上限を超えたフォルダーの変更はスマートフォンに届きません。上限を引き上げ (保持するには /etc/sysctl.d に設定)、フォルダーを再度共有してください。</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>一覧は 1 つのメッセージで送られますが、このフォルダーの一覧は収まりません。</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>ケーブル接続のデバイスは usbmuxd が動いている間だけ利用できます。通常はデバイスを接続すると起動します。ローカルネットワークには不要です。</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>ケーブル接続のデバイスは usbmuxd を通じてのみ利用できます。ローカルネットワークには不要です。</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>設定のポート %1 は使えません。1 から 65534 のポートを選んでください。</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>ポート %1 を使用できませんでした。</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>ポート %1 を使用できませんでした: 別のアカウント (%2) が使用しています。</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>共有フォルダー %1 はもう存在しません。</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>共有フォルダーのファイルが多すぎて一覧にできません (%n)。もっと小さなフォルダーを共有してください。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>間違ったコード: %1/%2 (残り %n 回)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>間違ったコードが多すぎるため、ペアリングは %n 秒間ロックされています</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>削除しましたが、まだ保存されていません: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>Tandrel のデーモンが停止しました。再び起動するのを待っています。</translation>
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
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>Avahi を起動するコマンドをコピー</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>ファイアウォールを開くコマンドをコピー</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>Wi-Fi に接続するコマンドをコピー</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>ポートを変更するコマンドをコピー</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>フォルダーを直すコマンドをコピー</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>監視の上限を上げるコマンドをコピー</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>一覧を直すコマンドをコピー</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>解決しました: %1</translation>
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
        <source>Stop Sharing</source>
        <translation>共有を停止</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>共有を続ける</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>Tandrel を終了します。共有も停止しますか?</translation>
    </message>
</context>
</TS>
