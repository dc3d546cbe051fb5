#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <cstdint>

#include "skin/button_menu_rules.h"
#include "skin/popup_position.h"
#include "ui/menu_dlg.h"

namespace novu {

class MacroLibrary;
class SkinImageCache;

// The button menu of one slot with the levels it opens: the first level (CMenuDlg kind 1),
// the second level of the hovered item 7..11 (CSubMenuDlg) and, over a macro group, that
// group's macros (MacSelMenuDlg). At most one menu of each level is open. A choice on any
// level reports the code for the slot and closes every level; Escape or a press outside the
// menus closes them all without a choice.
class ButtonMenu : public QObject {
    Q_OBJECT

public:
    ButtonMenu(SkinImageCache& images, const FunctionNameTable& functions, MacroLibrary& library,
               QWidget& window);
    ~ButtonMenu() override;

    // Opens the menu of `slot` for the slot's rectangle in screen pixels, inside `screen`.
    void Open(int slot, QRect slotOnScreen, QRect screen, QFont font);
    // Closes every level.
    void Close();

    bool IsOpen() const { return top_ != nullptr; }
    int Slot() const { return slot_; }
    CMenuDlg* Top() const { return top_; }
    CMenuDlg* Sub() const { return sub_; }
    CMenuDlg* Macros() const { return macros_; }

signals:
    // A level chose `code` for slot `slot`; the menus are closed.
    void assigned(int slot, std::int32_t code);
    // Every level has closed.
    void closed();

private:
    void OpenSub(int item);
    void OpenMacros(int group);
    void CloseFrom(QPointer<CMenuDlg>& level);
    void Choose(const MenuResult& result);
    QRect Placed(const ScreenRect& wanted) const;

    SkinImageCache& images_;
    const FunctionNameTable& functions_;
    MacroLibrary& library_;
    QWidget& window_;
    QFont font_;
    QRect screen_;
    int slot_ = -1;
    int subItem_ = kNoControl;
    int macroGroup_ = kNoControl;
    QPointer<CMenuDlg> top_;
    QPointer<CMenuDlg> sub_;
    QPointer<CMenuDlg> macros_;
};

}  // namespace novu
