#pragma once

#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QPointer>

#include "macro/recoil_dialog.h"
#include "skin/skin_layout.h"
#include "ui/window_services.h"

namespace novu {

class CMenuDlg;
class SkinImageCache;
class SkinFonts;

// CDialogGun: the skinned recoil preset dialog. It shows one preset at a time with its
// picture, lets the user pick another from the preset menu, choose its play mode and type its
// repeat count (3 digits), pull-down strength (2 digits) and shot interval (4 digits, ms).
// Confirming writes the preset into the language's preset file; the close controls write
// nothing. The rules live in RecoilDialog; this window paints them and forwards input.
class CDialogGun : public QDialog {
    Q_OBJECT

public:
    CDialogGun(WindowServices& services, SkinImageCache& images, SkinFonts& fonts,
               QWidget* parent = nullptr);
    ~CDialogGun() override;

    const SkinLayout& Layout() const { return layout_; }
    const RecoilDialog& Rules() const { return rules_; }
    QLineEdit& RepeatBox() { return *repeat_; }
    QLineEdit& StrengthBox() { return *strength_; }
    QLineEdit& IntervalBox() { return *interval_; }
    // The open preset menu, or null.
    CMenuDlg* PresetMenu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* MakeBox(int editEntry, int maxDigits);
    void ShowBoxes();
    void OpenPresetMenu();
    void ClosePresetMenu();
    void PaintPicture(QPainter& painter);

    WindowServices& services_;
    SkinImageCache& images_;
    QFont font_;
    RecoilDialog rules_;
    SkinLayout layout_;
    std::vector<QRect> editRects_;
    QLineEdit* repeat_ = nullptr;
    QLineEdit* strength_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QPointer<CMenuDlg> menu_;
};

}  // namespace novu
