/*
 * The skinned recoil preset dialog: it reads the language folder's layout file for the control
 * layout and the three edit-box rectangles, builds digit boxes over those rectangles, and forwards
 * every edit and press to the RecoilDialog rules object. ShowBoxes then copies the rules' state
 * back into the boxes. Painting reads hover and pressed state from layout_, the pressed play mode
 * from the rules, and the current preset's picture and name. The preset menu is a child CMenuDlg
 * held through a QPointer. Any left press and the destructor close it, and its chosen signal hands
 * the rules an item number one above the menu's value.
 */
#include "ui/recoil_dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <array>

#include "i18n/languages.h"
#include "skin/popup_position.h"
#include "skin/skin_catalog.h"
#include "skin/skin_reader.h"
#include "ui/mask.h"
#include "ui/menu_dlg.h"
#include "ui/skin_fonts.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

// Size class passed to SkinFonts::SelectFont; the one font serves the captions, the preset name,
// the boxes and the menu.
constexpr int kCaptionSizeClass = 2;
// A colour value in the 0x00BBGGRR form read by ColourOf, used only for the preset name.
constexpr std::uint32_t kPresetNameColour = 0x00FFBC07;

// The boxes by their EDIT entry and the digits each takes.
constexpr int kStrengthEdit = 0;
constexpr int kRepeatEdit = 1;
constexpr int kIntervalEdit = 2;
// Each count is used twice by MakeBox: as the box's maximum length and as the upper bound of its
// validator's digit pattern.
constexpr int kRepeatDigits = 3;
constexpr int kStrengthDigits = 2;
constexpr int kIntervalDigits = 4;

// Hit-tests the first recoil_control::kCount controls at the rounded pointer position. A control
// that RecoilControlActs rejects counts as no control, so it is neither highlighted on hover nor
// acted on when pressed.
int ActingControlAt(const SkinLayout& layout, const QPointF& position) {
    const QPoint p = position.toPoint();
    const int control = HitTest(layout, {p.x(), p.y()}, recoil_control::kCount);
    return RecoilControlActs(control) ? control : kNoControl;
}

QString Text(const std::string& utf8) {
    return ToQString(utf8);
}

}  // namespace

