#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

#include "ui/menu_dlg.h"

namespace novu {

class SkinImageCache;
class TextSource;

// The two menus of the lighting page: the effect menu (CMenuDlg kind 4) below the effect
// entry, with the names of the offered effects, and the reactive kind menu (kind 5) of one
// button below that button's kind entry, with the kinds' names; both in the current language.
// At most one is open. A choice reports the item and closes the menu; Escape or a press
// outside closes it without one.
class LightingMenus : public QObject {
    Q_OBJECT

public:
    LightingMenus(SkinImageCache& images, const TextSource& texts, QWidget& window);
    ~LightingMenus() override;

    // `entryOnScreen` is the opening entry's rectangle in screen pixels; the menu is kept
    // inside `screen` where the screen is known.
    void OpenEffectMenu(QRect entryOnScreen, QRect screen, QFont font);
    void OpenReactiveKindMenu(int slot, QRect entryOnScreen, QRect screen, QFont font);
    void Close();

    CMenuDlg* Open() const { return menu_; }
    int Slot() const { return slot_; }

signals:
    // The effect at position `index` (0-based) of the offered effects.
    void effectChosen(int index);
    // Reactive kind `kind` for button slot `slot`.
    void reactiveKindChosen(int slot, int kind);
    // The menu has closed, with or without a choice.
    void closed();

private:
    void Show(int kind, QRect entryOnScreen, QRect screen, QFont font,
              const std::vector<QString>& names);

    SkinImageCache& images_;
    const TextSource& texts_;
    QWidget& window_;
    QPointer<CMenuDlg> menu_;
    int slot_ = -1;
};

}  // namespace novu
