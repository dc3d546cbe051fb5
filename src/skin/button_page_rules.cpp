/*
 * Builds what the button page shows: each slot's label and the entries lit by the hovered one.
 * SlotLabel resolves a FunctionCode through UncutLabel (the name table for codes 0..47, otherwise
 * the source the resolved kind points to), then CutLabel shortens the text by UTF-16 units.
 * ButtonPageHighlights pairs each slot entry with its numbered mark. Hovering entry 20 + n lights
 * 35 + n, and the reverse, but only for the first keyNum slots, capped at kButtonSlots.
 */
#include "skin/button_page_rules.h"

#include <algorithm>

#include "base/text.h"

namespace novu {

namespace {

int Slots(int keyNum) {
    return std::clamp(keyNum, 0, kButtonSlots);
}

// Codes outside 0..47 go through ResolveFunctionCode. A missing extra function, an unset callback
// or an unhandled kind gives an empty label instead of an error.
std::string UncutLabel(std::int32_t code, const SlotLabelSources& sources) {
    if (code >= 0 && code < kFunctionNameCount) {
        return std::string(sources.functions.Name(code));
    }
    const FunctionTarget target = ResolveFunctionCode(code);
    switch (target.kind) {
        case FunctionKind::LeftAlias:
            return std::string(sources.functions.Name(kLeftAliasName));
        case FunctionKind::SkinFunction: {
            const ExtraFunction* extra = sources.functions.extras.ForCode(code);
            return extra != nullptr ? extra->name : std::string();
        }
        case FunctionKind::UserMacro:
            return sources.macroName ? sources.macroName(target.group, target.index)
                                     : std::string();
        case FunctionKind::RecoilPreset:
            return sources.presetName ? sources.presetName(target.index) : std::string();
        default:
            return {};
    }
}

}  // namespace

std::string CutLabel(const std::string& label) {
    if (Utf16Length(label) <= kSlotLabelLimit) {
        return label;
    }
    // For example, a 20-unit label keeps its first 16 units plus "...", 19 units in all, while a
    // label of exactly 16 units is returned unchanged.
    return std::string(TruncateToUtf16Units(label, kSlotLabelLimit)) + "...";
}

std::string SlotLabel(std::int32_t code, const SlotLabelSources& sources) {
    return CutLabel(UncutLabel(code, sources));
}

int HoveredSlot(int hoveredEntry, int keyNum) {
    const int slot = hoveredEntry - button_entry::kFirstSlot;
    return slot >= 0 && slot < Slots(keyNum) ? slot : -1;
}

std::vector<int> ButtonPageHighlights(int hoveredEntry, int keyNum) {
    std::vector<int> lit;
    // Entry 255 lights nothing, like any negative entry.
    if (hoveredEntry < 0 || hoveredEntry == 255) {
        return lit;
    }
    // With keyNum 4, entries 50..52 are never pushed themselves, but they still go through the
    // partner checks below.
    const bool unlit =
        hoveredEntry >= button_entry::kFirstUnlit && hoveredEntry <= 48 + Slots(keyNum);
    if (!unlit) {
        lit.push_back(hoveredEntry);
    }
    if (const int slot = HoveredSlot(hoveredEntry, keyNum); slot >= 0) {
        lit.push_back(button_entry::kFirstCompanion + slot);
    }
    const int companion = hoveredEntry - button_entry::kFirstCompanion;
    if (companion >= 0 && companion < Slots(keyNum)) {
        lit.push_back(button_entry::kFirstSlot + companion);
    }
    return lit;
}

}  // namespace novu
