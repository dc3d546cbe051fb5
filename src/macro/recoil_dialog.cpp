/*
 * Keeps the state of a recoil-preset dialog: the index of the shown preset in `current_` and the
 * text of its strength, interval and repeat boxes, filled from a preset in RecoilPresets by
 * ShowPreset. Confirm and a switch to another preset parse those boxes, clamp them, edit the
 * preset held by RecoilPresets and write it with the strength. The two mode choices change the
 * preset's play-mode bits directly and only set the repeat box to match. Open has to run first,
 * since it resets the shown preset to 0 and the missing-picture report.
 */
#include "macro/recoil_dialog.h"

#include <algorithm>
#include <optional>

#include "base/text.h"

namespace novu {

namespace {

// Masks over playMode: the low two bits hold the mode; the two clear masks also drop one flag bit
// each, bit 2 for a while-held choice and bit 3 for by-count.
constexpr std::uint8_t kModeBits = 0x03;
constexpr std::uint8_t kClearForWhileHeld = 0xF8;  // mode bits and flag bit 2
constexpr std::uint8_t kClearForByCount = 0xF4;    // mode bits and flag bit 3
// Field clamps a parsed number into a 16-bit preset field: -5 gives 0, 70000 gives 65535.
constexpr int kMaxField = 0xFFFF;

std::uint16_t Field(int value) {
    return static_cast<std::uint16_t>(std::clamp(value, 0, kMaxField));
}

int BoxNumber(const std::string& text) {
    return ParseDecimal(text);
}

}  // namespace

// Controls 0, 1 and 3 close the dialog; the preset-name control and the one after it both open the
// preset menu; every other control maps to None.
RecoilPress RecoilPressOf(int control) {
    switch (control) {
        case 0:
        case 1:
        case 3:
            return RecoilPress::Close;
        case recoil_control::kConfirm:
            return RecoilPress::Confirm;
        case recoil_control::kPresetName:
        case recoil_control::kPresetName + 1:
            return RecoilPress::OpenPresetMenu;
        case recoil_control::kPlayByCount:
            return RecoilPress::PlayByCount;
        case recoil_control::kPlayWhileHeld:
            return RecoilPress::PlayWhileHeld;
        default:
            return RecoilPress::None;
    }
}

RecoilDialog::RecoilDialog(RecoilPresets& presets, UserNotices& notices,
                           std::filesystem::path dataFolder)
    : presets_(presets), notices_(notices), dataFolder_(std::move(dataFolder)) {}

void RecoilDialog::Open() {
    current_ = 0;
    // -1 matches no preset, so a missing picture is reported again after each opening.
    reportedPicture_ = -1;
    ShowPreset(0);
}

int RecoilDialog::Strength() const {
    return std::clamp(BoxNumber(boxes_.strength), kMinRecoilStrength, kMaxRecoilStrength);
}

// The repeat box changes only for a preset with steps; for one without steps it keeps its last
// text. Strength comes from the second parameter of the first step where it is nonzero; the
// interval is always taken from step 0's delay.
void RecoilDialog::ShowPreset(int index) {
    const MacroRecord preset = presets_.Preset(index);
    if (preset.eventCount > 0) {
        if ((preset.playMode & kModeBits) == play_mode::kCount) {
            boxes_.repeatEnabled = true;
            boxes_.repeat = FormatDecimal(preset.repeatCount);
        } else {
            boxes_.repeatEnabled = false;
            boxes_.repeat = "1";
        }
    }
    // The pull-down boxes show only what this preset has: values left from the preset shown
    // before would otherwise be confirmed into this one.
    boxes_.strength.clear();
    boxes_.interval.clear();
    if (preset.moveCount > 0) {
        for (std::size_t step = 0; step < preset.eventCount; ++step) {
            if (preset.eventParam[step][1] != 0) {
                boxes_.strength = FormatDecimal(preset.eventParam[step][1]);
                boxes_.interval = FormatDecimal(preset.eventDelay[0]);
                break;
            }
        }
    }
}

void RecoilDialog::Confirm() {
    if (current_ >= presets_.Count()) {
        notices_.ShowMessageBox(kPresetIndexErrorText);
        return;
    }
    const int strength = Strength();
    // A preset that plays 0 times would do nothing at all: the count is at least 1.
    const std::uint16_t repeat = Field(std::max(BoxNumber(boxes_.repeat), 1));
    // An empty interval box is no interval: the pauses stay as they are.
    const std::optional<std::uint16_t> interval =
        boxes_.interval.empty() ? std::nullopt
                                : std::optional<std::uint16_t>(Field(BoxNumber(boxes_.interval)));
    // An interval is written into the first two steps' delays only; the strength always turns the
    // Y offset on.
    presets_.Edit(current_, [&](MacroRecord& preset) {
        preset.repeatCount = repeat;
        if (interval) {
            preset.eventDelay[0] = *interval;
            preset.eventDelay[1] = *interval;
        }
        preset.yOffsetEnabled = 1;
        preset.yOffset = static_cast<std::uint8_t>(strength);
    });
    (void)presets_.WritePreset(current_, strength);  // a missing file is reported by it
}

void RecoilDialog::ChooseWhileHeld() {
    presets_.Edit(current_, [](MacroRecord& preset) {
        preset.playMode = static_cast<std::uint8_t>((preset.playMode & kClearForWhileHeld) |
                                                    play_mode::kWhileHeld);
        preset.repeatCount = 1;
    });
    boxes_.repeatEnabled = false;
    boxes_.repeat = "1";
}

void RecoilDialog::ChooseByCount() {
    std::uint16_t repeat = 1;
    presets_.Edit(current_, [&](MacroRecord& preset) {
        preset.playMode = static_cast<std::uint8_t>(preset.playMode & kClearForByCount);
        if (preset.repeatCount == 0) {
            preset.repeatCount = 1;
        }
        repeat = preset.repeatCount;
    });
    boxes_.repeatEnabled = true;
    boxes_.repeat = FormatDecimal(repeat);
}

// A mode other than by-count or while-held returns -1: no mode button is shown pressed.
int RecoilDialog::PressedModeControl() const {
    switch (presets_.Preset(current_).playMode & kModeBits) {
        case play_mode::kWhileHeld:
            return recoil_control::kPlayWhileHeld;
        case play_mode::kCount:
            return recoil_control::kPlayByCount;
        default:
            return -1;
    }
}

// Menu items count from 1, so item 1 is preset 0. An item outside the presets or the preset
// already shown is ignored.
void RecoilDialog::ChoosePresetItem(int item) {
    const int chosen = item - 1;
    if (chosen < 0 || chosen >= kMaxRecoilPresets || chosen == current_) {
        return;
    }
    const int previous = current_;
    current_ = chosen;
    OnPresetChosen(previous);
}

// The boxes still hold the previous preset's values, so they are saved into `previous` before
// ShowPreset replaces them with those of current_.
void RecoilDialog::OnPresetChosen(int previous) {
    if (previous < 0 || previous >= presets_.Count()) {
        notices_.ShowMessageBox(kPresetIndexErrorText);
        return;
    }
    const int strength = Strength();
    const std::uint16_t repeat = Field(std::max(BoxNumber(boxes_.repeat), 1));
    presets_.Edit(previous, [&](MacroRecord& preset) { preset.repeatCount = repeat; });
    (void)presets_.WritePreset(previous, strength);
    ShowPreset(current_);
}

std::filesystem::path RecoilDialog::PicturePath() const {
    // Preset index 2 gives the picture Gun/3.jpg inside the data folder.
    return dataFolder_ / "Gun" / (FormatDecimal(current_ + 1) + ".jpg");
}

// Only the last reported preset is remembered: a missing picture for preset 0, then 1, then 0
// again is reported all three times.
bool RecoilDialog::TakeMissingPictureReport(bool pictureExists) {
    if (pictureExists || reportedPicture_ == current_) {
        return false;
    }
    reportedPicture_ = current_;
    return true;
}

}  // namespace novu
