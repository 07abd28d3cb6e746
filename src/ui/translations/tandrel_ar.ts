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
        <source>Tandrel keeps sharing in the background after this window closes. Stop sharing as well?</source>
        <translation>يواصل Tandrel المشاركة في الخلفية بعد إغلاق هذه النافذة. هل تريد إيقاف المشاركة أيضًا؟</translation>
    </message>
    <message>
        <source>Stop Sharing</source>
        <translation>إيقاف المشاركة</translation>
    </message>
    <message>
        <source>Keep Sharing</source>
        <translation>مواصلة المشاركة</translation>
    </message>
</context>
</TS>
