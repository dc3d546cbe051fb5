/*
 * Drives the macro editor through a test fixture that supplies its recorder, texts and recorded
 * notices, and checks the record it edits together with the page effects it returns. Each step is
 * shown as two list rows, the step line and its pause line, so row r belongs to step r / 2. Insert
 * and delete go through the insert or step menu after InsertControl or StepListRightClick has set
 * the selected row; limits refuse with a tip and leave the record as it was. Later tests cover
 * step editing, key capture, play mode and repeat count handling, and the row hit test.
 */
#include "macro/macro_editor.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "macro/macro_editor_parsers.h"
#include "macro/macro_editor_steps.h"

namespace novu {
namespace {

using Notice = RecordedNotices::Notice;
using NoticeKind = RecordedNotices::Kind;

// Every test reads the editor, the notices and the fixture helpers such as KeySteps, Append and
// EventAt from the fixture.
class MacroEditorTest : public test::EditorFixture {};

// In every non-empty case the selected row ends two rows below the chosen one, so it follows the
// step that moved down or lands on the new step; an empty list always ends at row 0.
TEST_F(MacroEditorTest, InsertCommandsPlaceTheStepBeforeOrAfterTheSelectedStep) {
    struct Case {
        const char* name;
        int steps;
        int selection;  // the step list's selected row, -1 for none
        int command;
        int position;     // where the new step lands
        int selectedRow;  // the editor's selected row afterwards
    };
    const Case cases[] = {
        {"after, empty list", 0, -1, insert_command::kLeftPressAfter, 0, 0},
        {"after, empty list with a stale selection", 0, 5, insert_command::kPause, 0, 0},
        {"before, empty list", 0, -1, insert_command::kLeftPressBefore, 0, 0},
        {"after, no selection: step 0 counts as selected", 2, -1, insert_command::kPause, 1, 2},
        {"before step 0", 2, 0, insert_command::kLeftPressBefore, 0, 2},
        {"before step 1 from its pause line", 2, 3, insert_command::kLeftPressBefore, 1, 5},
        {"after step 1", 2, 2, insert_command::kSetDpi, 2, 4},
        {"after the last step from its pause line", 2, 3, insert_command::kMoveLeftUp, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroRecord macro = KeySteps(c.steps);
        const MacroRecord before = macro;
        editor_.InsertControl(TreeRow::Macro, c.selection);

        const MacroPageEffects effects = editor_.InsertCommand(macro, c.command);

        // The new step takes slot position with a 100 delay, and the loop checks that step i keeps
        // its place below position and moves to i + 1 from there.
        ASSERT_EQ(macro.eventCount, c.steps + 1);
        EXPECT_EQ(macro.eventDelay[static_cast<std::size_t>(c.position)], 100);
        for (int i = 0; i < c.steps; ++i) {
            const int moved = i < c.position ? i : i + 1;
            EXPECT_EQ(EventAt(macro, moved), EventAt(before, i)) << "step " << i;
        }
        EXPECT_EQ(editor_.SelectedRow(), c.selectedRow);
        ASSERT_TRUE(effects.stepList.has_value());
        // Two list rows per step, so three steps give six rows.
        EXPECT_EQ(effects.stepList->steps.rows.size(), 2u * macro.eventCount);
        EXPECT_EQ(effects.selectStepRow, c.selectedRow);
        EXPECT_FALSE(effects.stepList->repeatBox.has_value()) << "insert leaves the box alone";
        EXPECT_FALSE(editor_.InsertFlag());
    }
}

// Codes 0xF1 to 0xF6 land before the selected step and all others after it, which is why the
// expected slot of the new step and of the old move swap with before.
TEST_F(MacroEditorTest, EveryInsertCodeInsertsItsStep) {
    struct Case {
        int command;
        MacroEvent step;  // the inserted step
    };
    const Case cases[] = {
        {0xF1, {1, 0xF1, 0, 0, 100}},   {0xF2, {2, 0xF1, 0, 0, 100}},
        {0xF3, {1, 0xF2, 0, 0, 100}},   {0xF4, {2, 0xF2, 0, 0, 100}},
        {0xF5, {1, 0xF3, 0, 0, 100}},   {0xF6, {2, 0xF3, 0, 0, 100}},
        {0xF7, {1, 0xF1, 0, 0, 100}},   {0xF8, {2, 0xF1, 0, 0, 100}},
        {0xF9, {1, 0xF2, 0, 0, 100}},   {0xFA, {2, 0xF2, 0, 0, 100}},
        {0xFB, {1, 0xF3, 0, 0, 100}},   {0xFC, {2, 0xF3, 0, 0, 100}},
        {0xFD, {3, 0xF6, 10, 10, 100}}, {0xFE, {4, 0xF6, 10, 10, 100}},
        {0xFF, {5, 0xF6, 10, 10, 100}}, {0x100, {6, 0xF6, 10, 10, 100}},
        {0x101, {9, 0xF8, 4, 0, 100}},  {0x102, {10, 0xF8, 4, 0, 100}},
        {0x91, {13, 0xF9, 0, 0, 100}},  {0x92, {0, 0x00, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.command);
        // The slot the step lands in holds a move, whose parameters must not carry over.
        MacroRecord macro;
        Append(macro, {3, step_code::kMove, 77, 88, 5});
        editor_.InsertControl(TreeRow::Macro, 0);
        // Drives which slot each of the two steps is expected in below.
        const bool before = c.command >= 0xF1 && c.command <= 0xF6;

        editor_.InsertCommand(macro, c.command);

        EXPECT_EQ(EventAt(macro, before ? 0 : 1), c.step);
        EXPECT_EQ(EventAt(macro, before ? 1 : 0), (MacroEvent{3, 0xF6, 77, 88, 5}));
        // The move, DPI and lighting counters count steps whose code is 0xF6, 0xF8 and 0xF9, so
        // each starts from the one existing move.
        EXPECT_EQ(macro.moveCount, c.step.code == 0xF6 ? 2 : 1);
        EXPECT_EQ(macro.dpiCount, c.step.code == 0xF8 ? 1 : 0);
        EXPECT_EQ(macro.ledCount, c.step.code == 0xF9 ? 1 : 0);
    }
    // 0x90 is not an insert code: nothing is shown again and the record is left as it was.
    MacroRecord macro = KeySteps(1);
    const MacroRecord unchanged = macro;
    EXPECT_FALSE(editor_.InsertCommand(macro, 0x90).stepList.has_value());
    EXPECT_EQ(macro, unchanged);
}

// Each fill brings one limit exactly to its edge; the refused insert still shows the list and
// keeps the selection at row 0.
TEST_F(MacroEditorTest, LimitsRefuseAnInsertWithTheirTip) {
    struct Case {
        const char* name;
        int command;
        void (*fill)(MacroRecord&);
        int tip;
    };
    const Case cases[] = {
        {"276th step", insert_command::kPause,
         [](MacroRecord& m) {
             // Pads with plain steps until the record holds kMaxMacroSteps, so one more would pass
             // the step limit.
             while (m.eventCount < kMaxMacroSteps) {
                 Append(m, {0, 0, 0, 0, 1});
             }
         },
         21},
        {"51st move", insert_command::kMoveRightDown,
         [](MacroRecord& m) {
             // Fifty moves put the move counter at its limit.
             for (int i = 0; i < 50; ++i) {
                 Append(m, {6, step_code::kMove, 1, 1, 1});
             }
         },
         6},
        {"6th DPI step", insert_command::kRestoreDpi,
         [](MacroRecord& m) {
             for (int i = 0; i < 5; ++i) {
                 Append(m, {9, step_code::kDpi, 4, 0, 1});
             }
         },
         6},
        {"6th lighting step", insert_command::kLighting,
         [](MacroRecord& m) {
             for (int i = 0; i < 5; ++i) {
                 // Through the insert menu a sixth lighting step gets tip 21, although the next
                 // test shows InsertStep itself reporting tip 6 for the same kind limit.
                 AppendLighting(m, 0);
             }
         },
         21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroRecord macro;
        c.fill(macro);
        const MacroRecord before = macro;
        notices_.Clear();
        editor_.InsertControl(TreeRow::Macro, 0);

        const MacroPageEffects effects = editor_.InsertCommand(macro, c.command);

        EXPECT_EQ(macro, before);
        EXPECT_EQ(notices_.Tips(), std::vector<int>{c.tip});
        EXPECT_EQ(editor_.SelectedRow(), 0);
        EXPECT_TRUE(effects.stepList.has_value());
    }
}

// Calls InsertStep directly, without the editor, to see the tip its own kind check raises.
TEST_F(MacroEditorTest, TheKindLimitOfInsertStepItselfIsTipSix) {
    MacroRecord macro;
    for (int i = 0; i < 5; ++i) {
        AppendLighting(macro, 0);
    }
    EXPECT_FALSE(InsertStep(macro, 0, step_code::kLighting, step_type::kLighting, notices_));
    EXPECT_EQ(notices_.Tips(), std::vector<int>{6});
}

// Each lighting step keeps its block index in eventParam[i][0], numbered in step order, so a new
// lighting step between blocks 0 and 1 takes block 1 and the later step is renumbered to 2.
TEST_F(MacroEditorTest, ALightingStepBetweenTwoOthersTakesTheMiddleBlock) {
    MacroRecord macro;
    AppendLighting(macro, 0xA0);               // step 0, block 0
    Append(macro, {1, 0x04, 0, 0, 10});        // step 1
    AppendLighting(macro, 0xA1);               // step 2, block 1
    // Row 2 is step 1, so the new step goes after it at slot 2.
    editor_.InsertControl(TreeRow::Macro, 2);  // after step 1

    editor_.InsertCommand(macro, insert_command::kLighting);

    ASSERT_EQ(macro.eventCount, 4);
    EXPECT_EQ(macro.ledCount, 3);
    const std::uint16_t blocks[] = {macro.eventParam[0][0], macro.eventParam[2][0],
                                    macro.eventParam[3][0]};
    EXPECT_EQ(blocks[0], 0);
    EXPECT_EQ(blocks[1], 1) << "the new step";
    EXPECT_EQ(blocks[2], 2);
    // A fresh block holds 1 at byte 0 and 10 at byte 6 and nothing else, while the byte 7 markers
    // show that the old blocks moved with their steps.
    LedBlock fresh{};
    fresh[0] = 1;
    fresh[6] = 10;
    EXPECT_EQ(macro.ledBlocks[1], fresh);
    EXPECT_EQ(macro.ledBlocks[0][7], 0xA0);
    EXPECT_EQ(macro.ledBlocks[2][7], 0xA1);
}

// With no lighting step before it the new step takes block 0, and the two existing blocks shift up
// to 1 and 2 along with their contents.
TEST_F(MacroEditorTest, ALightingStepBeforeAllOthersTakesBlockZero) {
    MacroRecord macro;
    Append(macro, {1, 0x04, 0, 0, 10});
    AppendLighting(macro, 0xA0);
    AppendLighting(macro, 0xA1);
    // Row 0 selects the key step, so the lighting step is inserted after it at slot 1, before both
    // lighting steps.
    editor_.InsertControl(TreeRow::Macro, 0);

    editor_.InsertCommand(macro, insert_command::kLighting);

    EXPECT_EQ(macro.eventParam[1][0], 0);
    EXPECT_EQ(macro.eventParam[2][0], 1);
    EXPECT_EQ(macro.eventParam[3][0], 2);
    EXPECT_EQ(macro.ledBlocks[0][6], 10);
    EXPECT_EQ(macro.ledBlocks[1][7], 0xA0);
    EXPECT_EQ(macro.ledBlocks[2][7], 0xA1);
}

TEST_F(MacroEditorTest, ALightingStepWhoseBlocksWouldNotFitIsRefused) {
    // Numbered by hand past the blocks a record holds: shifting would leave the record.
    MacroRecord macro;
    AppendLighting(macro, 0);
    macro.eventParam[0][0] = 4;
    const MacroRecord before = macro;
    // A -1 selection on a non-empty list counts as step 0 selected.
    editor_.InsertControl(TreeRow::Macro, -1);
    editor_.InsertCommand(macro, insert_command::kLighting);
    EXPECT_EQ(macro, before);
    EXPECT_EQ(notices_.Tips(), std::vector<int>{6});
}

// Deleting lighting step 0 shifts the remaining block numbers and contents down by one and clears
// the last block, so the block order still follows the step order.
TEST_F(MacroEditorTest, DeletingTheFirstOfThreeLightingStepsMovesTheBlocksDown) {
    MacroRecord macro;
    AppendLighting(macro, 0xA0);
    Append(macro, {1, 0x04, 0, 0, 10});
    AppendLighting(macro, 0xA1);
    AppendLighting(macro, 0xA2);
    editor_.InsertControl(TreeRow::Macro, 0);

    const MacroPageEffects effects = editor_.InsertCommand(macro, insert_command::kDelete);

    ASSERT_EQ(macro.eventCount, 3);
    EXPECT_EQ(macro.ledCount, 2);
    EXPECT_EQ(EventAt(macro, 0), (MacroEvent{1, 0x04, 0, 0, 10}));
    EXPECT_EQ(macro.eventParam[1][0], 0);
    EXPECT_EQ(macro.eventParam[2][0], 1);
    EXPECT_EQ(macro.ledBlocks[0][7], 0xA1);
    EXPECT_EQ(macro.ledBlocks[1][7], 0xA2);
    EXPECT_EQ(macro.ledBlocks[2], LedBlock{});
    EXPECT_EQ(EventAt(macro, 3), MacroEvent{}) << "the freed slot is cleared";
    EXPECT_TRUE(effects.emptyLightingList);
    EXPECT_FALSE(effects.stepList->repeatBox.has_value()) << "from the insert menu";
}

// Step menu command 2 deletes step selection / 2, only the counter of the deleted kind drops, and
// the selected row moves up two rows but never below 0, e.g. row 5 deletes step 2 and ends on row
// 3.
TEST_F(MacroEditorTest, DeleteKeepsTheCountersAndMovesTheSelectionUp) {
    struct Case {
        int selection;
        int deletedStep;
        int selectedRow;
    };
    const Case cases[] = {{5, 2, 3}, {3, 1, 1}, {2, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        MacroRecord macro;
        Append(macro, {3, step_code::kMove, 5, 5, 1});
        Append(macro, {9, step_code::kDpi, 4, 0, 2});
        Append(macro, {1, 0x04, 0, 0, 3});
        const MacroRecord before = macro;
        // Opens the step menu first so the delete comes from it, which is what makes the result
        // carry the repeat box.
        editor_.StepListRightClick(macro, 0);
        editor_.InsertControl(TreeRow::Macro, c.selection);

        const MacroPageEffects effects = editor_.StepMenuCommand(macro, 2);

        EXPECT_EQ(macro.eventCount, 2);
        EXPECT_EQ(macro.moveCount, c.deletedStep == 0 ? 0 : 1);
        EXPECT_EQ(macro.dpiCount, c.deletedStep == 1 ? 0 : 1);
        for (int i = 0, j = 0; i < 3; ++i) {
            if (i != c.deletedStep) {
                EXPECT_EQ(EventAt(macro, j++), EventAt(before, i));
            }
        }
        EXPECT_EQ(editor_.SelectedRow(), c.selectedRow);
        ASSERT_TRUE(effects.stepList.has_value());
        EXPECT_TRUE(effects.stepList->repeatBox.has_value()) << "from the step menu";
    }
}

// Delete needs steps to remove and an editor that is not recording; otherwise nothing is shown
// again.
TEST_F(MacroEditorTest, DeleteInAnEmptyMacroOrWhileRecordingChangesNothing) {
    MacroRecord empty;
    EXPECT_FALSE(editor_.DeleteStep(empty).stepList.has_value());
    EXPECT_EQ(empty, MacroRecord{});

    // A damaged record whose counters are already 0 keeps them at 0.
    MacroRecord damaged;
    SetEvent(damaged, 0, {3, step_code::kMove, 1, 1, 1});
    damaged.eventCount = 1;
    editor_.DeleteStep(damaged);
    EXPECT_EQ(damaged.moveCount, 0);

    MacroRecord recorded = KeySteps(2);
    MacroRecord other = KeySteps(4);
    // While any record is being recorded, inserts and deletes on a different record are refused as
    // well.
    StartRecording(recorded);
    const MacroRecord before = other;
    EXPECT_FALSE(editor_.InsertCommand(other, insert_command::kPause).stepList.has_value());
    EXPECT_FALSE(editor_.InsertCommand(other, insert_command::kDelete).stepList.has_value());
    EXPECT_FALSE(editor_.StepMenuCommand(other, 2).stepList.has_value());
    EXPECT_EQ(other, before);
}

// The box shows the stored count and is enabled only for play mode 0, with the 0x04 bit ignored;
// modes 1 to 3 show 1 and disable it.
TEST_F(MacroEditorTest, ShowMacroFillsTheRepeatBoxByPlayMode) {
    MacroRecord macro = KeySteps(3);
    macro.repeatCount = 12;
    EXPECT_EQ(editor_.ShowMacro(macro).stepList->repeatBox, (RepeatBoxState{"12", true}));
    macro.playMode = 0x04;  // a device flag does not change the mode
    EXPECT_EQ(editor_.ShowMacro(macro).stepList->repeatBox, (RepeatBoxState{"12", true}));
    for (const std::uint8_t mode : {1, 2, 3}) {
        macro.playMode = mode;
        EXPECT_EQ(editor_.ShowMacro(macro).stepList->repeatBox, (RepeatBoxState{"1", false}));
    }
    // An empty macro has no rows and gets no repeat box at all.
    const MacroView empty = *editor_.ShowMacro(MacroRecord{}).stepList;
    EXPECT_TRUE(empty.steps.rows.empty());
    EXPECT_FALSE(empty.repeatBox.has_value());
}

// Step menu command 1 opens key capture on a key step line, the step editor on a move or DPI line
// or on any pause line, and nothing on a lighting or delay step line or past the last row.
TEST_F(MacroEditorTest, ModifyStepDispatchesByTheSelectedRow) {
    MacroRecord macro;
    Append(macro, {1, 0x04, 0, 0, 1});
    Append(macro, {2, 0xF1, 0, 0, 1});
    Append(macro, {3, step_code::kMove, 1, 1, 1});
    Append(macro, {9, step_code::kDpi, 4, 0, 1});
    AppendLighting(macro, 0);
    Append(macro, {0, step_code::kDelay, 0, 0, 1});
    struct Case {
        int row;
        bool editor;
        std::optional<std::uint8_t> capture;
    };
    const Case cases[] = {
        {0, false, 0x04},        {1, true, std::nullopt},   {2, false, 0xF1},
        {4, true, std::nullopt}, {6, true, std::nullopt},   {8, false, std::nullopt},
        {9, true, std::nullopt}, {10, false, std::nullopt}, {12, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        editor_.InsertControl(TreeRow::Macro, c.row);
        const MacroPageEffects effects = editor_.StepMenuCommand(macro, 1);
        EXPECT_EQ(effects.openStepEditor, c.editor);
        ASSERT_EQ(effects.keyCapture.has_value(), c.capture.has_value());
        if (c.capture) {
            EXPECT_EQ(effects.keyCapture->usage, *c.capture);
            EXPECT_EQ(effects.keyCapture->keyName, test::TestKeyName(*c.capture));
        }
    }
    // Recording blocks ModifyStep even on a row that would otherwise open the editor.
    MacroRecord recorded;
    StartRecording(recorded);
    editor_.InsertControl(TreeRow::Macro, 1);
    EXPECT_FALSE(editor_.ModifyStep(macro).openStepEditor);
}

// Right-clicking row 2 selects step 1; the captured usage replaces only its code, keeping type and
// delay, and its line reads again as K2C.
TEST_F(MacroEditorTest, ACapturedKeyReplacesTheCodeOfTheSelectedKeyStep) {
    MacroRecord macro = KeySteps(2);
    editor_.StepListRightClick(macro, 2);
    const MacroPageEffects effects = editor_.ApplyCapturedKey(macro, 0x2C);
    EXPECT_EQ(EventAt(macro, 1), (MacroEvent{2, 0x2C, 0, 0, 20}));
    EXPECT_EQ(effects.stepList->steps.rows[2], (StepLine{"K2C", 2}));

    editor_.StepListRightClick(macro, 1);  // a pause line: no key to replace
    const MacroRecord before = macro;
    editor_.ApplyCapturedKey(macro, 0x2D);
    EXPECT_EQ(macro, before);
}

// Each case edits a fresh four-step record, where rows 0 and 1 are the move and its pause, 2 the
// DPI step, 4 the restore DPI step and 6 the key step; malformed text leaves the step as it was
// without a notice.
TEST_F(MacroEditorTest, CommittedStepEditsChangeTheStep) {
    struct Case {
        const char* name;
        int row;
        std::string text;
        MacroEvent step;  // step row/2 afterwards
        std::vector<Notice> notices;
    };
    const MacroEvent move{5, step_code::kMove, 10, 10, 100};
    const MacroEvent dpi{9, step_code::kDpi, 4, 0, 100};
    const std::string dpiMessage(kDpiChoicesMessage);
    // A pause above 10000 is clamped to 10000 with tip 21, a move axis above 100 is clamped with a
    // warning naming only the first axis over, and a DPI value not in the offered list raises the
    // choices message and is left alone.
    const Case cases[] = {
        {"pause with unit", 1, "250ms", {5, step_code::kMove, 10, 10, 250}, {}},
        {"pause digits", 1, "0", {5, step_code::kMove, 10, 10, 0}, {}},
        {"pause with a letter", 1, "2x0ms", move, {}},
        {"pause above the limit",
         1,
         "20000",
         {5, step_code::kMove, 10, 10, 10000},
         {{NoticeKind::Tip, 21, ""}}},
        {"move",
         0,
         "[X+]:5,[Y-]:120",
         {5, step_code::kMove, 5, 100, 100},
         {{NoticeKind::WarningText, -1, "[Y]; Too many"}}},
        {"move, both too far",
         0,
         "[X+]:101,[Y-]:100",
         {5, step_code::kMove, 100, 100, 100},
         {{NoticeKind::WarningText, -1, "[X]; Too many"}}},
        {"move without a comma", 0, "[X+]:5 [Y-]:7", move, {}},
        {"move with a blank", 0, "[X+]:5,[Y-]: 7", move, {}},
        {"empty text", 0, "", move, {}},
        {"DPI", 2, "[DPI]:1600 ", {9, step_code::kDpi, 7, 0, 100}, {}},
        {"DPI digits only", 2, "4800", {9, step_code::kDpi, 15, 0, 100}, {}},
        {"DPI not offered", 2, "[DPI]:1500", dpi, {{NoticeKind::MessageBox, -1, dpiMessage}}},
        {"restore DPI is not edited", 4, "[DPI]:200", {10, step_code::kDpi, 4, 0, 100}, {}},
        {"key step is not edited", 6, "[X+]:1,[Y+]:1", {1, 0x04, 0, 0, 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroRecord macro;
        Append(macro, {5, step_code::kMove, 10, 10, 100});
        Append(macro, {9, step_code::kDpi, 4, 0, 100});
        Append(macro, {10, step_code::kDpi, 4, 0, 100});
        Append(macro, {1, 0x04, 0, 0, 100});
        notices_.Clear();

        const MacroPageEffects effects = editor_.CommitStepEdit(macro, c.row, c.text);

        EXPECT_EQ(EventAt(macro, c.row / 2), c.step);
        EXPECT_EQ(notices_.Notices(), c.notices);
        // Every commit selects the edited row and never asks for the macro to be written.
        ASSERT_TRUE(effects.stepList.has_value()) << "the macro is always shown again";
        EXPECT_EQ(effects.selectStepRow, c.row);
        EXPECT_FALSE(effects.writeMacro);
    }
}

// Step lines of delay and lighting steps get no menu, while every pause line and the key step line
// open menu 13; every click in range still selects its row.
TEST_F(MacroEditorTest, RightClickOnAStepLineOpensTheStepMenuExceptForPausesAndLighting) {
    MacroRecord macro;
    Append(macro, {0, step_code::kDelay, 0, 0, 1});
    AppendLighting(macro, 0);
    Append(macro, {1, 0x04, 0, 0, 1});
    const std::optional<int> menus[] = {std::nullopt, 13, std::nullopt, 13, 13, 13};
    for (int row = 0; row < 6; ++row) {
        const MacroPageEffects effects = editor_.StepListRightClick(macro, row);
        EXPECT_EQ(effects.openMenu, menus[row]) << row;
        EXPECT_EQ(effects.selectStepRow, row);
        EXPECT_EQ(editor_.SelectedRow(), row);
    }
    // A row past the last leaves the selection where it was, at row 5.
    EXPECT_FALSE(editor_.StepListRightClick(macro, 6).openMenu.has_value());
    EXPECT_EQ(editor_.SelectedRow(), 5);
}

// Only a macro row opens the insert menu; a group row gives tip 24, no row gives no tip, and row 3
// makes step 1 the selected step.
TEST_F(MacroEditorTest, TheInsertControlNeedsAMacroRow) {
    EXPECT_FALSE(editor_.InsertControl(TreeRow::Group, 0).openMenu.has_value());
    EXPECT_EQ(notices_.Tips(), std::vector<int>{24});
    EXPECT_FALSE(editor_.InsertControl(TreeRow::None, 0).openMenu.has_value());
    EXPECT_EQ(editor_.InsertControl(TreeRow::Macro, 3).openMenu, macro_menu::kInsert);
    EXPECT_EQ(editor_.SelectedStep(), 1);
    EXPECT_EQ(notices_.Tips(), std::vector<int>{24});
}

// Each choice starts from the mode left by the one before with 0x04 set again; every mode other
// than by count resets the count to 1 and disables the box, by count keeps 40 and enables it.
TEST_F(MacroEditorTest, PlayModeControlsSetModeCountAndBox) {
    MacroRecord macro = KeySteps(2);
    macro.playMode = 0x0C;  // by count, both device flags
    macro.repeatCount = 9;

    MacroPageEffects effects = editor_.ChoosePlayMode(macro, play_mode_control::kWhileHeld);
    EXPECT_EQ(macro.playMode, 0x0A);
    EXPECT_EQ(macro.repeatCount, 1);
    EXPECT_EQ(effects.repeatBox, (RepeatBoxState{"1", false}));
    EXPECT_TRUE(effects.writeMacro);

    macro.playMode |= 0x04;
    effects = editor_.ChoosePlayMode(macro, play_mode_control::kUntilPressed);
    EXPECT_EQ(macro.playMode, 0x09);
    EXPECT_EQ(effects.repeatBox, (RepeatBoxState{"1", false}));

    macro.repeatCount = 40;
    macro.playMode |= 0x04;
    effects = editor_.ChoosePlayMode(macro, play_mode_control::kByCount);
    EXPECT_EQ(macro.playMode, 0x04);
    EXPECT_EQ(effects.repeatBox, (RepeatBoxState{"40", true}));
    EXPECT_TRUE(effects.writeMacro);

    // Control 5 is no play mode choice, so nothing is written.
    EXPECT_FALSE(editor_.ChoosePlayMode(macro, 5).writeMacro);
}

// Counts are clamped to 1 to 1000, blank text counts as 0, leading zeros go, and digits too many
// for an int still end at 1000.
TEST_F(MacroEditorTest, TheRepeatCountStaysWithinOneToAThousand) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {{"0", "1"},   {"", "1"},    {"5000", "1000"},       {"1000", "1000"},
                          {"37", "37"}, {"007", "7"}, {"99999999999", "1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh editor per case, since the editor remembers the box text it settled and reports
        // no change when given it again.
        MacroEditor editor(recorder_, texts_, notices_, test::TestKeyName);
        MacroRecord macro;
        const MacroPageEffects effects = editor.RepeatCountChanged(&macro, c.text);
        // The box's enabled state is left untouched, hence no second field.
        EXPECT_EQ(effects.repeatBox, (RepeatBoxState{c.shown, std::nullopt}));
        EXPECT_EQ(macro.repeatCount, std::stoi(c.shown));
        EXPECT_TRUE(effects.writeMacro);
        // The box rewritten with the settled count reports no further change.
        EXPECT_FALSE(editor.RepeatCountChanged(&macro, c.shown).repeatBox.has_value());
    }
    // Without a macro row the box is still settled but nothing is stored.
    const MacroPageEffects effects = editor_.RepeatCountChanged(nullptr, "12");
    EXPECT_EQ(effects.repeatBox, (RepeatBoxState{"12", std::nullopt}));
    EXPECT_FALSE(effects.writeMacro);
}

// The cases fit (first - second) / fourth + third, e.g. (145 - 100) / 20 = 2 plus 3 gives row 5; a
// zero fourth argument gives row 0 instead of dividing.
TEST(RowUnderCursor, CountsFromTheFirstVisibleRow) {
    EXPECT_EQ(RowUnderCursor(100, 100, 0, 20), 0);
    EXPECT_EQ(RowUnderCursor(139, 100, 0, 20), 1);
    EXPECT_EQ(RowUnderCursor(145, 100, 3, 20), 5);
    EXPECT_EQ(RowUnderCursor(145, 100, 3, 0), 0);
}

}  // namespace
}  // namespace novu
