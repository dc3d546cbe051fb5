/*
 * Provides the notification-area icon and its menu of three commands: restore, an autostart
 * toggle, and exit. Just before the menu opens, its texts and the autostart check are refreshed,
 * so the current language and any outside change to the entry show up. Restore and exit only emit
 * signals for the application to handle. Add shows the icon, and Remove hides it. The added_ flag
 * keeps the two in step with the destructor.
 */
#include "app/tray.h"

#include "base/user_notices.h"
#include "skin/skin_catalog.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

// UniqueName_DevMac entries of the menu commands.
constexpr int kRestoreText = 34;
constexpr int kExitText = 35;
constexpr int kAutostartText = 38;

}  // namespace

TrayIcon::TrayIcon(const std::filesystem::path& dataFolder, const TextSource& texts,
                   Autostart autostart, QObject* parent)
    : QObject(parent), texts_(texts), autostartEntry_(std::move(autostart)) {
    QIcon icon;
    // Each size in kAppIconSizes adds one file, so the desktop can pick the closest size.
    for (int size : kAppIconSizes) {
        icon.addFile(ToQPath(dataFolder / AppIcon(size)), QSize(size, size));
    }
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    // The actions start with empty captions; RefreshTexts fills them in Add and before every
    // opening of the menu.
    restore_ = menu_.addAction(QString());
    autostart_ = menu_.addAction(QString());
    // Because the action is checkable, triggered passes the new checked state to SetAutostart as
    // its argument.
    autostart_->setCheckable(true);
    exit_ = menu_.addAction(QString());
    connect(restore_, &QAction::triggered, this, &TrayIcon::restoreRequested);
    connect(autostart_, &QAction::triggered, this, &TrayIcon::SetAutostart);
    connect(exit_, &QAction::triggered, this, &TrayIcon::exitRequested);
    connect(&menu_, &QMenu::aboutToShow, this, &TrayIcon::RefreshTexts);
    icon_->setContextMenu(&menu_);
    connect(icon_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a double click restores the window; other activations are ignored here.
                if (reason == QSystemTrayIcon::DoubleClick) {
                    emit restoreRequested();
                }
            });
}

TrayIcon::~TrayIcon() {
    Remove();
}

bool TrayIcon::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::RefreshTexts() {
    restore_->setText(ToQString(texts_.Text(TextTable::UniqueName_DevMac, kRestoreText)));
    exit_->setText(ToQString(texts_.Text(TextTable::UniqueName_DevMac, kExitText)));
    autostart_->setText(ToQString(texts_.Text(TextTable::UniqueName_DevMac, kAutostartText)));
    // The entry may have been removed or added outside the program since the menu was built.
    autostart_->setChecked(autostartEntry_.Enabled());
}

void TrayIcon::SetAutostart(bool enabled) {
    const Result<void> done = enabled ? autostartEntry_.Enable() : autostartEntry_.Disable();
    // The check mark follows the entry file, not the requested state, so after a failed write or
    // removal it still shows the entry's real state.
    autostart_->setChecked(autostartEntry_.Enabled());
    if (!done) {
        emit autostartFailed(QString::fromStdString(done.error().message));
    }
}

void TrayIcon::Add(const QString& tip) {
    RefreshTexts();
    icon_->setToolTip(tip);
    icon_->show();
    added_ = true;
}

void TrayIcon::Remove() {
    // The added_ guard lets the closing sequence, the mouse-removed path and the destructor all
    // call Remove without harm.
    if (added_) {
        icon_->hide();
        added_ = false;
    }
}

void TrayIcon::SetTip(const QString& tip) {
    icon_->setToolTip(tip);
}

}  // namespace novu
