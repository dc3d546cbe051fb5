/*
 * Builds and tracks the macro page's popup menus. Open closes whatever is open, looks up the
 * kind's skin and builds a CMenuDlg from a MenuSheet of images, geometry, texts, font and a result
 * function. For the insert kind, hovering items 1..4 opens a CSubMenuDlg beside it through
 * OpenSub, and any other item closes it. Both levels send their choices to Choose, which turns the
 * result into a kind and an entry, closes every level and emits chosen. top_ and sub_ are
 * QPointers, so a menu deleted elsewhere reads as null.
 */
#include "ui/macro_menus.h"

#include "skin/macro_menu_rules.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

// Only these insert items open a second level on hover, 1 to 4 inclusive.
constexpr int kFirstSubMenuItem = 1;
constexpr int kLastSubMenuItem = 4;

}  // namespace

MacroMenus::MacroMenus(SkinImageCache& images, const TextSource& texts, QWidget& window)
    : QObject(&window), images_(images), texts_(texts), window_(window) {}

MacroMenus::~MacroMenus() {
    Close();
}

// Close runs even for an unknown kind, so a bad kind leaves no menu open.
void MacroMenus::Open(int kind, QPoint topLeft, QFont font) {
    Close();
    const MenuKindSkin* skin = MenuKindOf(kind);
    if (skin == nullptr) {
        return;
    }
    // Kept so that a second level opened later on hover uses the same font.
    font_ = std::move(font);
    const std::vector<std::string> texts = MacroMenuTexts(kind, texts_);
    MenuSheet sheet;
    sheet.kind = kind;
    sheet.images = MenuImages(skin->skin, skin->variant);
    sheet.geometry = MenuGeometryOf(images_, *skin, static_cast<int>(texts.size()));
    sheet.texts = ToQStrings(texts);
    sheet.font = font_;
    // The lambda holds its own copy of the kind and the item geometry, so it does not depend on
    // the sheet after the sheet is moved into the dialog.
    sheet.result = [kind, items = sheet.geometry.items](int item) {
        return MenuResultOnRelease(kind, item, items);
    };
    auto* menu = new CMenuDlg(images_, std::move(sheet), &window_);
    menu->move(topLeft);
    if (kind == menu_kind::kInsert) {
        connect(menu, &CMenuDlg::hoveredChanged, this, [this](int item) {
            if (item >= kFirstSubMenuItem && item <= kLastSubMenuItem) {
                OpenSub(item);
            } else {
                CloseSub();
            }
        });
    }
    connect(menu, &CMenuDlg::chosen, this, &MacroMenus::Choose);
    connect(menu, &CMenuDlg::dismissed, this, &MacroMenus::Close);
    // A menu that goes away by itself (closed on a press outside it) takes its second level
    // with it. It is only a QObject by now: it is forgotten, never touched.
    connect(menu, &QObject::destroyed, this, [this] {
        top_ = nullptr;
        CloseSub();
        emit closed();
    });
    top_ = menu;
    menu->show();
}

void MacroMenus::OpenSub(int item) {
    // Moving within the item whose second level is already open keeps that level instead of
    // rebuilding it.
    if (item == subItem_ && sub_) {
        return;
    }
    CloseSub();
    const std::optional<InsertSubMenu> level = InsertSubMenuOf(item, texts_);
    if (!level || !top_) {
        return;
    }
    const MenuKindSkin skin{0, level->skin, level->variant, kMacroMenuItemHeight,
                            static_cast<int>(level->texts.size())};
    MenuSheet sheet;
    sheet.kind = menu_kind::kInsert;
    sheet.images = MenuImages(skin.skin, skin.variant);
    sheet.geometry = MenuGeometryOf(images_, skin, 0);
    sheet.texts = ToQStrings(level->texts);
    sheet.font = font_;
    // The choice is 1-based: with three codes, 3 gives codes[2], while 0 or 4 gives a
    // default-constructed MenuResult.
    sheet.result = [codes = level->codes](int chosen) {
        if (chosen < 1 || chosen > static_cast<int>(codes.size())) {
            return MenuResult{};
        }
        return MenuResult{MenuResultKind::MacroCommand, menu_kind::kInsert,
                          codes[static_cast<std::size_t>(chosen - 1)]};
    };
    auto* menu = new CSubMenuDlg(images_, std::move(sheet), *top_);
    const QRect parent = top_->geometry();
    // Sits just right of the top menu, level with the hovered item: item 3 with an item height of
    // 20 starts 40 pixels below the top menu's top.
    menu->move(parent.right() + 1, parent.top() + (item - 1) * top_->ItemHeight());
    connect(menu, &CMenuDlg::chosen, this, &MacroMenus::Choose);
    connect(menu, &CMenuDlg::dismissed, this, &MacroMenus::Close);
    sub_ = menu;
    subItem_ = item;
    menu->show();
}

void MacroMenus::CloseSub() {
    subItem_ = kNoControl;
    if (sub_) {
        // sub_ is cleared and the menu disconnected before it closes, so signals from the closing
        // menu no longer reach this object.
        CMenuDlg* menu = sub_;
        sub_ = nullptr;
        menu->disconnect(this);
        menu->close();
    }
}

void MacroMenus::Close() {
    CloseSub();
    if (!top_) {
        return;
    }
    CMenuDlg* menu = top_;
    top_ = nullptr;
    menu->disconnect(this);
    menu->close();
    // closed is emitted only when a first-level menu was actually open.
    emit closed();
}

void MacroMenus::Choose(const MenuResult& result) {
    int kind = 0;
    switch (result.kind) {
        case MenuResultKind::MacroCommand:
            kind = result.value;
            break;
        case MenuResultKind::StepEffect:
            kind = menu_kind::kStepEffect;
            break;
        case MenuResultKind::StepSpeed:
            kind = menu_kind::kStepSpeed;
            break;
        default:
            Close();
            return;
    }
    // For a macro command the result's value is the kind and its entry is the entry; for effect
    // and speed the kind is fixed and the value is the entry.
    const int entry = result.kind == MenuResultKind::MacroCommand ? result.entry : result.value;
    // Closing before the emit means a handler of chosen that opens another menu keeps that menu.
    Close();
    emit chosen(kind, entry);
}

}  // namespace novu
