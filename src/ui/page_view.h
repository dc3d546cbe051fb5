#pragma once

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "config/device_description.h"
#include "config/settings.h"
#include "skin/page_input.h"
#include "skin/skin_layout.h"

namespace novu {

// What a page of the main window paints with: its three state images, its layout, the
// hovered entry of its layout, whether the left button is held, and the settings it shows.
struct PageCanvas {
    QPainter& painter;
    QPixmap normal;
    QPixmap over;
    QPixmap down;
    const SkinLayout& layout;
    int hovered = kNoControl;
    bool held = false;
    const Settings& settings;
    const DeviceDescription& device;
    QFont font;  // caption font, size class 2 of the current language

    const ProfileSettings& Profile() const {
        return settings.profiles[static_cast<std::size_t>(settings.CurConfig & 3)];
    }
};

// What a page's rules see of the window when input arrives.
struct PageContext {
    const SkinLayout& layout;
    const Settings& settings;
    const DeviceDescription& device;
};

// One page of the main window: it paints from state, in two passes around the header: the
// page's images first, then (after the header's images) its texts. Input reaches it as
// values: it asks its rules whether an entry acts (only an acting entry is drawn hovered or
// pressed and takes a click) and what an input means, and answers with an action that the
// window applies. A page whose controls are not wired yet keeps the defaults: nothing acts.
class PageView {
public:
    virtual ~PageView() = default;
    virtual void PaintImages(PageCanvas& canvas) = 0;
    virtual void PaintTexts(PageCanvas& canvas) = 0;
    virtual bool Acts(int /*entry*/, const PageContext& /*context*/) const { return false; }
    virtual PageAction Input(const PageInput& /*input*/, const PageContext& /*context*/) {
        return NoAction();
    }
    // A slider of the page follows the pointer: moves go to the page, not to hit-testing.
    virtual bool Dragging() const { return false; }
    // The page is shown or left.
    virtual void Enter() {}
    virtual void Leave() {}
};

}  // namespace novu
