// Skin layout files: every entry read with both the main window's and the dialogs' rules,
// then hit-tested and its caption placed, as painting and mouse handling do.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/profile_document.h"
#include "base/text.h"
#include "skin/skin_layout.h"
#include "skin/skin_reader.h"

// Each entry of the three sections goes through both readers and the caption placement, and only
// the main window's reading is kept in the layout that the hit-test loop uses afterwards.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const novu::ProfileDocument document = novu::ProfileDocument::Parse(bytes);
    novu::SkinLayout layout;
    for (std::string_view section : {"BUTTONPOS", "EDIT", "MACRODISPLAY"}) {
        for (const std::string& key : document.Keys(section)) {
            // The value is cut to one UTF-16 unit less than the skin value buffer, so every parser
            // below sees the same length. A missing key reads as an empty value.
            const std::string_view value =
                novu::TruncateToUtf16Units(document.Find(section, key).value_or(std::string_view{}),
                                           novu::kSkinValueBufferChars - 1);
            const novu::SkinControl control = novu::MainSkinEntry(value);
            (void)novu::RectOf(control);
            (void)novu::HasTooManyCommas(value);
            (void)novu::ControlFromFields(novu::SplitSkinValue(value));
            // This is a rough caption size: 7 per caption element and 12 high. A 10-element
            // caption gives a width of 70.
            const auto textWidth = static_cast<std::int32_t>(control.caption.size() * 7);
            (void)novu::CaptionOrigin(control, textWidth, 12);
            layout.controls.push_back(control);
        }
    }
    // Each control is hit-tested at its own top-left corner, with the full control count.
    for (const novu::SkinControl& control : layout.controls) {
        const novu::SkinPoint corner{control.x, control.y};
        (void)novu::TrackHover(layout, corner);
        (void)novu::HitTest(layout, corner, static_cast<int>(layout.controls.size()));
    }
    (void)novu::ControlWidth(layout, 0);
    return 0;
}
