#include "ui/StateAdapter.h"

#include "core/PeerText.h"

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
} // namespace

StateAdapter::StateAdapter(std::shared_ptr<AppState> state,
                           std::shared_ptr<UiPreferences> preferences, QObject* parent)
    : QObject(parent), state_(std::move(state)), preferences_(std::move(preferences)),
      folderPicker_(pickFolderWithDialog) {
    observer_ = state_->addObserver([this](AppState::Property p) { announce(p); });
    dark_ = dark();
    qApp->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            &StateAdapter::updateDark);
#endif
}

StateAdapter::~StateAdapter() {
    state_->removeObserver(observer_);
}

void StateAdapter::announce(AppState::Property property) {
    using P = AppState::Property;
    switch (property) {
    case P::folderURL:
        Q_EMIT folderPathChanged();
        break;
    case P::port:
        break;
    case P::isServing:
        Q_EMIT isServingChanged();
        break;
    case P::pairedClients:
        Q_EMIT pairedClientsChanged();
        break;
    case P::pairingPIN:
        Q_EMIT pairingPINChanged();
        break;
    case P::rateLimitStatus:
        Q_EMIT rateLimitStatusChanged();
        break;
    case P::launchAtLoginError:
        Q_EMIT launchAtLoginChanged();
        break;
    case P::usbPathActive:
        Q_EMIT usbPathActiveChanged();
        break;
    case P::isTransferring:
        Q_EMIT isTransferringChanged();
        break;
    case P::folderNotice:
        Q_EMIT folderNoticeChanged();
        break;
    case P::problems:
        Q_EMIT problemsChanged();
        break;
    case P::all:
        Q_EMIT folderPathChanged();
        Q_EMIT isServingChanged();
        Q_EMIT pairedClientsChanged();
        Q_EMIT pairingPINChanged();
        Q_EMIT rateLimitStatusChanged();
        Q_EMIT launchAtLoginChanged();
        Q_EMIT usbPathActiveChanged();
        Q_EMIT isTransferringChanged();
        Q_EMIT folderNoticeChanged();
        Q_EMIT problemsChanged();
        break;
    }
}

QString StateAdapter::folderPath() const {
    return QString::fromStdString(state_->folderURL().string());
}

QString StateAdapter::folderNotice() const {
    return QString::fromStdString(state_->folderNotice().value_or(std::string()));
}

QString StateAdapter::rateLimitStatus() const {
    return QString::fromStdString(state_->rateLimitStatus().value_or(std::string()));
}

QString StateAdapter::launchAtLoginError() const {
    return QString::fromStdString(state_->launchAtLoginError().value_or(std::string()));
}

QVariantList StateAdapter::pairedClients() const {
    QVariantList list;
    for (const auto& client : state_->pairedClients()) {
        QVariantMap row;
        row.insert("clientId", QString::fromStdString(client.clientId));
        row.insert("name", QString::fromStdString(escapedPeerText(client.name)));
        row.insert("kind", QString::fromUtf8(rawValue(resolvedKind(client.kind, client.name))));
        row.insert("date", dateText(client.createdAt));
        list.append(row);
    }
    return list;
}

QVariantList StateAdapter::problems() const {
    QVariantList list;
    for (const auto& result : state_->checks()) {
        if (result.level != CheckLevel::problem)
            continue;
        QVariantMap row;
        row.insert("check", QString::fromUtf8(rawValue(result.id)));
        row.insert("summary", QString::fromStdString(result.summary));
        row.insert("detail", QString::fromStdString(result.detail));
        row.insert("fix", QString::fromStdString(result.fix));
        list.append(row);
    }
    return list;
}

bool StateAdapter::hasProblems() const {
    const auto& checks = state_->checks();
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
    if (QString::fromUtf8(rawValue(choice)) != raw)
        return;
    preferences_->setAppearance(choice);
    Q_EMIT appearanceChanged();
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

bool StateAdapter::desktopIsDark() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const auto scheme = QGuiApplication::styleHints()->colorScheme();
    if (scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark;
#endif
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
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        updateDark();
    return QObject::eventFilter(watched, event);
}

void StateAdapter::refreshPairingState() {
    state_->refreshPairingState();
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
    state_->regeneratePIN();
}

void StateAdapter::revokeClient(const QString& clientId) {
    // The panel shows the outcome through the published state: the list loses the device and
    // the pairing status line carries an unsaved note.
    state_->revokeClient(clientId.toStdString());
}

void StateAdapter::setLaunchAtLogin(bool enabled) {
    state_->setLaunchAtLogin(enabled);
}

void StateAdapter::chooseFolder() {
    if (auto chosen = folderPicker_(folderPath()))
        state_->useFolder(chosen->toStdString());
}

void StateAdapter::quit() {
    state_->stopServing();
    Q_EMIT quitRequested();
}

} // namespace tandrel
