/*
 * Runs the skinned popup that captures one key. The constructor sizes the window from the skin
 * mask, or from the design size, copies that size into the layout and moves the window into place.
 * Each show starts a retry loop on a single-shot timer that takes the keyboard through the
 * injected capturer. Each captured key becomes a virtual-key code, then a HID usage and a name,
 * and paint draws that name in the key-name control. A press on confirm or cancel ends the dialog.
 * done stops the retries and releases the keyboard however the dialog ends, and the destructor
 * releases it again.
 */
#include "ui/key_capture_dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "input/key_codes.h"
#include "input/key_names.h"
#include "skin/skin_catalog.h"
#include "ui/mask.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

// An X server refuses a keyboard grab for a window that is not mapped yet, or for a moment
// while another client's grab ends: the capture is tried a few times before giving up.
constexpr int kCaptureAttempts = 20;
constexpr int kCaptureRetryMs = 25;

// Only confirm and cancel react to the pointer; the key-name and caption controls are never
// hovered or pressed.
bool Acting(int control) {
    return control == key_capture_control::kConfirm || control == key_capture_control::kCancel;
}

int ActingControlAt(const SkinLayout& layout, const QPointF& position) {
    const QPoint p = position.toPoint();
    const int control = HitTest(layout, {p.x(), p.y()});
    return Acting(control) ? control : kNoControl;
}

}  // namespace

CDialogGetKey::CDialogGetKey(KeyCaptureSetup setup, SkinImageCache& images, UserNotices& notices,
                             const KeyboardCapturerFactory& capturers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      setup_(std::move(setup)),
      images_(images),
      notices_(notices),
      keyboard_(capturers(*this)),
      captured_(setup_.current) {
    setModal(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const SkinImageNames names = SkinImages(kKeyCaptureSkin.imageBase);
    // When the skin's mask image yields no region, the window gets the skin's design size instead.
    if (ApplyMaskRegion(*this, images_.Mask(names.mask)).isEmpty()) {
        setFixedSize(kKeyCaptureSkin.designSize.width, kKeyCaptureSkin.designSize.height);
    }
    // The window size is recorded after the mask or fixed size is set, so the layout holds the
    // size the window really has.
    setup_.layout.windowWidth = width();
    setup_.layout.windowHeight = height();
    move(setup_.position);
    retry_.setSingleShot(true);
    retry_.setInterval(kCaptureRetryMs);
    connect(&retry_, &QTimer::timeout, this, &CDialogGetKey::TryCapture);
}

CDialogGetKey::~CDialogGetKey() {
    keyboard_->Release();
}

void CDialogGetKey::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    attempts_ = 0;
    // start(0) runs the first attempt on the next event-loop pass, once the window is shown. The
    // attempt count starts again from zero on every show.
    retry_.start(0);
}

void CDialogGetKey::TryCapture() {
    // A hidden dialog, or one that already holds the keyboard, needs no attempt, so a late timer
    // tick does nothing.
    if (!isVisible() || keyboard_->Taken()) {
        return;
    }
    // The second callback cancels the dialog if it is still visible when the capturer calls it.
    const bool taken = keyboard_->Take([this](const CapturedKeyEvent& key) { OnKey(key); },
                                       [this] {
                                           if (isVisible()) {
                                               reject();
                                           }
                                       });
    if (taken) {
        return;
    }
    // Example: the first try runs at once and 19 more follow 25 ms apart. The 20th failure makes
    // ++attempts_ reach kCaptureAttempts, so after about 475 ms the user is told and the dialog is
    // rejected.
    if (++attempts_ < kCaptureAttempts) {
        retry_.start();
        return;
    }
    notices_.ShowMessageBox(kKeyboardNotCapturedText);
    reject();
}

void CDialogGetKey::OnKey(const CapturedKeyEvent& event) {
    // The press and the release of a key name the same key.
    const std::optional<std::uint8_t> vk = KeyEventToVk(event.codes, setup_.languageIndex);
    // Events that map to no virtual key in this language are dropped, and the shown key stays as
    // it was.
    if (!vk) {
        return;
    }
    const std::uint8_t usage = VkToHidUsage(*vk, setup_.languageIndex);
    // captured_ stores the HID usage derived from the virtual key. Its name comes from the same
    // language index and text source.
    captured_ = KeyCaptureRequest{usage, KeyName(usage, setup_.languageIndex, setup_.texts)};
    update();
}

void CDialogGetKey::done(int result) {
    // The timer is stopped before the release so that a pending attempt cannot take the keyboard
    // again once it has been given back.
    retry_.stop();
    keyboard_->Release();
    QDialog::done(result);
}

void CDialogGetKey::paintEvent(QPaintEvent*) {
    const SkinImageNames names = SkinImages(kKeyCaptureSkin.imageBase);
    QPainter painter(this);
    PaintSkinned(painter, size(),
                 {images_.Get(names.normal), images_.Get(names.over), images_.Get(names.down)},
                 setup_.layout, setup_.layout.hoverIndex, setup_.layout.pressed);
    painter.setFont(setup_.font);
    DrawCaptions(painter, setup_.layout, key_capture_control::kConfirm,
                 key_capture_control::kCaption, kCaptionWhite);
    // The key name is drawn only when the layout has a control at kKeyName, so a layout with no
    // controls paints without it.
    if (static_cast<int>(setup_.layout.controls.size()) > key_capture_control::kKeyName) {
        DrawCentred(painter, QRectOf(setup_.layout.controls[key_capture_control::kKeyName]),
                    ToQString(captured_.keyName), kCapturedKeyColour);
    }
}

void CDialogGetKey::mouseMoveEvent(QMouseEvent* event) {
    SkinLayout& layout = setup_.layout;
    layout.hoverIndex = ActingControlAt(layout, event->position());
    // A repaint is requested only when the hovered control changes, not on every pointer move.
    if (layout.hoverIndex != layout.lastHoverIndex) {
        layout.lastHoverIndex = layout.hoverIndex;
        update();
    }
}

// Leaving the window clears hover and press, so no control stays highlighted.
void CDialogGetKey::leaveEvent(QEvent*) {
    SkinLayout& layout = setup_.layout;
    layout.hoverIndex = kNoControl;
    layout.lastHoverIndex = kNoControl;
    layout.pressed = false;
    update();
}

void CDialogGetKey::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The hover is set from the hit control, which also clears it when the press lands on no
    // acting control.
    const int control = ActingControlAt(setup_.layout, event->position());
    setup_.layout.hoverIndex = control;
    if (control == kNoControl) {
        return;
    }
    setup_.layout.pressed = true;
    update();
    if (control == key_capture_control::kConfirm) {
        accept();
    } else {
        reject();
    }
}

// Any button's release clears the pressed look.
void CDialogGetKey::mouseReleaseEvent(QMouseEvent*) {
    setup_.layout.pressed = false;
    update();
}

void CDialogGetKey::keyPressEvent(QKeyEvent* event) {
    // Keys reach the dialog itself only before the keyboard is taken: none of them ends it.
    event->accept();
}

}  // namespace novu