// The steps depend on their order. The mask or the design size fixes the window size before
// layout_ records width() and height(), and editRects_ must be filled before MakeBox indexes it.
CDialogGun::CDialogGun(WindowServices& services, SkinImageCache& images, SkinFonts& fonts,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      services_(services),
      images_(images),
      font_(fonts.SelectFont(kCaptionSizeClass, services.store.LanguageIndex())),
      rules_(services.presets, services.notices, services.data.root) {
    setModal(true);
    // Without mouse tracking, mouseMoveEvent would arrive only while a button is held, and hover
    // highlighting would not work.
    setMouseTracking(true);
    // paintEvent always covers the whole window, either with the normal image or with
    // PaintSkinned's dark fill, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The dialog is deleted when it is closed, and accept() and reject() close it as well, so no
    // pointer to it may be kept past either.
    setAttribute(Qt::WA_DeleteOnClose);
    const SkinImageNames names = SkinImages(kRecoilSkin.imageBase);
    // An empty region from the mask leaves the window at the skin's design size.
    if (ApplyMaskRegion(*this, images_.Mask(names.mask)).isEmpty()) {
        setFixedSize(kRecoilSkin.designSize.width, kRecoilSkin.designSize.height);
    }
    // The layout file is taken from the current language's folder, so each language can place its
    // controls differently.
    const auto file = LanguageFolder(services_.data, services_.store.LanguageIndex()) /
                      std::string(kRecoilSkin.layoutFile);
    // Only the layout part of the load result is kept.
    layout_ =
        LoadSkinLayout(services_.ini, services_.notices, file, kRecoilSkin.controlCount).layout;
    layout_.windowWidth = width();
    layout_.windowHeight = height();
    // MakeBox indexes editRects_ by these entry numbers, which relies on one rectangle coming back
    // per entry, in this order.
    constexpr std::array kEditEntries = {kStrengthEdit, kRepeatEdit, kIntervalEdit};
    for (const SkinRect& r : ReadSkinRects(services_.ini, file, "EDIT", kEditEntries)) {
        // Skin rectangles exclude their right and bottom edges, while QRect(QPoint, QPoint)
        // includes both corners, hence the -1. For example, left 10 and right 40 give a QRect 30
        // pixels wide.
        editRects_.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    }
    strength_ = MakeBox(kStrengthEdit, kStrengthDigits);
    repeat_ = MakeBox(kRepeatEdit, kRepeatDigits);
    interval_ = MakeBox(kIntervalEdit, kIntervalDigits);
    // These are connected before ShowBoxes fills the boxes, so text set by the program reaches the
    // rules too. ShowBoxes sets only text that differs, which keeps that echo to real changes.
    connect(repeat_, &QLineEdit::textChanged, this,
            [this](const QString& text) { rules_.SetRepeatText(text.toStdString()); });
    connect(strength_, &QLineEdit::textChanged, this,
            [this](const QString& text) { rules_.SetStrengthText(text.toStdString()); });
    connect(interval_, &QLineEdit::textChanged, this,
            [this](const QString& text) { rules_.SetIntervalText(text.toStdString()); });
    // The rules are opened before the first ShowBoxes, so the boxes start with the opened preset's
    // values.
    rules_.Open();
    ShowBoxes();
}

// Closes the menu while layout_ and rules_ are still alive.
CDialogGun::~CDialogGun() {
    ClosePresetMenu();
}

// The box and its validator are children of the dialog and the box, so Qt deletes them with it.
// The geometry is fixed from the skin rectangle and never follows a resize.
QLineEdit* CDialogGun::MakeBox(int editEntry, int maxDigits) {
    auto* box = new QLineEdit(this);
    box->setGeometry(editRects_[static_cast<std::size_t>(editEntry)]);
    box->setAlignment(Qt::AlignCenter);
    // For maxDigits 3 the pattern is [0-9]{0,3}: an empty box is accepted, while "1234" and "12a"
    // are refused.
    box->setMaxLength(maxDigits);
    // Digits only; a paste of anything else is refused whole.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), box));
    box->setStyleSheet(QString::fromLatin1(kDigitBoxStyle));
    box->setFont(font_);
    return box;
}

// Copies the rules' texts into the three boxes and sets which ones accept input. The update()
// repaints the mode highlight and the preset name, which may have changed with them.
void CDialogGun::ShowBoxes() {
    const RecoilBoxes& boxes = rules_.Boxes();
    const auto show = [](QLineEdit* box, const std::string& text) {
        const QString shown = Text(text);
        if (box->text() != shown) {
            box->setText(shown);
        }
    };
    show(repeat_, boxes.repeat);
    show(strength_, boxes.strength);
    show(interval_, boxes.interval);
    // Only the repeat box follows the rules' enabled state; the strength and interval boxes stay
    // enabled throughout.
    repeat_->setEnabled(boxes.repeatEnabled);
    update();
}

// Layers are drawn bottom to top: the skin with the hovered control, the pressed play-mode
// control, the picture, the captions, and last the preset name. The down image is fetched once and
// used for both the hover and the mode.
void CDialogGun::paintEvent(QPaintEvent*) {
    const SkinImageNames names = SkinImages(kRecoilSkin.imageBase);
    const QPixmap down = images_.Get(names.down);
    QPainter painter(this);
    PaintSkinned(painter, size(), {images_.Get(names.normal), images_.Get(names.over), down},
                 layout_, layout_.hoverIndex, layout_.pressed);
    // The chosen play mode is drawn from the down image whatever the hover state; a negative value
    // means no mode control is drawn.
    if (const int mode = rules_.PressedModeControl(); mode >= 0) {
        CopyEntry(painter, down, layout_, mode);
    }
    PaintPicture(painter);
    painter.setFont(font_);
    // Every caption is drawn except the preset-name control's own, whose place goes to the current
    // preset's name. DrawCaptions clamps both ranges to the layout.
    DrawCaptions(painter, layout_, 0, recoil_control::kPresetName - 1, kCaptionWhite);
    DrawCaptions(painter, layout_, recoil_control::kPresetName + 1, recoil_control::kCount - 1,
                 kCaptionWhite);
    // A layout shorter than the preset-name entry draws no name.
    if (static_cast<int>(layout_.controls.size()) > recoil_control::kPresetName) {
        DrawCentred(painter, QRectOf(layout_.controls[recoil_control::kPresetName]),
                    Text(services_.presets.Name(rules_.Current())), kPresetNameColour);
    }
}

// Draws the current preset's picture in the picture control and tells the rules whether it loaded.
// A layout without the picture entry draws nothing and reports nothing.
void CDialogGun::PaintPicture(QPainter& painter) {
    if (static_cast<int>(layout_.controls.size()) <= recoil_control::kPicture) {
        return;
    }
    const QRect area = QRectOf(layout_.controls[recoil_control::kPicture]);
    const QPixmap picture = images_.Get(RecoilPicture(rules_.Current()));
    if (!picture.isNull()) {
        // Unscaled, from the picture's top-left corner: what does not fit is cut off.
        painter.save();
        painter.setClipRect(area);
        painter.drawPixmap(area.topLeft(), picture);
        painter.restore();
    }
    // The rules are told on every paint whether the picture loaded, and only a true answer queues
    // a message. Because the timer has this as its context, the message is dropped if the dialog
    // is gone before it fires.
    if (rules_.TakeMissingPictureReport(!picture.isNull())) {
        // Reported once the painting is over, never from inside it.
        QTimer::singleShot(0, this,
                           [this] { services_.notices.ShowMessageBox(kPresetPictureMissingText); });
    }
}

// The hovered control is recomputed on every move, but the window is repainted only when it
// changes.
void CDialogGun::mouseMoveEvent(QMouseEvent* event) {
    layout_.hoverIndex = ActingControlAt(layout_, event->position());
    if (layout_.hoverIndex != layout_.lastHoverIndex) {
        layout_.lastHoverIndex = layout_.hoverIndex;
        update();
    }
}

// Leaving the window clears the hover, so no control stays highlighted.
void CDialogGun::leaveEvent(QEvent*) {
    layout_.hoverIndex = kNoControl;
    layout_.lastHoverIndex = kNoControl;
    update();
}

// Only the left button acts. An open preset menu is closed first, so pressing the preset name
// again replaces the menu rather than stacking a second one.
void CDialogGun::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    ClosePresetMenu();
    const int control = ActingControlAt(layout_, event->position());
    // The hover is set to the pressed control so that PaintSkinned draws it from the down image.
    layout_.hoverIndex = control;
    if (control == kNoControl) {
        return;
    }
    layout_.pressed = true;
    update();
    switch (RecoilPressOf(control)) {
        // The rules write the preset before accept() closes the dialog, and nothing after accept()
        // touches it.
        case RecoilPress::Confirm:
            rules_.Confirm();
            accept();
            return;
        case RecoilPress::Close:
            reject();
            return;
        case RecoilPress::OpenPresetMenu:
            // This returns before ShowBoxes. The control stays drawn pressed until the menu ends,
            // because the menu takes the button's release.
            OpenPresetMenu();
            return;
        case RecoilPress::PlayByCount:
            // Both play-mode choices fall through to ShowBoxes, since they can change the box
            // texts and whether the repeat box is enabled.
            rules_.ChooseByCount();
            break;
        case RecoilPress::PlayWhileHeld:
            rules_.ChooseWhileHeld();
            break;
        case RecoilPress::None:
            return;
    }
    ShowBoxes();
}

