/*
 * Implements the skinned popup menus. Each menu is a window sized to its item bands; it tracks the
 * band under the pointer and paints the normal image, the hover or pressed overlay, and centred
 * texts. Pointer events reach whichever open popup receives them and are then routed up the chain
 * of parent menus, so a parent still reacts while a child is open. A release asks the sheet's
 * result function about the hovered item. When that result closes, the menu emits chosen and then
 * closes.
 */
#include "ui/menu_dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "skin/skin_catalog.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

SkinPoint ToSkin(const QPoint& p) {
    return {p.x(), p.y()};
}

// Items count from 1, so item n covers rows (n-1)*itemHeight onwards; with itemHeight 20, item 3
// spans y 40 to 59 across the full width.
QRect Band(const MenuGeometry& geometry, int item) {
    return QRect(0, (item - 1) * geometry.itemHeight, geometry.width, geometry.itemHeight);
}

}  // namespace

// The mask's pixel size sets the width and the height that the kind's rules split into item height
// and count; an unreadable mask falls back to the design size.
MenuGeometry MenuGeometryOf(SkinImageCache& images, const MenuKindSkin& kind, int listSize) {
    const QImage mask = images.Mask(MenuImages(kind.skin, kind.variant).mask);
    const SkinSize size =
        mask.isNull() ? kind.skin.designSize : SkinSize{mask.width(), mask.height()};
    return MenuGeometry{size.width, MenuItemHeight(kind, size.height),
                        MenuItemCount(kind, size.height, listSize)};
}

CMenuDlg::CMenuDlg(SkinImageCache& images, MenuSheet sheet, QWidget* parent, CMenuDlg* parentMenu)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint),
      images_(images),
      sheet_(std::move(sheet)),
      parentMenu_(parentMenu) {
    // Closing deletes the menu, which is why holders keep it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("MainMenuDlg"));
    hover_.sticky = sheet_.stickyHover;
    // The window is exactly its items: nothing below the last band can be hovered or seen.
    setFixedSize(sheet_.geometry.width, sheet_.geometry.Height());
}

QPoint CMenuDlg::ItemCentre(int item) const {
    return Band(sheet_.geometry, item).center();
}

// Searches from this menu outward through its parents, so the innermost visible menu containing
// the point wins; menus outside this chain are never returned.
CMenuDlg* CMenuDlg::MenuAt(const QPoint& global) {
    for (CMenuDlg* menu = this; menu != nullptr; menu = menu->parentMenu_) {
        if (menu->isVisible() && menu->rect().contains(menu->mapFromGlobal(global))) {
            return menu;
        }
    }
    return nullptr;
}

void CMenuDlg::MoveOver(const QPoint& local) {
    if (hover_.Track(sheet_.geometry, ToSkin(local))) {
        update();
        emit hoveredChanged(hover_.hovered);
    }
}

void CMenuDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    CMenuDlg* target = MenuAt(global);
    // The pointer is over a parent while this child receives the events, so the parent's hover
    // follows it instead.
    if (target != nullptr && target != this) {
        target->MoveOver(target->mapFromGlobal(global));
        return;
    }
    MoveOver(event->position().toPoint());
}

void CMenuDlg::mousePressEvent(QMouseEvent* event) {
    CMenuDlg* target = MenuAt(event->globalPosition().toPoint());
    if (target == nullptr) {
        // A press anywhere else ends the menu, and with it the menus it was opened from.
        emit dismissed();
        close();
        return;
    }
    // Only the menu under the pointer shows its band as pressed.
    target->hover_.pressed = true;
    target->update();
}

void CMenuDlg::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    CMenuDlg* target = MenuAt(global);
    // This menu's pressed look is cleared even when the release lands outside every menu.
    hover_.pressed = false;
    update();
    if (target == nullptr) {
        return;
    }
    if (target != this) {
        target->hover_.pressed = false;
        target->update();
    }
    // The hover is brought up to the release point first, so the result is for the item actually
    // under the pointer.
    target->MoveOver(target->mapFromGlobal(global));
    if (!target->sheet_.result) {
        return;
    }
    const MenuResult result = target->sheet_.result(target->hover_.hovered);
    if (result.Closes()) {
        // A handler of chosen may close, and so delete, the target; the guard keeps close from
        // touching a deleted widget.
        const QPointer<CMenuDlg> alive(target);
        emit target->chosen(result);
        if (alive) {
            alive->close();
        }
    }
}

void CMenuDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit dismissed();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CMenuDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap normal = images_.Get(sheet_.images.normal);
    if (normal.isNull()) {
        painter.fillRect(rect(), QColor(0x14, 0x18, 0x20));
    } else {
        CopyRect(painter, normal, rect());
    }
    const MenuGeometry& g = sheet_.geometry;
    if (!sheet_.bandFolders.empty()) {
        for (int item = 1; item <= static_cast<int>(sheet_.bandFolders.size()); ++item) {
            const QPixmap band = images_.GetIn(
                sheet_.bandFolders[static_cast<std::size_t>(item - 1)],
                item == hover_.hovered ? kLanguageItemHoverImage : kLanguageItemImage);
            if (band.isNull()) {
                continue;
            }
            // The source rectangle is scaled by the pixmap's device pixel ratio so a high-density
            // image fills the band at its logical size.
            const qreal ratio = band.devicePixelRatio();
            const QRect target = Band(g, item);
            painter.drawPixmap(QRectF(target), band,
                               QRectF(0, 0, target.width() * ratio, target.height() * ratio));
        }
    } else if (hover_.hovered != kNoControl) {
        CopyRect(painter, images_.Get(hover_.pressed ? sheet_.images.down : sheet_.images.over),
                 Band(g, hover_.hovered));
    }
    painter.setFont(sheet_.font);
    // Only items that have both a band and a text get a caption.
    for (int item = 1; item <= std::min(g.items, static_cast<int>(sheet_.texts.size())); ++item) {
        DrawCentred(painter, Band(g, item), sheet_.texts[static_cast<std::size_t>(item - 1)],
                    kCaptionWhite);
    }
}

CSubMenuDlg::CSubMenuDlg(SkinImageCache& images, MenuSheet sheet, CMenuDlg& parentMenu)
    : CMenuDlg(images, std::move(sheet), parentMenu.parentWidget(), &parentMenu) {
    setWindowTitle(QStringLiteral("SubMenuDlg"));
}

MacSelMenuDlg::MacSelMenuDlg(SkinImageCache& images, MenuSheet sheet, CMenuDlg& parentMenu)
    : CMenuDlg(images, std::move(sheet), parentMenu.parentWidget(), &parentMenu) {
    setWindowTitle(QStringLiteral("MacSelMenuDlg"));
}

}  // namespace novu
