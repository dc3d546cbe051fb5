/*
 * Inserts and deletes steps of a macro record while keeping its per-kind counters and lighting
 * blocks consistent. Each lighting step names its block in ledBlocks through its first parameter,
 * and blocks follow step order, so an insertion moves the blocks of later lighting steps up one
 * and a deletion moves them down one. Both functions shift steps with MoveStep and finish with
 * SetEvent. An insert checks the total limit, the kind limit and the room for blocks before
 * changing anything, so a refused insert leaves the record as it was.
 */
#include "macro/macro_editor_steps.h"

#include <algorithm>

#include "macro/event_text.h"

namespace novu {

namespace {

// A new block holds one colour entry (byte 0) and the default duration (byte 6); everything else
// is 0.
LedBlock NewLightingBlock() {
    LedBlock block{};
    block[0] = 1;  // one colour entry
    block[6] = kNewBlockDuration;
    return block;
}

bool IsLighting(const MacroRecord& macro, int step) {
    return macro.eventCode[static_cast<std::size_t>(step)] == step_code::kLighting;
}

// Returns a reference so block numbers can be renumbered in place.
std::uint16_t& Block(MacroRecord& macro, int step) {
    return macro.eventParam[static_cast<std::size_t>(step)][0];
}

template <class Count>
void Decrement(Count& count) {
    if (count > 0) {
        --count;
    }
}

// Codes other than move, DPI and lighting have no per-kind limit here.
bool KindAtLimit(const MacroRecord& macro, std::uint8_t code) {
    switch (code) {
        case step_code::kMove:
            return macro.moveCount >= kMaxMoveSteps;
        case step_code::kDpi:
            return macro.dpiCount >= kMaxDpiSteps;
        case step_code::kLighting:
            return macro.ledCount >= kMaxLightingSteps;
        default:
            return false;
    }
}

// The block a lighting step inserted at `position` gets: the one after the block of the last
// lighting step before it. -1 when the new block, or a later block moved up to make room,
// would not fit (only records edited by hand number their blocks that way).
int NewLightingBlockIndex(const MacroRecord& macro, int position, int count) {
    // 0 when no lighting step comes before the position. Example: lighting at steps 1 (block 0)
    // and 4 (block 1), inserting at 3 gives block 1, and step 4 will move to block 2.
    int newBlock = 0;
    for (int i = position - 1; i >= 0; --i) {
        if (IsLighting(macro, i)) {
            newBlock = macro.eventParam[static_cast<std::size_t>(i)][0] + 1;
            break;
        }
    }
    if (newBlock >= kLedBlockCount) {
        return -1;
    }
    for (int i = position; i < count; ++i) {
        if (IsLighting(macro, i) &&
            macro.eventParam[static_cast<std::size_t>(i)][0] + 1 >= kLedBlockCount) {
            return -1;
        }
    }
    return newBlock;
}

}  // namespace

int LightingBlockOfStep(const MacroRecord& macro, int step) {
    // A step past the shown count, or one that is not a lighting step, gives -1.
    if (step < 0 || step >= ShownStepCount(macro) || !IsLighting(macro, step)) {
        return -1;
    }
    const int block = macro.eventParam[static_cast<std::size_t>(step)][0];
    return block < kLedBlockCount ? block : -1;
}

bool InsertStep(MacroRecord& macro, int position, std::uint8_t code, std::uint8_t type,
                UserNotices& notices) {
    const int count = ShownStepCount(macro);
    // The total limit is checked before the kind limit, and each refusal shows its own tip.
    if (count + 1 > kMaxMacroSteps) {
        notices.ShowTip(editor_tip::kLimit);
        return false;
    }
    if (KindAtLimit(macro, code)) {
        notices.ShowTip(editor_tip::kKindLimit);
        return false;
    }
    // A negative position inserts at the front, and one beyond the end appends.
    const int p = std::clamp(position, 0, count);
    int newBlock = 0;
    if (code == step_code::kLighting) {
        newBlock = NewLightingBlockIndex(macro, p, count);
        if (newBlock < 0) {
            notices.ShowTip(editor_tip::kKindLimit);
            return false;
        }
    }

    // Shifting from the end moves each step before its slot is overwritten, leaving slot p free.
    for (int i = count; i > p; --i) {
        MoveStep(macro, i, i - 1);
    }
    macro.eventCount = static_cast<std::uint16_t>(count + 1);

    // An inserted step never inherits the parameters of the step it displaced.
    MacroEvent event{type, code, 0, 0, kInsertedStepDelay};
    switch (code) {
        case step_code::kMove:
            event.param1 = kInsertedMoveMagnitude;
            event.param2 = kInsertedMoveMagnitude;
            ++macro.moveCount;
            break;
        case step_code::kDpi:
            event.param1 = kInsertedDpiLevel;
            ++macro.dpiCount;
            break;
        case step_code::kLighting:
            // The later lighting steps now sit at p+1..count; walking down from the last one
            // copies each block into the block above before that block is itself moved.
            for (int i = count; i > p; --i) {
                if (IsLighting(macro, i)) {
                    const int block = Block(macro, i);
                    macro.ledBlocks[static_cast<std::size_t>(block) + 1] =
                        macro.ledBlocks[static_cast<std::size_t>(block)];
                    Block(macro, i) = static_cast<std::uint16_t>(block + 1);
                }
            }
            // The block number freed by the shift receives the fresh block.
            macro.ledBlocks[static_cast<std::size_t>(newBlock)] = NewLightingBlock();
            event.param1 = static_cast<std::uint16_t>(newBlock);
            ++macro.ledCount;
            break;
        default:
            break;
    }
    SetEvent(macro, p, event);
    return true;
}

bool DeleteStep(MacroRecord& macro, int step) {
    const int count = ShownStepCount(macro);
    if (step < 0 || step >= count) {
        return false;
    }
    // The loops below still use the old `count`.
    macro.eventCount = static_cast<std::uint16_t>(count - 1);
    switch (macro.eventCode[static_cast<std::size_t>(step)]) {
        case step_code::kMove:
            Decrement(macro.moveCount);
            break;
        case step_code::kDpi:
            Decrement(macro.dpiCount);
            break;
        case step_code::kLighting:
            Decrement(macro.ledCount);
            // Ascending order copies each block into the one vacated just before, the first over
            // the deleted step's block; a block 0 is never moved.
            for (int i = step + 1; i < count; ++i) {
                const int block = Block(macro, i);
                if (IsLighting(macro, i) && block >= 1 && block < kLedBlockCount) {
                    macro.ledBlocks[static_cast<std::size_t>(block) - 1] =
                        macro.ledBlocks[static_cast<std::size_t>(block)];
                    Block(macro, i) = static_cast<std::uint16_t>(block - 1);
                }
            }
            // With ledCount already decremented, this clears the block that is now past the last
            // one in use.
            if (macro.ledCount < kLedBlockCount) {
                macro.ledBlocks[macro.ledCount] = LedBlock{};
            }
            break;
        default:
            break;
    }
    for (int i = step; i + 1 < count; ++i) {
        MoveStep(macro, i, i + 1);
    }
    // The last slot, vacated by the shift, is cleared.
    SetEvent(macro, count - 1, MacroEvent{});
    return true;
}

}  // namespace novu
