#pragma once

#include "app/AppState.h"
#include "ui/AppAppearance.h"
#include "ui/UiPreferences.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace tandrel {

// AppState as the panel and the icon see it: its published properties with change signals, its
// actions, and the interface's own preferences. Main thread only.
class StateAdapter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isServing READ isServing NOTIFY isServingChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY folderPathChanged)
    Q_PROPERTY(bool usbPathActive READ usbPathActive NOTIFY usbPathActiveChanged)
    Q_PROPERTY(bool isTransferring READ isTransferring NOTIFY isTransferringChanged)
    Q_PROPERTY(QString pairingPIN READ pairingPIN NOTIFY pairingPINChanged)
    Q_PROPERTY(QString rateLimitStatus READ rateLimitStatus NOTIFY rateLimitStatusChanged)
    Q_PROPERTY(QString folderNotice READ folderNotice NOTIFY folderNoticeChanged)
    Q_PROPERTY(QVariantList pairedClients READ pairedClients NOTIFY pairedClientsChanged)
    // The connection problems that stand (notes stay out of the panel): summary, detail, fix.
    Q_PROPERTY(QVariantList problems READ problems NOTIFY problemsChanged)
    Q_PROPERTY(QString launchAtLoginError READ launchAtLoginError NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool showMenuBarIcon READ showMenuBarIcon WRITE setShowMenuBarIcon NOTIFY
                   showMenuBarIconChanged)
    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
    // The appearance in effect: the stored choice, or the desktop's colour scheme for "system".
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

  public:
    // Shows the folder dialog starting in `start`; the chosen folder, or nothing when cancelled.
    using FolderPicker = std::function<std::optional<QString>(const QString& start)>;

    StateAdapter(std::shared_ptr<AppState> state, std::shared_ptr<UiPreferences> preferences,
                 QObject* parent = nullptr);
    ~StateAdapter() override;

    bool isServing() const { return state_->isServing(); }
    QString folderPath() const;
    bool usbPathActive() const { return state_->usbPathActive(); }
    bool isTransferring() const { return state_->isTransferring(); }
    QString pairingPIN() const { return QString::fromStdString(state_->pairingPIN()); }
    // Empty when there is no notice.
    QString rateLimitStatus() const;
    QString folderNotice() const;
    // One map per device, in stored order: clientId, name, kind (resolved raw value), date.
    QVariantList pairedClients() const;
    QVariantList problems() const;
    bool hasProblems() const;
    QString launchAtLoginError() const;
    bool launchAtLogin() const { return state_->launchAtLogin(); }
    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool shown);
    QString appearance() const;
    void setAppearance(const QString& raw);
    bool dark() const;

    void setFolderPicker(FolderPicker picker) { folderPicker_ = std::move(picker); }

    Q_INVOKABLE void refreshPairingState();
    // The autostart entry may have changed outside; the panel reads it again when it opens.
    Q_INVOKABLE void rereadLaunchAtLogin() { Q_EMIT launchAtLoginChanged(); }
    // Puts exactly the code on the clipboard as plain text.
    Q_INVOKABLE void copyPairingCode();
    // Puts a problem's fix command on the clipboard as plain text.
    Q_INVOKABLE void copyText(const QString& text);
    Q_INVOKABLE void regeneratePIN();
    Q_INVOKABLE void revokeClient(const QString& clientId);
    Q_INVOKABLE void setLaunchAtLogin(bool enabled);
    Q_INVOKABLE void chooseFolder();
    // Stops sharing, then asks the application to exit.
    Q_INVOKABLE void quit();

  Q_SIGNALS:
    void isServingChanged();
    void folderPathChanged();
    void usbPathActiveChanged();
    void isTransferringChanged();
    void pairingPINChanged();
    void rateLimitStatusChanged();
    void folderNoticeChanged();
    void pairedClientsChanged();
    void problemsChanged();
    void launchAtLoginChanged();
    void showMenuBarIconChanged();
    void appearanceChanged();
    void darkChanged();
    void quitRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void announce(AppState::Property property);
    void updateDark();
    static bool desktopIsDark();

    std::shared_ptr<AppState> state_;
    std::shared_ptr<UiPreferences> preferences_;
    int observer_ = 0;
    FolderPicker folderPicker_;
    bool dark_ = false;
};

// The desktop's folder dialog, set up for choosing the shared folder.
std::optional<QString> pickFolderWithDialog(const QString& start);

} // namespace tandrel
