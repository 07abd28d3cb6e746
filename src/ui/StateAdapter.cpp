/*
 * Turns the host's published state and the stored interface preferences into Qt properties, and
 * passes the panel's actions on to the host. Actions do not emit the state signals themselves: the
 * host publishes a new state, the observer hands the previous one to announce(), and the fields
 * that differ decide which signals go out. Preference setters take a shorter path, storing the
 * value and emitting directly. Darkness is worked out on demand, and updateDark() compares it with
 * the last announced value.
 */
#include "ui/StateAdapter.h"

#include "core/PeerText.h"
#include "ui/ProblemWords.h"
#include "ui/StopSharingQuestion.h"

#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QStyleHints>
#include <QVariantMap>
#include <algorithm>
#include <chrono>

namespace tandrel {

namespace {
QString dateText(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    const auto local = QDateTime::fromMSecsSinceEpoch(ms.count());
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}
// The day in words, as a screen reader says it in a device's name.
QString spokenDateText(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    // Only the day is kept after conversion to local time, so a device paired at 23:30 UTC is
    // spoken with the next day's date in a zone one hour ahead.
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms.count()).date(),
                              QLocale::LongFormat);
}
} // namespace

// The application object must already exist, because the event filter is installed on it. The
// default question calls dark() when it is asked, so it follows later changes of appearance.
StateAdapter::StateAdapter(std::shared_ptr<HostModel> host,
                           std::shared_ptr<UiPreferences> preferences, QObject* parent)
    : QObject(parent), host_(std::move(host)), preferences_(std::move(preferences)),
      folderPicker_(pickFolderWithDialog),
      stopSharingQuestion_([this] { return askStopSharingToo(dark()); }) {
    observer_ = host_->addObserver([this](const HostState& before) { announce(before); });
    // Starting value for the comparison in updateDark(); without it a dark desktop would be
    // announced as a change at the first unrelated palette event.
    dark_ = dark();
    qApp->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            &StateAdapter::updateDark);
#endif
}

StateAdapter::~StateAdapter() {
    // The observer captures this, so it must be removed before the object goes: the host is shared
    // and may live longer.
    host_->removeObserver(observer_);
}

// The host must already hold the new state when it calls this, since `before` is compared with
// state(). If sharing and devices changed together, a slot on isServingChanged already reads the
// new device list.
void StateAdapter::announce(const HostState& before) {
    const HostState& now = state();
    if (now.folder != before.folder)
        Q_EMIT folderPathChanged();
    if (now.sharing != before.sharing)
        Q_EMIT isServingChanged();
    if (now.devices != before.devices)
        Q_EMIT pairedClientsChanged();
    if (now.code != before.code)
        Q_EMIT pairingPINChanged();
    if (now.codeNotice != before.codeNotice || now.codeNoticeWording != before.codeNoticeWording)
        Q_EMIT rateLimitStatusChanged();
    // One signal serves both properties. A change in the error alone, with the switch left as it
    // was, still has to reach the panel.
    if (now.launchAtLogin != before.launchAtLogin ||
        now.launchAtLoginError != before.launchAtLoginError)
        Q_EMIT launchAtLoginChanged();
    if (now.cable != before.cable)
        Q_EMIT usbPathActiveChanged();
    if (now.transferring != before.transferring)
        Q_EMIT isTransferringChanged();
    if (now.notice != before.notice || now.noticeWording != before.noticeWording)
        Q_EMIT folderNoticeChanged();
    if (now.failure != before.failure || now.failureWording != before.failureWording)
        Q_EMIT failureChanged();
    if (now.controlPort != before.controlPort)
        Q_EMIT controlPortChanged();
    if (now.checks != before.checks)
        Q_EMIT problemsChanged();
}

QString StateAdapter::folderPath() const {
    return QString::fromStdString(state().folder);
}

QString StateAdapter::folderNotice() const {
    return ProblemWords::text(state().noticeWording, state().notice);
}

QString StateAdapter::failure() const {
    return ProblemWords::text(state().failureWording, state().failure);
}

QString StateAdapter::rateLimitStatus() const {
    return ProblemWords::text(state().codeNoticeWording, state().codeNotice);
}

QString StateAdapter::launchAtLoginError() const {
    return QString::fromStdString(state().launchAtLoginError.value_or(std::string()));
}

QVariantList StateAdapter::pairedClients() const {
    QVariantList list;
    for (const auto& device : state().devices) {
        QVariantMap row;
        row.insert("clientId", QString::fromStdString(device.id));
        // The name is treated as text from a peer and escaped before it reaches the interface. The
        // id stays as it is because revokeClient() hands it back to the host.
        row.insert("name", QString::fromStdString(escapedPeerText(device.name)));
        row.insert("kind", QString::fromStdString(device.kind));
        row.insert("date", dateText(device.pairedAt));
        row.insert("spokenDate", spokenDateText(device.pairedAt));
        list.append(row);
    }
    return list;
}

bool StateAdapter::showNotifications() const {
    return preferences_->showNotifications();
}

void StateAdapter::setShowNotifications(bool shown) {
    if (shown == showNotifications())
        return;
    // Stored before the signal, because slots read the value back through preferences_.
    preferences_->setShowNotifications(shown);
    Q_EMIT showNotificationsChanged();
}

