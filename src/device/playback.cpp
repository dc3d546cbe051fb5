/*
 * Plays macros on the host for a press recorded in the shared press state, turning each step into
 * a mouse movement, a mouse-button report or a keyboard report through the transport. ServePress
 * finds the current profile's slots mapped to the pressed code and resolves their function codes.
 * It then calls Play, which walks the steps with pauses to absolute deadlines and polls ShouldStop
 * against the press state. PlayStep keeps a button byte and a held-key array across calls, so each
 * report carries every button and key still down. ReleaseAll empties both when a play ends or is
 * stopped.
 */
#include "device/playback.h"

#include <algorithm>

#include "device/memory_image.h"
#include "input/key_codes.h"
#include "macro/builtin_macros.h"

namespace novu {

namespace {

namespace fc = function_code;

// Step and press codes from here up are mouse buttons; a slot's KEYMAP value is added to this to
// give its pressed code.
constexpr std::uint8_t kFirstButtonCode = 0xF0;
constexpr std::uint8_t kLeftButtonPress = 0xF0 + 1;  // pressed key code of hardware key 1
// Buttons play user macros up to this one; an armed left button plays any user macro of a
// group up to kLastGroup.
constexpr UserMacroPosition kLastPlayableUserMacro{11, 11};
// Highest group a user macro may come from; ServePress skips a slot whose macro lies in a higher
// group.
constexpr int kLastGroup = 12;

// Bit of a button in buttonState_; any other code from kFirstButtonCode up gives 0, so its step
// leaves the state unchanged but still sends it.
std::uint8_t ButtonBit(std::uint8_t code) {
    switch (code) {
        case step_code::kLeftButton:
            return 0x01;
        case step_code::kRightButton:
            return 0x02;
        case step_code::kMiddleButton:
            return 0x04;
        default:
            return 0;
    }
}

// Only press and release steps of button codes count; these are the steps whose pause Play
// lengthens and jitters.
bool IsMouseButtonStep(const MacroEvent& event) {
    return event.code >= kFirstButtonCode &&
           (event.type == step_type::kPress || event.type == step_type::kRelease);
}

}  // namespace

void MacroPlayer::PlayStep(std::uint8_t code, std::uint8_t type, std::uint16_t param1,
                           std::uint16_t param2, std::uint8_t yOffset,
                           std::uint8_t yOffsetEnabled) {
    // param1 and param2 are horizontal and vertical distances, and the record's y offset is added
    // to the vertical one before its sign is set; any other step type moves by 0 but still sends a
    // report.
    if (code == step_code::kMove) {
        if (yOffsetEnabled != 0) {
            param2 = static_cast<std::uint16_t>(param2 + yOffset);
        }
        std::int16_t dx = 0;
        std::int16_t dy = 0;
        if (type >= step_type::kMoveLeftUp && type <= step_type::kMoveRightDown) {
            const bool left = type <= step_type::kMoveLeftDown;
            const bool up = type == step_type::kMoveLeftUp || type == step_type::kMoveRightUp;
            dx = static_cast<std::int16_t>(left ? -param1 : param1);
            dy = static_cast<std::int16_t>(up ? -param2 : param2);
        }
        transport_.MouseMove(dx, dy);
        return;
    }
    if (code >= kFirstButtonCode) {
        const std::uint8_t bit = ButtonBit(code);
        if (type == step_type::kPress) {
            // A cleared bit is a pressed button and a set bit a released one, so a press clears
            // and a release sets; ReleaseAll sets all three.
            buttonState_ = static_cast<std::uint8_t>(buttonState_ & ~bit);
        } else if (type == step_type::kRelease) {
            buttonState_ = static_cast<std::uint8_t>(buttonState_ | bit);
        }
        transport_.MouseButtons(buttonState_);
        return;
    }
    if (type == step_type::kPress) {
        // A press takes the first empty (0) slot; with every slot taken the key is dropped, but
        // the report is still sent.
        auto free = std::find(heldKeys_.begin(), heldKeys_.end(), 0);
        if (free != heldKeys_.end()) {
            *free = code;
        }
    } else if (type == step_type::kRelease) {
        auto held = std::find(heldKeys_.begin(), heldKeys_.end(), code);
        if (held != heldKeys_.end()) {
            // Later keys slide down over the released one and the last slot is emptied, keeping
            // held keys packed at the front.
            std::move(held + 1, heldKeys_.end(), held);
            heldKeys_.back() = 0;
        }
    }
    transport_.KeyboardKeys(heldKeys_);
}

void MacroPlayer::ReleaseAll() {
    clock_.SleepFor(Ms(kReleasePauseMs));
    buttonState_ = static_cast<std::uint8_t>(buttonState_ | 0x07);
    transport_.MouseButtons(buttonState_);
    clock_.SleepFor(Ms(kReleasePauseMs));
    heldKeys_.fill(0);
    transport_.KeyboardKeys(heldKeys_);
}

// With 0x02 set the play stops once the held flag is cleared, even if 0x01 is also set; with 0x01
// alone it stops once the toggle flag is cleared; with neither it runs to its play count.
bool MacroPlayer::ShouldStop(std::uint8_t playMode) const {
    if (playMode & 0x02) {
        return !press_.held.load();
    }
    if (playMode & 0x01) {
        return !press_.toggle.load();
    }
    return false;
}

void MacroPlayer::Play(const MacroRecord& record, int plays, std::uint8_t playMode) {
    const int steps = std::min<int>(record.eventCount, kMaxMacroSteps);
    // Pauses run to absolute deadlines, so the time spent sending does not add up.
    TimePoint deadline = clock_.Now();
    // Stop is checked before each play and each step; a stop mid-play releases everything at once,
    // and zero plays still end in ReleaseAll.
    for (int play = 0; play < plays && !ShouldStop(playMode); ++play) {
        for (int j = 0; j < steps; ++j) {
            if (ShouldStop(playMode)) {
                ReleaseAll();
                return;
            }
            const MacroEvent event = EventAt(record, j);
            PlayStep(event.code, event.type, event.param1, event.param2, record.yOffset,
                     record.yOffsetEnabled);
            int delay = event.delay;
            // Button steps get at least kSoftwarePressMinimumMs, and short ones a random extra: a
            // 20 ms pause gets random_.Below(10) added.
            if (IsMouseButtonStep(event)) {
                delay = std::max(delay, kSoftwarePressMinimumMs);
                if (delay < kJitterThresholdMs) {
                    delay += random_.Below(delay / 2);
                }
            }
            // Adding to the previous deadline rather than to now lets a step sent late shorten the
            // next pause instead of delaying the rest of the macro.
            deadline += Ms(delay);
            clock_.SleepUntil(deadline);
        }
    }
    ReleaseAll();
}

void MacroPlayer::ServePress() {
    const Settings settings = store_.Snapshot();
    const DeviceDescription device = store_.Device();
    // CurConfig & 3 picks one of four profiles, whatever the higher bits hold.
    const ProfileSettings& profile =
        settings.profiles[static_cast<std::size_t>(settings.CurConfig & 3)];
    const std::uint8_t pressed = press_.pressedKeyCode.load();
    const int slots = std::clamp(device.KEYNUM, 0, kButtonSlots);

    for (int s = 0; s < slots; ++s) {
        const auto si = static_cast<std::size_t>(s);
        // A KEYMAP of 0 is no button; otherwise the pressed code is KEYMAP + 0xF0, so KEYMAP 1
        // matches kLeftButtonPress. Every matching slot is served, not only the first.
        if (device.KEYMAP[si] == 0 || device.KEYMAP[si] + kFirstButtonCode != pressed) {
            continue;
        }
        std::int32_t code = profile.K[si];
        bool macroKey = profile.LEFT_MAC[si] == 0 && code >= fc::kFirstPreset &&
                        code <= UserMacroCode(kLastPlayableUserMacro);
        if (pressed == kLeftButtonPress && press_.armed.load()) {
            // The left button plays the armed button's preset or user macro.
            const int armedSlot = press_.armedSlot.load();
            // An armed slot out of range, or one whose code is neither a recoil preset nor a user
            // macro, leaves this slot's own code in place.
            if (armedSlot >= 0 && armedSlot < kButtonSlots) {
                const std::int32_t armedCode = profile.K[static_cast<std::size_t>(armedSlot)];
                const FunctionKind armedKind = ResolveFunctionCode(armedCode).kind;
                if (armedKind == FunctionKind::RecoilPreset ||
                    armedKind == FunctionKind::UserMacro) {
                    code = armedCode;
                    macroKey = true;
                }
            }
        }
        const FunctionTarget target = ResolveFunctionCode(code);
        // Multimedia keys are sent whatever SOFT_HARD_MAC holds; everything below requires it to
        // be 1.
        if (target.kind == FunctionKind::Multimedia) {
            transport_.ConsumerKey(MediaKeyToConsumerUsage(target.index));
            continue;
        }
        if (settings.shared.SOFT_HARD_MAC != 1) {
            continue;
        }
        if (macroKey) {
            MacroRecord record;
            if (target.kind == FunctionKind::UserMacro) {
                if (target.group > kLastGroup) {
                    continue;
                }
                // A group the catalog lacks counts as having 0 macros; an index above the count
                // skips the slot.
                const int count =
                    target.group < macros_.GroupCount() ? macros_.MacroCount(target.group) : 0;
                if (target.index > count) {
                    continue;
                }
                record = macros_.ReadMacroEntry(target.group, target.index);
            } else {
                record = macros_.Preset(target.index);
            }
            // With either play-mode bit set the macro repeats up to kSoftwareRepeatLimit and
            // ShouldStop ends it; otherwise it plays repeatCount times.
            const int plays =
                (record.playMode & 3) != 0 ? kSoftwareRepeatLimit : record.repeatCount;
            Play(record, plays, record.playMode);
        } else if (target.kind == FunctionKind::BuiltinMacro) {
            // Built-in macros are played once, whatever their play mode.
            Play(macros_.Builtin(target.index >= kMaxBuiltinMacros ? 0 : target.index), 1, 0);
        }
    }
}

}  // namespace novu
