/*
 * Builds and tears down the chained popup menus of a button slot. Open builds the first level, and
 * its hover signal makes OpenSub open a second level beside it; over the group list, OpenMacros
 * opens a third level beside the second. The three QPointer fields hold the open levels. CloseFrom
 * closes a level together with every deeper one. Close emits closed only if a first level was
 * open, and Choose turns an Assign result into assigned for the slot saved by Open.
 */
#include "ui/button_menu.h"

#include <limits>

#include "macro/macro_library.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

// The second and third levels draw their bands from the list menu's images.
constexpr MenuKindSkin kLevelSkin = {0, kSubMenuSkin, {}, 0, 0};

QRect ToQRect(const ScreenRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

}  // namespace

// The window is the QObject parent, so this object is deleted along with the window.
ButtonMenu::ButtonMenu(SkinImageCache& images, const FunctionNameTable& functions,
                       MacroLibrary& library, QWidget& window)
    : QObject(&window),
      images_(images),
      functions_(functions),
      library_(library),
      window_(window) {}

ButtonMenu::~ButtonMenu() {
    // Closing here also disconnects each open menu from this object before it goes away.
    Close();
}

QRect ButtonMenu::Placed(const ScreenRect& wanted) const {
    // Without a known screen the menu goes where it was asked to.
    if (screen_.isEmpty()) {
        return ToQRect(wanted);
    }
    return ToQRect(KeepOnScreen(wanted, ToScreenRect(screen_)));
}

void ButtonMenu::Open(int slot, QRect slotOnScreen, QRect screen, QFont font) {
    // Opening for a new slot first drops any menus already open, emitting closed if a first level
    // was showing.
    Close();
    slot_ = slot;
    screen_ = screen;
    font_ = std::move(font);
    // Every menu shows the macro names as the group files hold them now.
    library_.ReadMacroNames();

    const MenuKindSkin& kind = *MenuKindOf(menu_kind::kButton);
    MenuSheet sheet;
    sheet.kind = kind.kind;
    sheet.images = MenuImages(kind.skin, kind.variant);
    sheet.geometry = MenuGeometryOf(images_, kind, 0);
    // QRect::bottom is inclusive, so one is added to get the first row below the screen; with no
    // screen, the maximum value leaves no bottom edge to respect.
    const std::int32_t screenBottom =
        screen.isEmpty() ? std::numeric_limits<std::int32_t>::max() : screen.bottom() + 1;
    const ScreenRect place =
        ButtonMenuPlacement(ToScreenRect(slotOnScreen), sheet.geometry.Height(), screenBottom);
    // Only the width is taken from the placement; the height stays as the geometry gave it.
    sheet.geometry.width = place.width;
    sheet.texts = ToQStrings(ButtonMenuTexts(functions_));
    sheet.font = font_;
    // The item list is captured by value, so the result does not depend on the sheet after it is
    // moved into the menu.
    sheet.result = [items = sheet.geometry.items](int item) {
        return MenuResultOnRelease(menu_kind::kButton, item, items);
    };
    auto* menu = new CMenuDlg(images_, std::move(sheet), &window_);
    menu->setGeometry(Placed(place));
    // Hovering an item that has a second level opens it; hovering any other item closes the second
    // and macro levels.
    connect(menu, &CMenuDlg::hoveredChanged, this, [this](int item) {
        if (OpensSubMenu(item)) {
            OpenSub(item);
        } else {
            CloseFrom(sub_);
        }
    });
    connect(menu, &CMenuDlg::chosen, this, &ButtonMenu::Choose);
    connect(menu, &CMenuDlg::dismissed, this, &ButtonMenu::Close);
    // If the first level is destroyed from elsewhere, Close still closes the deeper levels.
    connect(menu, &QObject::destroyed, this, [this] { Close(); });
    top_ = menu;
    menu->show();
}

