<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>المظهر</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The panel follows the desktop&apos;s light or dark style.</extracomment>
        <translation>النظام</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>فاتح</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>داكن</translation>
    </message>
</context>
<context>
    <name>ConfirmBar</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Device paired</source>
        <translation>تم اقتران جهاز</translation>
    </message>
    <message>
        <source>%1 can now see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>أصبح بإمكان %1 رؤية المجلد «%2»</translation>
    </message>
    <message>
        <source>Pairing locked</source>
        <translation>تم قفل الاقتران</translation>
    </message>
    <message>
        <source>Five wrong pairing codes were entered. Pairing unlocks at %1.</source>
        <extracomment>%1 is a time of day.</extracomment>
        <translation>أُدخلت خمسة رموز اقتران خاطئة. سيُفتح الاقتران عند %1.</translation>
    </message>
    <message>
        <source>Device removed</source>
        <translation>تمت إزالة جهاز</translation>
    </message>
    <message>
        <source>%1 can no longer see the folder “%2”</source>
        <extracomment>%1 is the device&apos;s name, %2 the shared folder&apos;s name.</extracomment>
        <translation>لم يعد بإمكان %1 رؤية المجلد «%2»</translation>
    </message>
    <message>
        <source>Tandrel stopped sharing</source>
        <translation>توقف Tandrel عن المشاركة</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. The tray waits for it to start again.</source>
        <translation>توقفت خدمة Tandrel. ينتظر الرمز في شريط النظام حتى تعمل من جديد.</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Folder to share with paired iPhone / iPad devices</source>
        <translation>المجلد المراد مشاركته مع أجهزة iPhone / iPad المقترنة</translation>
    </message>
    <message>
        <source>Choose</source>
        <extracomment>The folder dialog&apos;s accepting button.</extracomment>
        <translation>اختيار</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Sharing</source>
        <extracomment>Whether the folder is being shared with paired phones right now.</extracomment>
        <translation>المشاركة تعمل</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>المشاركة متوقفة</translation>
    </message>
    <message>
        <source>One or more USB‑C devices are connected for sync</source>
        <translation>جهاز واحد أو أكثر متصل عبر USB‑C للمزامنة</translation>
    </message>
    <message>
        <source>USB‑C path active</source>
        <translation>اتصال USB‑C نشط</translation>
    </message>
    <message>
        <source>Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.</source>
        <translation>هل تريد إنهاء Tandrel أم مواصلة المشاركة دون نافذة؟ شغّل Tandrel مرة أخرى لإعادة النافذة.</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>مواصلة المشاركة</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Pairing code</source>
        <extracomment>The six-digit code a phone asks for when it pairs with this computer.</extracomment>
        <translation>رمز الاقتران</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Copy pairing code</source>
        <translation>نسخ رمز الاقتران</translation>
    </message>
    <message>
        <source>Copies the pairing code %1</source>
        <extracomment>%1 is the code&apos;s six digits, spaced so that a screen reader says them one by one.</extracomment>
        <translation>ينسخ رمز الاقتران %1</translation>
    </message>
    <message>
        <source>Generate a new pairing code</source>
        <translation>إنشاء رمز اقتران جديد</translation>
    </message>
    <message>
        <source>Paired devices</source>
        <translation>الأجهزة المقترنة</translation>
    </message>
    <message>
        <source>None yet</source>
        <extracomment>No device has paired yet.</extracomment>
        <translation>لا يوجد بعد</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Unpairs a device: it will no longer see the shared folder.</extracomment>
        <translation>إزالة</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>إزالة %1</translation>
    </message>
    <message>
        <source>Remove %1? It will no longer see the folder.</source>
        <extracomment>%1 is the device&apos;s name.</extracomment>
        <translation>إزالة %1؟ لن يرى المجلد بعد الآن.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>الخيارات</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>إظهار الأيقونة في صينية النظام</translation>
    </message>
    <message>
        <source>Keep sharing when the window closes</source>
        <translation>مواصلة المشاركة عند إغلاق النافذة</translation>
    </message>
    <message>
        <source>Show notifications</source>
        <translation>إظهار الإشعارات</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>الفتح عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>إيقاف المشاركة</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>بدء المشاركة</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>اختيار مجلد…</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>إنهاء Tandrel</translation>
    </message>
    <message>
        <source>Devices and options</source>
        <translation>الأجهزة والخيارات</translation>
    </message>
    <message>
        <source>%1, %2, paired %3</source>
        <translation>%1، %2، مقترن في %3</translation>
    </message>
    <message>
        <source>tablet</source>
        <translation>جهاز لوحي</translation>
    </message>
    <message>
        <source>music player</source>
        <translation>مشغّل موسيقى</translation>
    </message>
    <message>
        <source>computer</source>
        <translation>حاسوب</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>هاتف</translation>
    </message>
