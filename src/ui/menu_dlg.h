#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "skin/menu_rules.h"

namespace novu {

class SkinImageCache;

// What one open menu shows and means, built by its opener from the rules of its kind.
struct MenuSheet {
    int kind = 0;
    SkinImageNames images;  // data folder; normal, over and down are painted
    MenuGeometry geometry;
    std::vector<QString> texts;  // per item, drawn white and centred in its band
    QFont font;
    // The language menu: the folder whose own item images ("ver_normal.jpg",
    // "ver_over.jpg") draw each band instead of the kind's images.
    std::vector<std::filesystem::path> bandFolders;
    bool stickyHover = false;
    // What releasing the button over an item (kNoControl: none) means.
    std::function<MenuResult(int item)> result;
};

// CMenuDlg: every skinned popup menu of the program, of any kind and level. It shows its
// items as bands, lights the hovered one (pressed while the button is held), reports hover
// changes and the result of a release, and closes on a choice, on a press outside every
// menu of its chain and on Escape. Second and third levels name their parent menu: the
// pointer moving over the parent while a child is open still reaches the parent.
class CMenuDlg : public QWidget {
    Q_OBJECT

public:
    CMenuDlg(SkinImageCache& images, MenuSheet sheet, QWidget* parent,
             CMenuDlg* parentMenu = nullptr);

    int Kind() const { return sheet_.kind; }
    int Hovered() const { return hover_.hovered; }
    bool Pressed() const { return hover_.pressed; }
    int Items() const { return sheet_.geometry.items; }
    int ItemHeight() const { return sheet_.geometry.itemHeight; }
    // The centre of item `item` in the menu's coordinates.
    QPoint ItemCentre(int item) const;
    CMenuDlg* ParentMenu() const { return parentMenu_; }

signals:
    void hoveredChanged(int item);
    // A release gave a result that closes the menu; the menu closes after this signal.
    void chosen(const MenuResult& result);
    // The menu was dismissed without a choice (Escape, a press outside the menus).
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The menu of this chain (this one or a parent) under a global point, or null.
    CMenuDlg* MenuAt(const QPoint& global);
    void MoveOver(const QPoint& local);

    SkinImageCache& images_;
    MenuSheet sheet_;
    QPointer<CMenuDlg> parentMenu_;
    MenuHover hover_;
};

// The second level of the button menu.
class CSubMenuDlg final : public CMenuDlg {
    Q_OBJECT

public:
    CSubMenuDlg(SkinImageCache& images, MenuSheet sheet, CMenuDlg& parentMenu);
};

// The third level of the button menu: the macros of one group.
class MacSelMenuDlg final : public CMenuDlg {
    Q_OBJECT

public:
    MacSelMenuDlg(SkinImageCache& images, MenuSheet sheet, CMenuDlg& parentMenu);
};

// The geometry of a menu of `kind` from its mask (the shipped design size when the mask
// cannot be read), with `listSize` items where the kind takes its items from a list.
MenuGeometry MenuGeometryOf(SkinImageCache& images, const MenuKindSkin& kind, int listSize);

}  // namespace novu