void ButtonMenu::OpenSub(int item) {
    // Hovering the same item again while its level is still open leaves that level as it is.
    if (item == subItem_ && sub_) {
        return;
    }
    CloseFrom(sub_);
    std::vector<std::string> groups;
    for (int g = 0; g < library_.GroupCount(); ++g) {
        groups.push_back(library_.GroupName(g));
    }
    SubMenuItems items = SubMenuItemsOf(item, functions_, groups);
    // An item with no second-level texts, or a first level that is already gone, opens nothing;
    // CloseFrom has already reset subItem_.
    if (items.texts.empty() || !top_) {
        return;
    }
    MenuSheet sheet;
    sheet.images = MenuImages(kLevelSkin.skin);
    sheet.geometry = MenuGeometryOf(images_, kLevelSkin, static_cast<int>(items.texts.size()));
    sheet.texts = ToQStrings(items.texts);
    sheet.font = font_;
    const bool groupList = item == button_menu_item::kMacroGroups;
    sheet.result = [groupList, items](int chosen) {
        // A macro group only opens its macros, on hover.
        return groupList ? MenuResult{} : SubMenuResult(items, chosen);
    };
    const MenuGeometry geometry = sheet.geometry;
    auto* menu = new CSubMenuDlg(images_, std::move(sheet), *top_);
    // The offset in pixels is the number of item rows times the first level's row height; 3 rows
    // of 20 px place the level 60 px down beside the first level.
    const int offset = SubMenuOffsetItems(item, library_.GroupCount()) * top_->ItemHeight();
    menu->setGeometry(Placed(
        BesideMenu(ToScreenRect(top_->geometry()), offset, geometry.width, geometry.Height())));
    // Only the group list reacts to hover, opening the hovered group's macros.
    if (groupList) {
        connect(menu, &CMenuDlg::hoveredChanged, this, &ButtonMenu::OpenMacros);
    }
    connect(menu, &CMenuDlg::chosen, this, &ButtonMenu::Choose);
    connect(menu, &CMenuDlg::dismissed, this, &ButtonMenu::Close);
    sub_ = menu;
    subItem_ = item;
    menu->show();
}

void ButtonMenu::OpenMacros(int group) {
    if (group == macroGroup_ && macros_) {
        return;
    }
    CloseFrom(macros_);
    // Groups are numbered from 1 here but the library counts from 0, hence group - 1; group 0 or a
    // number past the count only closes the macro list.
    if (!sub_ || group < 1 || group > library_.GroupCount()) {
        return;
    }
    const int count = library_.MacroCount(group - 1);
    if (count <= 0) {
        return;  // a group without macros has no list to show
    }
    std::vector<QString> names;
    for (int m = 0; m < count; ++m) {
        names.push_back(ToQString(library_.MacroNameOf(group - 1, m)));
    }
    MenuSheet sheet;
    sheet.images = MenuImages(kLevelSkin.skin);
    sheet.geometry = MenuGeometryOf(images_, kLevelSkin, count);
    sheet.texts = std::move(names);
    sheet.font = font_;
    sheet.stickyHover = true;
    sheet.result = [group, count](int item) { return MacroSelectionResult(group, item, count); };
    const MenuGeometry geometry = sheet.geometry;
    auto* menu = new MacSelMenuDlg(images_, std::move(sheet), *sub_);
    const int offset = MacroSelectionOffsetItems(group, count) * sub_->ItemHeight();
    menu->setGeometry(Placed(
        BesideMenu(ToScreenRect(sub_->geometry()), offset, geometry.width, geometry.Height())));
    connect(menu, &CMenuDlg::chosen, this, &ButtonMenu::Choose);
    connect(menu, &CMenuDlg::dismissed, this, &ButtonMenu::Close);
    macros_ = menu;
    macroGroup_ = group;
    menu->show();
}

void ButtonMenu::CloseFrom(QPointer<CMenuDlg>& level) {
    // A level goes with every level it opened.
    QPointer<CMenuDlg>* const levels[] = {&macros_, &sub_, &top_};
    for (QPointer<CMenuDlg>* open : levels) {
        if (*open) {
            CMenuDlg* menu = *open;
            *open = nullptr;
            menu->disconnect(this);
            menu->close();
        }
        if (open == &level) {
            break;
        }
    }
    // Closing only the macro level keeps macroGroup_, but OpenMacros also checks macros_, so the
    // same group can open again.
    if (&level != &macros_) {
        macroGroup_ = kNoControl;
    }
    if (&level == &sub_ || &level == &top_) {
        subItem_ = kNoControl;
    }
}

void ButtonMenu::Close() {
    // Read before CloseFrom clears top_.
    const bool wasOpen = top_ != nullptr;
    CloseFrom(top_);
    if (wasOpen) {
        emit closed();
    }
}

void ButtonMenu::Choose(const MenuResult& result) {
    // Any result other than Assign, such as the empty result of the group list, leaves every level
    // open.
    if (result.kind != MenuResultKind::Assign) {
        return;
    }
    // The order is: the menus close, closed is emitted, then assigned carries the slot saved by
    // Open.
    const int slot = slot_;
    Close();
    emit assigned(slot, result.value);
}

}  // namespace novu