</context>
<context>
    <name>PortSetting</name>
    <message>
        <source>Port</source>
        <translation>المنفذ</translation>
    </message>
    <message>
        <source>The control port; HTTP uses the next one</source>
        <translation>منفذ التحكم؛ يستخدم HTTP المنفذ التالي</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>تغيير</translation>
    </message>
    <message>
        <source>Change the port</source>
        <translation>تغيير المنفذ</translation>
    </message>
    <message>
        <source>Type another port first</source>
        <translation>اكتب منفذًا آخر أولًا</translation>
    </message>
</context>
<context>
    <name>ProblemWords</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two of a list of network interfaces, as &quot;eth1 and wlan0&quot;.</extracomment>
        <translation>%1 و%2</translation>
    </message>
    <message>
        <source>%1 (VPN)</source>
        <extracomment>%1 is a network interface that carries a VPN.</extracomment>
        <translation>%1 (VPN)</translation>
    </message>
    <message>
        <source>%1 (container or VM bridge)</source>
        <extracomment>%1 is a network interface that links containers or virtual machines.</extracomment>
        <translation>%1 (جسر حاوية أو آلة افتراضية)</translation>
    </message>
    <message>
        <source>%1 (virtual link)</source>
        <extracomment>%1 is a network interface that leads nowhere off this computer, as a dummy link.</extracomment>
        <translation>%1 (رابط افتراضي)</translation>
    </message>
    <message>
        <source>%1: not checked yet</source>
        <extracomment>A connection check that has not run yet; %1 is the check&apos;s name, as &quot;firewall&quot;.</extracomment>
        <translation>%1: لم يُفحص بعد</translation>
    </message>
    <message>
        <source>DNS-SD: not advertised while not sharing</source>
        <translation>DNS-SD: لا يُعلَن عنه والمشاركة متوقفة</translation>
    </message>
    <message>
        <source>DNS-SD: publishing &quot;%1&quot; through the Avahi daemon</source>
        <extracomment>%1 is the name phones see this computer by.</extracomment>
        <translation>DNS-SD: جارٍ نشر «%1» عبر خدمة Avahi</translation>
    </message>
    <message>
        <source>DNS-SD: published as &quot;%1&quot;</source>
        <translation>DNS-SD: نُشر باسم «%1»</translation>
    </message>
    <message>
        <source>DNS-SD: the Avahi daemon is not running</source>
        <translation>DNS-SD: خدمة Avahi لا تعمل</translation>
    </message>
    <message>
        <source>DNS-SD: publishing failed: %1</source>
        <extracomment>%1 is the Avahi daemon&apos;s own description of the failure, in English.</extracomment>
        <translation>DNS-SD: فشل النشر: %1</translation>
    </message>
    <message>
        <source>Firewall: firewalld runs, but did not say which zones are active</source>
        <translation>الجدار الناري: firewalld يعمل لكنه لم يذكر المناطق النشطة</translation>
    </message>
    <message>
        <source>Firewall: firewalld lets %1/tcp and %2/tcp through</source>
        <extracomment>%1 and %2 are the two TCP port numbers.</extracomment>
        <translation>الجدار الناري: firewalld يسمح بمرور %1/tcp و%2/tcp</translation>
    </message>
    <message>
        <source>Firewall: firewalld blocks %1/tcp and %2/tcp (zone %3)</source>
        <extracomment>%1 and %2 are the two TCP port numbers; %3 the names of firewalld&apos;s zones.</extracomment>
        <translation>الجدار الناري: firewalld يحجب %1/tcp و%2/tcp (المنطقة %3)</translation>
    </message>
    <message>
        <source>Firewall: ufw is on; its rules are root&apos;s to read</source>
        <translation>الجدار الناري: ufw مفعّل؛ ولا يقرأ قواعده إلا root</translation>
    </message>
    <message>
        <source>Firewall: neither firewalld nor ufw is on (other rules need root to read)</source>
        <translation>الجدار الناري: لا firewalld ولا ufw مفعّل (القواعد الأخرى لا يقرؤها إلا root)</translation>
    </message>
    <message>
        <source>Network: on the local network through %1</source>
        <extracomment>%1 is the name of a network interface, as &quot;wlp2s0&quot;.</extracomment>
        <translation>الشبكة: على الشبكة المحلية عبر %1</translation>
    </message>
    <message>
        <source>Network: this computer has no address on the local network</source>
        <translation>الشبكة: ليس لهذا الحاسوب عنوان على الشبكة المحلية</translation>
    </message>
    <message>
        <source>Ports: no other account uses %1 and %2</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>المنافذ: لا يستخدم أي حساب آخر %1 و%2</translation>
    </message>
    <message>
        <source>Ports: %1 is used by another account (%2)</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>المنافذ: يستخدم حساب آخر المنفذ %1 (%2)</translation>
    </message>
    <message>
        <source>Folder: %1 is readable</source>
        <translation>المجلد: %1 قابل للقراءة</translation>
    </message>
    <message>
        <source>Folder: the drive or share that held %1 is no longer mounted</source>
        <translation>المجلد: القرص أو المشاركة التي تحوي %1 لم تعد موصولة</translation>
    </message>
    <message>
        <source>Folder: %1 does not exist</source>
        <translation>المجلد: %1 غير موجود</translation>
    </message>
    <message>
        <source>Folder: %1 is not a folder</source>
        <translation>المجلد: %1 ليس مجلدًا</translation>
    </message>
    <message>
        <source>Folder: %1 cannot be read</source>
        <translation>المجلد: تتعذر قراءة %1</translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit %1</source>
        <extracomment>%n folders of the shared folder are watched for changes; %1 is the kernel&apos;s limit.</extracomment>
        <translation>
            <numerusform>حد المراقبة: %n مجلد للمراقبة، والحد %1</numerusform>
            <numerusform>حد المراقبة: %n مجلد للمراقبة، والحد %1</numerusform>
            <numerusform>حد المراقبة: %n مجلدان للمراقبة، والحد %1</numerusform>
            <numerusform>حد المراقبة: %n مجلدات للمراقبة، والحد %1</numerusform>
            <numerusform>حد المراقبة: %n مجلدًا للمراقبة، والحد %1</numerusform>
            <numerusform>حد المراقبة: %n مجلد للمراقبة، والحد %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: %n folders to watch, limit unknown</source>
        <translation>
            <numerusform>حد المراقبة: %n مجلد للمراقبة، والحد غير معروف</numerusform>
            <numerusform>حد المراقبة: %n مجلد للمراقبة، والحد غير معروف</numerusform>
            <numerusform>حد المراقبة: %n مجلدان للمراقبة، والحد غير معروف</numerusform>
            <numerusform>حد المراقبة: %n مجلدات للمراقبة، والحد غير معروف</numerusform>
            <numerusform>حد المراقبة: %n مجلدًا للمراقبة، والحد غير معروف</numerusform>
            <numerusform>حد المراقبة: %n مجلد للمراقبة، والحد غير معروف</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Watch limit: the folder needs %n inotify watches; the limit is %1</source>
        <extracomment>inotify is the kernel&apos;s file watching; %1 is its limit.</extracomment>
        <translation>
            <numerusform>حد المراقبة: يحتاج المجلد إلى %n مراقبة inotify، والحد %1</numerusform>
            <numerusform>حد المراقبة: يحتاج المجلد إلى %n مراقبة inotify، والحد %1</numerusform>
            <numerusform>حد المراقبة: يحتاج المجلد إلى %n مراقبة inotify، والحد %1</numerusform>
            <numerusform>حد المراقبة: يحتاج المجلد إلى %n مراقبات inotify، والحد %1</numerusform>
            <numerusform>حد المراقبة: يحتاج المجلد إلى %n مراقبةً inotify، والحد %1</numerusform>
            <numerusform>حد المراقبة: يحتاج المجلد إلى %n مراقبة inotify، والحد %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Listing: no listing refused</source>
        <translation>القائمة: لم تُرفض أي قائمة</translation>
    </message>
    <message numerus="yes">
        <source>Listing refused: The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>رُفضت القائمة: في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>رُفضت القائمة: في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>رُفضت القائمة: في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>رُفضت القائمة: في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>رُفضت القائمة: في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>رُفضت القائمة: في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
        </translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is running</source>
        <translation>كابل USB: usbmuxd يعمل</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not running (%1 is missing)</source>
        <extracomment>%1 is the path of usbmuxd&apos;s socket.</extracomment>
        <translation>كابل USB: usbmuxd لا يعمل (%1 غير موجود)</translation>
    </message>
    <message>
        <source>USB cable: usbmuxd is not installed</source>
        <translation>كابل USB: usbmuxd غير مثبّت</translation>
    </message>
    <message>
        <source>Connect to the Wi-Fi or the wired network the phone is on.</source>
        <translation>اتصل بشبكة Wi-Fi أو الشبكة السلكية التي يتصل بها الهاتف.</translation>
    </message>
    <message>
        <source>Another computer on the network already uses the name &quot;%1&quot;, so phones list this one as &quot;%2&quot;.</source>
        <translation>يستخدم حاسوب آخر على الشبكة الاسم «%1»، لذا تعرض الهواتف هذا الحاسوب باسم «%2».</translation>
    </message>
    <message>
        <source>Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon package first if it is missing); Tandrel publishes as soon as it runs.</source>
        <translation>تعثر الهواتف على هذا الحاسوب عبر خدمة Avahi. شغّلها (ثبّت حزمة avahi-daemon أولًا إن لم تكن موجودة)؛ ينشر Tandrel نفسه بمجرد تشغيلها.</translation>
    </message>
    <message>
        <source>The Avahi daemon refused to publish this computer; its log says more.</source>
        <translation>رفضت خدمة Avahi نشر هذا الحاسوب؛ سجلّها يذكر المزيد.</translation>
    </message>
    <message>
        <source>Phones can see this computer but cannot connect. Let Tandrel&apos;s ports through.</source>
        <translation>ترى الهواتف هذا الحاسوب لكنها لا تستطيع الاتصال. اسمح بمرور منافذ Tandrel.</translation>
    </message>
    <message>
        <source>If phones cannot connect, let Tandrel&apos;s ports (%1/tcp and %2/tcp) through.</source>
        <translation>إن لم تستطع الهواتف الاتصال، فاسمح بمرور منافذ Tandrel (%1/tcp و%2/tcp).</translation>
    </message>
    <message>
        <source>No network interface other than loopback has an IPv4 address or an IPv6 address other than link-local.</source>
        <translation>لا تملك أي واجهة شبكة غير loopback عنوان IPv4 ولا عنوان IPv6 غير link-local.</translation>
    </message>
    <message>
        <source>The only addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>العناوين الوحيدة على %1، ولا تصل إليها الهواتف على الشبكة المحلية.</translation>
    </message>
    <message>
        <source>An address is there, but the link of %1 is down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 is a network interface, as &quot;eth0&quot;.</extracomment>
        <translation>يوجد عنوان، لكن رابط %1 منقطع (كابل مفصول أو انقطاع Wi-Fi).</translation>
    </message>
    <message>
        <source>An address is there, but the links of %1 are down (a cable out or the Wi-Fi lost).</source>
        <extracomment>%1 lists network interfaces, as &quot;eth0 and wlan0&quot;.</extracomment>
        <translation>يوجد عنوان، لكن روابط %1 منقطعة (كابل مفصول أو انقطاع Wi-Fi).</translation>
    </message>
    <message>
        <source>The other addresses are on %1, which phones on the local network cannot reach.</source>
        <translation>العناوين الأخرى على %1، ولا تصل إليها الهواتف على الشبكة المحلية.</translation>
    </message>
    <message>
        <source>Each account on this computer shares on ports of its own: Tandrel cannot listen on %1 and %2 while another account holds one of them. Choose another pair; phones find the new port by themselves.</source>
        <extracomment>%1 and %2 are the two TCP port numbers Tandrel listens on.</extracomment>
        <translation>يشارك كل حساب على هذا الحاسوب عبر منافذه الخاصة: لا يستطيع Tandrel الاستماع على %1 و%2 ما دام حساب آخر يحجز أحدهما. اختر زوجًا آخر؛ ستجد الهواتف المنفذ الجديد بنفسها.</translation>
    </message>
    <message>
        <source>Mount it again, then share the folder again.</source>
        <translation>صِله مرة أخرى، ثم شارك المجلد مجددًا.</translation>
    </message>
    <message>
        <source>Create it, or share another folder.</source>
        <translation>أنشئه أو شارك مجلدًا آخر.</translation>
    </message>
    <message>
        <source>Share a folder instead.</source>
        <translation>شارك مجلدًا بدلًا من ذلك.</translation>
    </message>
    <message>
        <source>Tandrel needs to read the folder and open what is in it.</source>
        <translation>يحتاج Tandrel إلى قراءة المجلد وفتح محتواه.</translation>
    </message>
    <message>
        <source>Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in /etc/sysctl.d to keep it), then share the folder again.</source>
        <translation>التغييرات في المجلدات التي تتجاوز الحد لا تصل إلى الهواتف أبدًا. ارفع الحد (واضبطه في /etc/sysctl.d ليبقى)، ثم شارك المجلد مجددًا.</translation>
    </message>
    <message>
        <source>A listing travels as one message; this folder&apos;s does not fit in one.</source>
        <translation>تُرسل القائمة في رسالة واحدة؛ وقائمة هذا المجلد لا تتسع في رسالة واحدة.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only while usbmuxd runs; it usually starts when a device is plugged in. The local network does not need it.</source>
        <translation>لا تُخدم الأجهزة الموصولة بكابل إلا أثناء عمل usbmuxd؛ وعادةً يبدأ عند توصيل جهاز. لا تحتاج إليه الشبكة المحلية.</translation>
    </message>
    <message>
        <source>Devices on a cable are served only through usbmuxd. The local network does not need it.</source>
        <translation>لا تُخدم الأجهزة الموصولة بكابل إلا عبر usbmuxd. لا تحتاج إليه الشبكة المحلية.</translation>
    </message>
    <message>
        <source>The port %1 in the settings cannot be used; choose a port from 1 to 65534.</source>
        <translation>لا يمكن استخدام المنفذ %1 في الإعدادات؛ اختر منفذًا من 1 إلى 65534.</translation>
    </message>
    <message>
        <source>Could not bind port %1.</source>
        <extracomment>%1 is a TCP port number that another program already listens on.</extracomment>
        <translation>تعذّر حجز المنفذ %1.</translation>
    </message>
    <message>
        <source>Could not bind port %1: it is used by another account (%2).</source>
        <extracomment>%1 is a TCP port number; %2 the name of the other user account that listens on it.</extracomment>
        <translation>تعذّر حجز المنفذ %1: يستخدمه حساب آخر (%2).</translation>
    </message>
    <message>
        <source>The shared folder %1 no longer exists.</source>
        <translation>المجلد المشترك %1 لم يعد موجودًا.</translation>
    </message>
    <message numerus="yes">
        <source>The shared folder holds too many files to list (%n). Share a smaller folder.</source>
        <translation>
            <numerusform>في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
            <numerusform>في المجلد المشترك ملفات أكثر من أن تُسرد (%n). شارك مجلدًا أصغر.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wrong code attempts: %1/%2 (%n left)</source>
        <extracomment>Wrong pairing codes entered so far (%1) out of those allowed (%2); %n more may follow.</extracomment>
        <translation>
            <numerusform>رموز خاطئة: %1/%2 (المتبقي %n)</numerusform>
            <numerusform>رموز خاطئة: %1/%2 (المتبقي %n)</numerusform>
            <numerusform>رموز خاطئة: %1/%2 (المتبقي %n)</numerusform>
            <numerusform>رموز خاطئة: %1/%2 (المتبقي %n)</numerusform>
            <numerusform>رموز خاطئة: %1/%2 (المتبقي %n)</numerusform>
            <numerusform>رموز خاطئة: %1/%2 (المتبقي %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pairing locked %ns after too many wrong codes</source>
        <extracomment>%n is a number of seconds, written with the unit &quot;s&quot;.</extracomment>
        <translation>
            <numerusform>قُفل الاقتران %n ث بعد رموز خاطئة كثيرة</numerusform>
            <numerusform>قُفل الاقتران %n ث بعد رموز خاطئة كثيرة</numerusform>
            <numerusform>قُفل الاقتران %n ث بعد رموز خاطئة كثيرة</numerusform>
            <numerusform>قُفل الاقتران %n ث بعد رموز خاطئة كثيرة</numerusform>
            <numerusform>قُفل الاقتران %n ث بعد رموز خاطئة كثيرة</numerusform>
            <numerusform>قُفل الاقتران %n ث بعد رموز خاطئة كثيرة</numerusform>
        </translation>
    </message>
    <message>
        <source>Revoked, but not yet saved: %1</source>
        <extracomment>A removed device whose removal could not be written to disk yet; %1 says why.</extracomment>
        <translation>أُزيل، لكنه لم يُحفظ بعد: %1</translation>
    </message>
    <message>
        <source>Tandrel&apos;s daemon has stopped. Waiting for it to start again.</source>
        <translation>توقفت خدمة Tandrel. في انتظار تشغيلها من جديد.</translation>
    </message>
</context>
<context>
    <name>ProblemsCard</name>
    <message>
        <source>Problems</source>
        <translation>المشكلات</translation>
    </message>
    <message>
        <source>Copied</source>
        <extracomment>Copies the command beside it.</extracomment>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Copy the command</source>
        <translation>نسخ الأمر</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copy the command that starts Avahi</source>
        <translation>نسخ الأمر الذي يشغّل Avahi</translation>
    </message>
    <message>
        <source>Copy the command that opens the firewall</source>
        <translation>نسخ الأمر الذي يفتح الجدار الناري</translation>
    </message>
    <message>
        <source>Copy the command that connects to the Wi-Fi</source>
        <translation>نسخ الأمر الذي يتصل بشبكة Wi-Fi</translation>
    </message>
    <message>
        <source>Copy the command that changes the port</source>
        <translation>نسخ الأمر الذي يغيّر المنفذ</translation>
    </message>
    <message>
        <source>Copy the command that fixes the folder</source>
        <translation>نسخ الأمر الذي يصلح المجلد</translation>
    </message>
    <message>
        <source>Copy the command that raises the watch limit</source>
        <translation>نسخ الأمر الذي يرفع حد المراقبة</translation>
    </message>
    <message>
        <source>Copy the command that fixes the listing</source>
        <translation>نسخ الأمر الذي يصلح القائمة</translation>
    </message>
    <message>
        <source>Solved: %1</source>
        <translation>تم الحل: %1</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Say &quot;RTL&quot; in a right-to-left language, &quot;LTR&quot; in any other; nothing else.</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>StatusIcon</name>
    <message>
        <source>Open Tandrel</source>
        <translation>فتح Tandrel</translation>
    </message>
    <message>
        <source>Copy Pairing Code</source>
        <extracomment>The tray menu item that copies the six-digit code a phone asks for when pairing.</extracomment>
        <translation>نسخ رمز الاقتران</translation>
    </message>
    <message>
        <source>Quit Tandrel</source>
        <translation>إنهاء Tandrel</translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation>المشاركة تعمل</translation>
    </message>
    <message>
        <source>Not sharing: %1</source>
        <extracomment>%1 is why sharing stopped, for example a port that is taken.</extracomment>
        <translation>المشاركة متوقفة: %1</translation>
    </message>
    <message>
        <source>Not sharing</source>
        <translation>المشاركة متوقفة</translation>
    </message>
    <message>
        <source>Phones may not find this computer</source>
        <translation>قد لا تعثر الهواتف على هذا الحاسوب</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>إيقاف المشاركة</translation>
    </message>
    <message>
        <source>Start Sharing</source>
        <translation>بدء المشاركة</translation>
    </message>
</context>
<context>
    <name>StopSharingQuestion</name>
    <message>
        <source>Quit Tandrel</source>
        <translation>إنهاء Tandrel</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>إيقاف المشاركة</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>مواصلة المشاركة</translation>
    </message>
    <message>
        <source>Quit Tandrel. Stop sharing too?</source>
        <translation>إنهاء Tandrel. هل تريد إيقاف المشاركة أيضًا؟</translation>
    </message>
</context>
</TS>