// Any button's release clears the pressed look.
void CDialogGun::mouseReleaseEvent(QMouseEvent*) {
    layout_.pressed = false;
    update();
}

// Swallowing Return and Enter keeps QDialog from treating them as a press of its default button.
void CDialogGun::keyPressEvent(QKeyEvent* event) {
    // Return in a box commits nothing and closes nothing; Escape closes without writing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Builds a menu sheet with one text per preset, places it just below the preset-name control and
// kept on screen, and wires its outcome back into the rules.
void CDialogGun::OpenPresetMenu() {
    const auto& controls = layout_.controls;
    if (static_cast<int>(controls.size()) <= recoil_control::kPresetName) {
        return;
    }
    const SkinControl& anchor = controls[recoil_control::kPresetName];
    const int count = services_.presets.Count();
    const MenuKindSkin& kind = *MenuKindOf(menu_kind::kRecoilPreset);
    MenuSheet sheet;
    sheet.kind = kind.kind;
    sheet.images = MenuImages(kind.skin, kind.variant);
    sheet.geometry = MenuGeometryOf(images_, kind, count);
    for (int preset = 0; preset < count; ++preset) {
        sheet.texts.push_back(Text(services_.presets.Name(preset)));
    }
    sheet.font = font_;
    // The item geometry is captured by value because the sheet is moved into the menu below.
    sheet.result = [items = sheet.geometry.items](int item) {
        return MenuResultOnRelease(menu_kind::kRecoilPreset, item, items);
    };
    auto* menu = new CMenuDlg(images_, std::move(sheet), this);
    const QPoint below = mapToGlobal(QPoint(anchor.x, anchor.y + anchor.height));
    // Without a screen, the area is the menu's own rectangle at the point below the control.
    const QRect area = screen() != nullptr ? screen()->geometry() : QRect(below, menu->size());
    const ScreenRect placed = KeepOnScreen({below.x(), below.y(), menu->width(), menu->height()},
                                           {area.x(), area.y(), area.width(), area.height()});
    menu->move(placed.x, placed.y);
    connect(menu, &CMenuDlg::chosen, this, [this](const MenuResult& result) {
        if (result.kind == MenuResultKind::RecoilPreset) {
            // The rules count items one above the menu's value: menu value 0 chooses item 1.
            rules_.ChoosePresetItem(result.value + 1);
            ShowBoxes();
        }
    });
    // The menu takes the button's release: the control it was opened from is drawn up again
    // when the menu ends.
    const auto released = [this] {
        layout_.pressed = false;
        update();
    };
    // This connection is made after the one above, and Qt calls slots in connection order, so a
    // choice reaches the rules before the control is drawn up again.
    connect(menu, &CMenuDlg::chosen, this, released);
    connect(menu, &CMenuDlg::dismissed, this, released);
    // Being a QPointer, menu_ reads as null once the menu has been deleted.
    menu_ = menu;
    menu->show();
}

// Disconnecting first keeps the close from emitting chosen or dismissed back into this dialog.
// From the destructor, those handlers would otherwise touch members that are being torn down.
void CDialogGun::ClosePresetMenu() {
    if (menu_) {
        menu_->disconnect(this);
        menu_->close();
        menu_ = nullptr;
    }
}

}  // namespace novu
