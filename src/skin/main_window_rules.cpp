/*
 * Keeps the main window's four layouts, their hover state and the header's behaviour apart from
 * drawing. Mouse moves go through TrackMainWindowHover, which updates every layout but reports
 * only visible changes. A press is then classed from those hover indices by PressHitsControl and
 * PressMovesWindow, and a release on the header is mapped to an action by HeaderActionOnRelease.
 * HeaderLookOf combines the profile, the page and the hover into the entries drawn selected.
 */
#include "skin/main_window_rules.h"

#include "i18n/languages.h"

namespace novu {

namespace {

// There is no bounds check, so callers must pass a valid page.
const SkinLayout& LayoutOf(const MainLayouts& layouts, int page) {
    return layouts[static_cast<std::size_t>(page)];
}

bool ValidPage(int page) {
    return page >= 0 && page < static_cast<int>(kMainPages.size());
}

}  // namespace

// A layout page out of range hit-tests nothing. For example, with page 2 shown, the button page's
// layout hit-tests only entries 0..kHeaderEntryCount - 1.
int HitTestedEntries(int layoutPage, int currentPage) {
    if (!ValidPage(layoutPage)) {
        return 0;
    }
    if (layoutPage == kButtonPage && currentPage != kButtonPage) {
        return kHeaderEntryCount;  // the header of the main layout stays live on every page
    }
    return kMainPages[static_cast<std::size_t>(layoutPage)].hitTestedEntries;
}

bool TrackMainWindowHover(MainLayouts& layouts, int currentPage, SkinPoint point) {
    bool changed = false;
    for (int page = 0; page < static_cast<int>(layouts.size()); ++page) {
        // The button page's layout carries the header, so it is visible on every page.
        const bool shown = page == kButtonPage || page == currentPage;
        // TrackHover runs before `shown` is tested, so hidden layouts still get their hover
        // updated. Swapping the operands of && would skip those updates through short-circuiting.
        if (TrackHover(layouts[static_cast<std::size_t>(page)], point,
                       HitTestedEntries(page, currentPage)) &&
            shown) {
            changed = true;
        }
    }
    return changed;
}

int HoveredHeaderEntry(const MainLayouts& layouts) {
    const int hovered = LayoutOf(layouts, kButtonPage).hoverIndex;
    // A hover at or beyond kHeaderEntryCount is one of the button page's own controls, not a
    // header entry.
    return hovered < kHeaderEntryCount ? hovered : kNoControl;
}

bool PressHitsControl(const MainLayouts& layouts, int currentPage) {
    // On other pages this layout hit-tests only the header, so any hover here is a header hit. On
    // the button page it also covers that page's own controls.
    if (LayoutOf(layouts, kButtonPage).hoverIndex != kNoControl) {
        return true;
    }
    // The button page is already covered above, and a hidden page's hover never counts.
    return ValidPage(currentPage) && currentPage != kButtonPage &&
           LayoutOf(layouts, currentPage).hoverIndex != kNoControl;
}

bool PressMovesWindow(const MainLayouts& layouts, int currentPage) {
    return !PressHitsControl(layouts, currentPage);
}

std::optional<int> PageOfTab(int entry) {
    for (const MainPage& page : kMainPages) {
        // The first page whose tab matches wins.
        if (page.tabEntry == entry) {
            return page.page;
        }
    }
    return std::nullopt;
}

HeaderRelease HeaderActionOnRelease(int entry) {
    using namespace header_entry;
    switch (entry) {
        case kMinimise:
        case kMinimiseToo:
            return {HeaderAction::Minimise};
        case kClose:
            return {HeaderAction::Close};
        case kApply:
            return {HeaderAction::Apply};
        case kImport:
            return {HeaderAction::Import};
        case kExport:
            return {HeaderAction::Export};
        case kFactoryReset:
            return {HeaderAction::FactoryReset};
        case kLink:
            return {HeaderAction::OpenLink};
        default:
            break;
    }
    // The four profile entries map to 0..3, so entry 12 selects profile 2.
    if (entry >= kFirstProfile && entry < kFirstProfile + 4) {
        return {HeaderAction::SelectProfile, entry - kFirstProfile};
    }
    // Every other entry, including the tabs and the language controls, has no release action here.
    return {};
}

bool HeaderEntryActs(int entry) {
    return PageOfTab(entry).has_value() || entry == header_entry::kLanguageList ||
           entry == header_entry::kLanguageButton ||
           HeaderActionOnRelease(entry).action != HeaderAction::None;
}

HeaderLook HeaderLookOf(int currentProfile, int currentPage, int hoveredHeader, bool buttonHeld) {
    HeaderLook look;
    // The mask keeps the profile within the four profile entries, so profile 5 draws entry 11.
    look.fromDown.push_back(header_entry::kFirstProfile + (currentProfile & 3));
    if (ValidPage(currentPage)) {
        look.fromDown.push_back(kMainPages[static_cast<std::size_t>(currentPage)].tabEntry);
    }
    // Entries that do not act are never drawn hovered or pressed.
    if (HeaderEntryActs(hoveredHeader)) {
        if (buttonHeld) {
            look.fromDown.push_back(hoveredHeader);
        } else {
            look.hoveredFromOver = hoveredHeader;
        }
    }
    return look;
}

bool HeaderShowsText(int entry) {
    return entry >= 0 && entry < kHeaderEntryCount && entry != header_entry::kLink;
}

std::vector<int> LanguageMenuChoices(int headerEntry) {
    if (headerEntry == header_entry::kLanguageButton) {
        // The globe button lists only language values 0 and 1. The list shows the offered
        // languages in OfferedLanguages order.
        return {0, 1};
    }
    const std::span<const int> offered = OfferedLanguages();
    return {offered.begin(), offered.end()};
}

}  // namespace novu