QVariantList StateAdapter::problems() const {
    QVariantList list;
    for (const auto& result : state().checks) {
        if (result.level != CheckLevel::problem)
            continue;
        QVariantMap row;
        row.insert("check", QString::fromUtf8(rawValue(result.id)));
        row.insert("summary", ProblemWords::summary(result));
        row.insert("detail", ProblemWords::detail(result));
        row.insert("fix", QString::fromStdString(result.fix));
        list.append(row);
    }
    return list;
}

bool StateAdapter::hasProblems() const {
    const auto& checks = state().checks;
    return std::any_of(checks.begin(), checks.end(),
                       [](const CheckResult& r) { return r.level == CheckLevel::problem; });
}

bool StateAdapter::showMenuBarIcon() const {
    return preferences_->showMenuBarIcon();
}

void StateAdapter::setShowMenuBarIcon(bool shown) {
    if (shown == showMenuBarIcon())
        return;
    preferences_->setShowMenuBarIcon(shown);
    Q_EMIT showMenuBarIconChanged();
}

QString StateAdapter::appearance() const {
    return QString::fromUtf8(rawValue(preferences_->appearance()));
}

void StateAdapter::setAppearance(const QString& raw) {
    const auto choice = appearanceFromRaw(raw.toStdString());
    // Converting back shows whether the text was a known raw value: a choice whose raw value
    // differs from the input is not stored, and nothing is emitted.
    if (QString::fromUtf8(rawValue(choice)) != raw)
        return;
    preferences_->setAppearance(choice);
    Q_EMIT appearanceChanged();
    // Going from "system" to "dark" on a dark desktop emits appearanceChanged, but updateDark()
    // then finds no difference and stays silent.
    updateDark();
}

bool StateAdapter::dark() const {
    switch (appearanceFromRaw(appearance().toStdString())) {
    case AppAppearance::light:
        return false;
    case AppAppearance::dark:
        return true;
    case AppAppearance::system:
        return desktopIsDark();
    }
    return false;
}

void StateAdapter::setTrayAvailable(bool available) {
    if (available == trayAvailable_)
        return;
    trayAvailable_ = available;
    Q_EMIT trayAvailableChanged();
}

QString StateAdapter::closeWithoutTray() const {
    return QString::fromStdString(preferences_->closeWithoutTray());
}

void StateAdapter::setCloseWithoutTray(const QString& choice) {
    if (choice == closeWithoutTray() || (choice != "keep" && choice != "quit"))
        return;
    preferences_->setCloseWithoutTray(choice.toStdString());
    Q_EMIT closeWithoutTrayChanged();
}

// The old scheme is disconnected first, since it may be shared and would go on triggering updates
// here. Null is accepted and drops this source.
void StateAdapter::followColorScheme(std::shared_ptr<DesktopColorScheme> scheme) {
    if (colorScheme_)
        disconnect(colorScheme_.get(), nullptr, this, nullptr);
    colorScheme_ = std::move(scheme);
    if (colorScheme_)
        connect(colorScheme_.get(), &DesktopColorScheme::changed, this, &StateAdapter::updateDark);
    updateDark();
}

// The first source with an answer wins: Qt's colour scheme, then colorScheme_, then the palette.
// Unknown from Qt or an empty preference passes the question on.
bool StateAdapter::desktopIsDark() const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const auto scheme = QGuiApplication::styleHints()->colorScheme();
    if (scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark;
#endif
    // GNOME's dark style reaches applications only through the portal's setting.
    if (colorScheme_) {
        if (const auto preference = colorScheme_->prefersDark())
            return *preference;
    }
    // Without a colour-scheme hint the desktop's palette tells: light text on a dark window.
    const auto palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

void StateAdapter::updateDark() {
    const bool now = dark();
    if (now == dark_)
        return;
    dark_ = now;
    Q_EMIT darkChanged();
}

bool StateAdapter::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees events for other objects too, hence the check on
    // watched. The event is not consumed, so other receivers still get the palette change.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        updateDark();
    return QObject::eventFilter(watched, event);
}

void StateAdapter::refreshPairingState() {
    host_->refresh();
}

void StateAdapter::copyPairingCode() {
    auto* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(pairingPIN());
}

void StateAdapter::copyText(const QString& text) {
    auto* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void StateAdapter::regeneratePIN() {
    host_->regeneratePIN();
}

void StateAdapter::revokeClient(const QString& clientId) {
    // The panel shows the outcome through the published state: the list loses the device and
    // the pairing status line carries an unsaved note.
    host_->revokeClient(clientId.toStdString());
}

void StateAdapter::setLaunchAtLogin(bool enabled) {
    host_->setLaunchAtLogin(enabled);
}

void StateAdapter::chooseFolder() {
    if (auto chosen = folderPicker_(folderPath()))
        host_->useFolder(chosen->toStdString());
}

void StateAdapter::startSharing() {
    host_->startSharing();
}

void StateAdapter::choosePort(int port) {
    // The upper bound leaves room for HTTP on the next port: 65534 gives 65535. The check must
    // come before the cast, which would turn 65537 into 1.
    if (port >= 1 && port <= 65534)
        host_->choosePort(static_cast<std::uint16_t>(port));
}

void StateAdapter::stopSharing() {
    host_->stopSharing();
}

void StateAdapter::quit() {
    // The question is asked only when the host would outlive the front end; otherwise the host
    // ends without asking. Answering no leaves sharing on, and quitRequested goes out either way,
    // so the answer cannot cancel quitting.
    if (!host_->outlivesFrontEnd() || stopSharingQuestion_())
        host_->endHost();
    Q_EMIT quitRequested();
}

} // namespace tandrel
