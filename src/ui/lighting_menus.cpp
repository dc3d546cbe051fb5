/*
 * Builds and opens the lighting page's popup menus. Each Open call collects the item names in the
 * current language and passes them to Show. Show closes any open menu, then sizes and places a new
 * CMenuDlg below the entry and wires its choice and destruction to this object's signals. The
 * QPointer menu_ tracks the one open menu and becomes null once that menu is destroyed. slot_
 * carries a reactive kind menu's button slot from opening to the choice.
 */
#include "ui/lighting_menus.h"

#include "base/user_notices.h"
#include "skin/lighting_page_input.h"
#include "skin/lighting_page_rules.h"
#include "ui/skin_paint.h"

namespace novu {

LightingMenus::LightingMenus(SkinImageCache& images, const TextSource& texts, QWidget& window)
    : QObject(&window), images_(images), texts_(texts), window_(window) {}

LightingMenus::~LightingMenus() {
    Close();
}

void LightingMenus::OpenEffectMenu(QRect entryOnScreen, QRect screen, QFont font) {
    std::vector<QString> names;
    for (int effect : OfferedEffects()) {
        names.push_back(ToQString(texts_.Text(TextTable::UniqueName_LED, EffectNameText(effect))));
    }
    Show(menu_kind::kEffect, entryOnScreen, screen, std::move(font), names);
}

void LightingMenus::OpenReactiveKindMenu(int slot, QRect entryOnScreen, QRect screen, QFont font) {
    std::vector<QString> names;
    for (int kind = 0; kind < kReactiveKinds; ++kind) {
        names.push_back(
            ToQString(texts_.Text(TextTable::UniqueName_LED, ReactiveKindNameText(kind))));
    }
    Show(menu_kind::kReactiveKind, entryOnScreen, screen, std::move(font), names);
    // slot_ is set after Show because Show resets it to -1 while opening.
    slot_ = slot;
}

void LightingMenus::Show(int kindNumber, QRect entryOnScreen, QRect screen, QFont font,
                         const std::vector<QString>& names) {
    Close();
    // MenuKindOf's result is dereferenced directly, so kindNumber must be a known menu kind.
    const MenuKindSkin& kind = *MenuKindOf(kindNumber);
    MenuSheet sheet;
    sheet.kind = kind.kind;
    sheet.images = MenuImages(kind.skin, kind.variant);
    sheet.geometry = MenuGeometryOf(images_, kind, static_cast<int>(names.size()));
    // The window is exactly its items: the effect menu's ten bands, the kind menu's four.
    const ScreenRect entry = ToScreenRect(entryOnScreen);
    ScreenRect place = kindNumber == menu_kind::kEffect
                           ? EffectMenuPlacement(entry, sheet.geometry.Height())
                           : ReactiveKindMenuPlacement(entry, sheet.geometry.Height());
    // An empty screen rectangle means the screen is unknown, and the placement is used as
    // computed.
    if (!screen.isEmpty()) {
        place = KeepOnScreen(place, ToScreenRect(screen));
    }
    // The menu takes the placed width; its height comes from the item geometry through the
    // dialog's own height.
    sheet.geometry.width = place.width;
    sheet.texts = names;
    sheet.font = std::move(font);
    // The item count is copied into the lambda, so the result does not depend on the sheet once it
    // has been moved into the dialog.
    sheet.result = [kindNumber, items = sheet.geometry.items](int item) {
        return MenuResultOnRelease(kindNumber, item, items);
    };
    auto* menu = new CMenuDlg(images_, std::move(sheet), &window_);
    menu->setGeometry(QRect(place.x, place.y, place.width, menu->height()));
    connect(menu, &CMenuDlg::chosen, this, [this](const MenuResult& result) {
        // The slot is read when the choice arrives. Example: a kind chosen from slot 2's menu
        // emits reactiveKindChosen(2, kind). Other result kinds emit nothing.
        const int slot = slot_;
        if (result.kind == MenuResultKind::Effect) {
            emit effectChosen(result.value);
        } else if (result.kind == MenuResultKind::ReactiveKind) {
            emit reactiveKindChosen(slot, result.value);
        }
    });
    // Whenever the dialog is destroyed, slot_ is cleared and closed is emitted, whether or not a
    // choice was made.
    connect(menu, &QObject::destroyed, this, [this] {
        slot_ = -1;
        emit closed();
    });
    menu_ = menu;
    slot_ = -1;
    menu->show();
}

void LightingMenus::Close() {
    // menu_ is cleared before close(), so a Close reached again during that call finds nothing to
    // close.
    if (menu_) {
        CMenuDlg* menu = menu_;
        menu_ = nullptr;
        menu->close();
    }
}

}  // namespace novu
