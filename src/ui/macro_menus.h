#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>

#include "ui/menu_dlg.h"

namespace novu {

class SkinImageCache;
class TextSource;

// The popup menus of the macro page: the tree's menus (kinds 11 and 12), the step menu (13),
// the insert menu (14) with the second level its items 1..4 open on hover, and the lighting
// step's effect and speed menus (6 and 7). One menu of the first level is open at a time; a
// choice on either level reports the kind and the entry (for the insert menu the command's
// result code) and closes every level.
class MacroMenus : public QObject {
    Q_OBJECT

public:
    MacroMenus(SkinImageCache& images, const TextSource& texts, QWidget& window);
    ~MacroMenus() override;

    // Opens the menu of `kind` with its top left corner at `topLeft` (screen pixels).
    void Open(int kind, QPoint topLeft, QFont font);
    void Close();

    CMenuDlg* Top() const { return top_; }
    CMenuDlg* Sub() const { return sub_; }

signals:
    void chosen(int kind, int entry);
    void closed();

private:
    void OpenSub(int item);
    void CloseSub();
    void Choose(const MenuResult& result);

    SkinImageCache& images_;
    const TextSource& texts_;
    QWidget& window_;
    QFont font_;
    int subItem_ = kNoControl;
    QPointer<CMenuDlg> top_;
    QPointer<CMenuDlg> sub_;
};

}  // namespace novu
