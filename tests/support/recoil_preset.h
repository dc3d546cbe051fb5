#pragma once

#include <cstdint>
#include <string_view>

#include "macro/macro_record.h"

namespace novu::test {

// A pull-down recoil preset: three moves, the middle one sideways only.
inline MacroRecord Preset(std::u16string_view name, std::uint8_t mode, std::uint16_t repeat,
                          std::uint16_t pull, std::uint16_t interval) {
    MacroRecord record;
    SetMacroName(record, name);
    record.playMode = mode;
    record.repeatCount = repeat;
    record.eventCount = 3;
    record.moveCount = 3;
    SetEvent(record, 0, {step_type::kMoveRightDown, step_code::kMove, 0, pull, interval});
    SetEvent(record, 1, {step_type::kMoveRightDown, step_code::kMove, 2, 0, interval});
    SetEvent(record, 2, {step_type::kMoveRightDown, step_code::kMove, 0, pull, 40});
    return record;
}

}  // namespace novu::test
