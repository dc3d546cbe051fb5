// Figures of the macro page's step list, on a macro of 274 steps (548 rows):
// - inserting a pause after a step through the insert menu's command, with the list
//   refilled and repainted (the step is deleted again outside the measured time, so every
//   insert meets the same 274 steps and makes the 275th);
// - scrolling the step list by one page and repainting it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include "base/virtual_clock.h"
#include "bench_program.h"
#include "macro/macro_editor.h"
#include "macro/macro_library.h"
#include "macro/macro_record.h"
#include "skin/menu_rules.h"
#include "ui/macro_menus.h"

namespace novu {
namespace {

constexpr int kSteps = 274;

// The program on a copy of the built data folder, on the macro page, showing a macro of
// kSteps key steps.
class LongMacroProgram {
public:
    LongMacroProgram()
        : program_(std::make_unique<VirtualClock>(), bench::BenchProgram::Data::Copy) {}

    bool Start() {
        if (!program_.Start()) {
            return false;
        }
        CNOVU_GMouseDlg& window = program_.Window();
        window.ShowPage(kMacroPage);
        MacroPageView& page = window.MacroPage();
        MacroLibrary& library = program_.App().Context().Library();
        page.ClickTreeRow(0);  // the first group opens
        if (library.Rows().size() < 2 || library.Rows()[1].isGroup) {
            return false;
        }
        page.ClickTreeRow(1);
        MacroRecord& macro = library.Record(library.CurrentMacro());
        macro.eventCount = kSteps;
        for (int i = 0; i < kSteps; ++i) {
            const auto at = static_cast<std::size_t>(i);
            macro.eventCode[at] = 0x04;
            macro.eventType[at] = static_cast<std::uint8_t>(1 + i % 2);
            macro.eventDelay[at] = 20;
        }
        page.Refresh();
        QCoreApplication::processEvents();
        return page.Steps()->count() == 2 * kSteps;
    }

    CNOVU_GMouseDlg& Window() { return program_.Window(); }

private:
    bench::BenchProgram program_;
};

void InsertStepAndRepaint(benchmark::State& state) {
    LongMacroProgram program;
    if (!program.Start()) {
        state.SkipWithError("the long macro could not be shown");
        return;
    }
    MacroPageView& page = program.Window().MacroPage();
    CListBoxXI& steps = *page.Steps();
    MacroMenus& menus = page.Menus();
    for (auto _ : state) {
        steps.setCurrentRow(kSteps);  // the middle step
        QElapsedTimer timer;
        timer.start();
        emit menus.chosen(menu_kind::kInsert, insert_command::kPause);
        steps.viewport()->repaint();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (steps.count() != 2 * (kSteps + 1)) {
            state.SkipWithError("no step was inserted");
            return;
        }
        steps.setCurrentRow(kSteps + 2);
        emit menus.chosen(menu_kind::kInsert, insert_command::kDelete);
    }
}
BENCHMARK(InsertStepAndRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void ScrollOnePage(benchmark::State& state) {
    LongMacroProgram program;
    if (!program.Start()) {
        state.SkipWithError("the long macro could not be shown");
        return;
    }
    CListBoxXI& steps = *program.Window().MacroPage().Steps();
    QScrollBar& bar = *steps.verticalScrollBar();
    if (bar.maximum() <= bar.pageStep()) {
        state.SkipWithError("the list does not scroll");
        return;
    }
    int direction = 1;
    for (auto _ : state) {
        if (bar.value() + direction * bar.pageStep() > bar.maximum() ||
            bar.value() + direction * bar.pageStep() < bar.minimum()) {
            direction = -direction;
        }
        bar.setValue(bar.value() + direction * bar.pageStep());
        steps.viewport()->repaint();
    }
}
BENCHMARK(ScrollOnePage)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace novu
