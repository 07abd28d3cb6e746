#pragma once

#include "app/HostModel.h"
#include "ui/AppAppearance.h"
#include "ui/DesktopColorScheme.h"
#include "ui/UiPreferences.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace tandrel {

// The host as the panel and the icon see it: its published state as properties with change
// signals, its actions, and the interface's own preferences. Whether the host runs in this
// process or in tandreld is the HostModel's business. Main thread only.
class StateAdapter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isServing READ isServing NOTIFY isServingChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY folderPathChanged)
    Q_PROPERTY(bool usbPathActive READ usbPathActive NOTIFY usbPathActiveChanged)
    Q_PROPERTY(bool isTransferring READ isTransferring NOTIFY isTransferringChanged)
    Q_PROPERTY(QString pairingPIN READ pairingPIN NOTIFY pairingPINChanged)
    Q_PROPERTY(QString rateLimitStatus READ rateLimitStatus NOTIFY rateLimitStatusChanged)
    Q_PROPERTY(QString folderNotice READ folderNotice NOTIFY folderNoticeChanged)
    // Why sharing is not running as it should; empty when nothing failed.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    Q_PROPERTY(int controlPort READ controlPort NOTIFY controlPortChanged)
    Q_PROPERTY(QVariantList pairedClients READ pairedClients NOTIFY pairedClientsChanged)
    // The connection problems that stand (notes stay out of the panel): summary and detail in the
    // user's words (ProblemWords), fix.
    Q_PROPERTY(QVariantList problems READ problems NOTIFY problemsChanged)
    Q_PROPERTY(QString launchAtLoginError READ launchAtLoginError NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool showNotifications READ showNotifications WRITE setShowNotifications NOTIFY
                   showNotificationsChanged)
    Q_PROPERTY(bool showMenuBarIcon READ showMenuBarIcon WRITE setShowMenuBarIcon NOTIFY
                   showMenuBarIconChanged)
    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
    // The appearance in effect: the stored choice, or the desktop's colour scheme for "system".
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    // Whether the desktop has a tray to hold the icon; told by whoever watches (TrayPresence).
    Q_PROPERTY(
        bool trayAvailable READ trayAvailable WRITE setTrayAvailable NOTIFY trayAvailableChanged)
    // What closing the window does while no tray icon can bring it back: "keep", "quit", or
    // empty to ask.
    Q_PROPERTY(QString closeWithoutTray READ closeWithoutTray WRITE setCloseWithoutTray NOTIFY
                   closeWithoutTrayChanged)

  public:
    // Shows the folder dialog starting in `start`; the chosen folder, or nothing when cancelled.
    using FolderPicker = std::function<std::optional<QString>(const QString& start)>;
    // Asked on quit when sharing would go on without the front end: whether to stop it too.
    using StopSharingQuestion = std::function<bool()>;

    StateAdapter(std::shared_ptr<HostModel> host, std::shared_ptr<UiPreferences> preferences,
                 QObject* parent = nullptr);
    ~StateAdapter() override;

    const HostModel& host() const { return *host_; }
    bool isServing() const { return state().sharing; }
    QString folderPath() const;
    bool usbPathActive() const { return state().cable; }
    bool isTransferring() const { return state().transferring; }
    QString pairingPIN() const { return QString::fromStdString(state().code); }
    // These three in the user's words (ProblemWords), from the host's codes; empty when there
    // is no notice.
    QString rateLimitStatus() const;
    QString folderNotice() const;
    QString failure() const;
    // The control port; HTTP is on the next one.
    int controlPort() const { return static_cast<int>(state().controlPort); }
    // One map per device, in stored order: clientId, name, kind (resolved raw value), date.
    QVariantList pairedClients() const;
    QVariantList problems() const;
    bool hasProblems() const;
    QString launchAtLoginError() const;
    bool launchAtLogin() const { return state().launchAtLogin; }
    bool showNotifications() const;
    void setShowNotifications(bool shown);
    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool shown);
    QString appearance() const;
    void setAppearance(const QString& raw);
    bool dark() const;
    bool trayAvailable() const { return trayAvailable_; }
    void setTrayAvailable(bool available);
    // The tray icon is on screen: there is a tray and the icon is not switched off.
    bool iconShown() const { return trayAvailable_ && showMenuBarIcon(); }
    QString closeWithoutTray() const;
    void setCloseWithoutTray(const QString& choice);
    // The desktop's own dark preference, for desktops whose style does not reach Qt's palette.
    void followColorScheme(std::shared_ptr<DesktopColorScheme> scheme);

    void setFolderPicker(FolderPicker picker) { folderPicker_ = std::move(picker); }
    void setStopSharingQuestion(StopSharingQuestion question) {
        stopSharingQuestion_ = std::move(question);
    }

    // The pairing state and the autostart entry, read again; the panel does it when it opens.
    Q_INVOKABLE void refreshPairingState();
    // Puts exactly the code on the clipboard as plain text.
    Q_INVOKABLE void copyPairingCode();
    // Puts a problem's fix command on the clipboard as plain text.
    Q_INVOKABLE void copyText(const QString& text);
    Q_INVOKABLE void regeneratePIN();
    Q_INVOKABLE void revokeClient(const QString& clientId);
    Q_INVOKABLE void setLaunchAtLogin(bool enabled);
    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void startSharing();
    Q_INVOKABLE void stopSharing();
    // Serves on `port` and the next one from now on; ignored outside 1-65534.
    Q_INVOKABLE void choosePort(int port);
    // Stops sharing (for a host in tandreld, when the user says so), then asks the front end to
    // exit.
    Q_INVOKABLE void quit();

  Q_SIGNALS:
    void isServingChanged();
    void folderPathChanged();
    void usbPathActiveChanged();
    void isTransferringChanged();
    void pairingPINChanged();
    void rateLimitStatusChanged();
    void folderNoticeChanged();
    void failureChanged();
    void controlPortChanged();
    void pairedClientsChanged();
    void problemsChanged();
    void launchAtLoginChanged();
    void showNotificationsChanged();
    void showMenuBarIconChanged();
    void appearanceChanged();
    void darkChanged();
    void trayAvailableChanged();
    void closeWithoutTrayChanged();
    void quitRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const HostState& state() const { return host_->state(); }
    void announce(const HostState& before);
    void updateDark();
    bool desktopIsDark() const;

    std::shared_ptr<HostModel> host_;
    std::shared_ptr<UiPreferences> preferences_;
    int observer_ = 0;
    FolderPicker folderPicker_;
    StopSharingQuestion stopSharingQuestion_;
    bool dark_ = false;
    bool trayAvailable_ = true;
    std::shared_ptr<DesktopColorScheme> colorScheme_;
};

// The desktop's folder dialog, set up for choosing the shared folder.
std::optional<QString> pickFolderWithDialog(const QString& start);

} // namespace tandrel
