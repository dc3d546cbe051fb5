/*
 * WarningDlg paints a skinned two-button dialog from a WarningSetup and tracks which button the
 * pointer is over. A left-button release ends it with whatever WarningResultOnRelease gives for
 * that hover state, Escape ends it with 2, and Return and Enter are swallowed. WarningPresenter
 * builds the setup from its layout, the language's size-2 font and a position that depends on the
 * start-up phase. ShowWarning then runs the dialog modally.
 */
#include "ui/warning_dlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "skin/popup_position.h"
#include "skin/skin_catalog.h"
#include "ui/mask.h"
#include "ui/skin_fonts.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

SkinPoint ToSkin(const QPoint& p) {
    return {p.x(), p.y()};
}

}  // namespace

WarningDlg::WarningDlg(WarningSetup setup, SkinImageCache& images, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      setup_(std::move(setup)),
      images_(images) {
    setModal(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const SkinImageNames names = SkinImages(kWarningSkin.imageBase);
    // ApplyMaskRegion sizes the window to the mask image; an empty size means no mask was usable,
    // so the design size of kWarningSkin is used instead.
    const QSize size = ApplyMaskRegion(*this, images_.Mask(names.mask));
    if (size.isEmpty()) {
        setFixedSize(kWarningSkin.designSize.width, kWarningSkin.designSize.height);
    }
    move(setup_.position);
}

// Left empty so QDialog's default-button handling can never end the dialog with an accept result.
void WarningDlg::accept() {
    // Return does nothing: only the buttons end the dialog.
}

void WarningDlg::reject() {
    // Escape and any other reject path end the dialog with 2.
    done(2);
}

void WarningDlg::paintEvent(QPaintEvent*) {
    const SkinImageNames names = SkinImages(kWarningSkin.imageBase);
    QPainter painter(this);
    // The dialog has no down image: its buttons act on release and show only their hover.
    const int hovered = hover_ == 1   ? kWarningFirstButton
                        : hover_ == 2 ? kWarningSecondButton
                                      : kNoControl;
    PaintSkinned(painter, size(), {images_.Get(names.normal), images_.Get(names.over), {}},
                 setup_.layout, hovered, false);
    // The slot index is checked against the layout, so a layout with too few controls paints the
    // buttons without any text.
    if (setup_.slot >= 0 && setup_.slot < static_cast<int>(setup_.layout.controls.size())) {
        painter.setFont(setup_.font);
        const QRect slot = QRectOf(setup_.layout.controls[static_cast<std::size_t>(setup_.slot)]);
        const QString text = ToQString(setup_.text);
        // Text that fits on one line is centred; for example, a 180-pixel-wide message in a
        // 200-pixel slot takes this branch.
        if (QFontMetrics(setup_.font).horizontalAdvance(text) <= slot.width()) {
            DrawCentred(painter, slot, text, kCaptionWhite);
        } else {
            // A long warning (a file's path, two reasons) wraps around the slot's centre
            // instead of losing both its ends.
            painter.setPen(ColourOf(kCaptionWhite));
            // TextDontClip lets the wrapped lines extend above and below the slot rather than
            // being cut off.
            painter.drawText(slot, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip, text);
        }
    }
}

void WarningDlg::mouseMoveEvent(QMouseEvent* event) {
    hover_ = WarningHover(setup_.layout, ToSkin(event->position().toPoint()));
    // A repaint is requested only when the hover state changes, so moving inside one button costs
    // nothing; repaints_ counts these requests.
    if (hover_ != lastHover_) {
        lastHover_ = hover_;
        ++repaints_;
        update();
    }
}

void WarningDlg::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    // Only the left button counts, and the base handler has already seen the event.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A result of 0 means the release was not over a button, so the dialog stays open.
    if (const int result = WarningResultOnRelease(hover_); result != 0) {
        done(result);
    }
}

void WarningDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            reject();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Accepting the key here keeps QDialog from treating it as a press of the default
            // button.
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

WarningPresenter::WarningPresenter(SkinImageCache& images, SkinFonts& fonts,
                                   std::function<int()> languageIndex)
    : images_(images), fonts_(fonts), languageIndex_(std::move(languageIndex)) {}

bool WarningPresenter::Ready() const {
    // Both the message slot and the normal image must exist; the slot index has to be inside the
    // controls list.
    return static_cast<int>(layout_.controls.size()) > kWarningMessageSlot &&
           !images_.Get(SkinImages(kWarningSkin.imageBase).normal).isNull();
}

QPoint WarningPresenter::PopupPosition() const {
    SkinPoint centre{};
    // Without a primary screen, the centre stays at (0,0).
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        centre = ToSkin(screen->geometry().center());
    }
    // Without a main window, the origin is (0,0).
    const SkinPoint origin = mainWindow_ != nullptr ? ToSkin(mainWindow_->pos()) : SkinPoint{};
    const SkinPoint at = WarningPopupPosition(startupPhase_, centre, origin);
    return {at.x, at.y};
}

std::unique_ptr<WarningDlg> WarningPresenter::Create(std::string_view text) const {
    WarningSetup setup;
    setup.layout = layout_;
    setup.text = std::string(text);
    setup.position = PopupPosition();
    setup.font = fonts_.SelectFont(2, languageIndex_());
    return std::make_unique<WarningDlg>(std::move(setup), images_);
}

int WarningPresenter::ShowWarning(std::string_view text) const {
    const std::unique_ptr<WarningDlg> dialog = Create(text);
    const int result = dialog->exec();
    // Any exec result other than 1 is reported as 2.
    return result == 1 ? 1 : 2;
}

}  // namespace novu
