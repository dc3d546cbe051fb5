// Figures of the window:
// - a cold start of the program in demo mode (offscreen) until its first painted frame: the
//   time from starting the process until it reports the frame, dynamic loading, Qt's start,
//   reading the configuration and skins, opening the virtual mouse and the first paint
//   included;
// - the cost of one hover change: the hit-test of the four layouts and the repaint of the
//   whole window it causes;
// - opening the button menu of a slot, with a full macro library (12 groups of 12 macros),
//   from the press on the slot to the menu's first painted frame;
// - a hover change inside that menu and inside a group's macro list, with their repaints;
// - a click on an item of the lighting page's effect menu until its preview report reaches the
//   mouse, on the real clock.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <cstdlib>
#include <thread>

#include "base/real_clock.h"
#include "base/virtual_clock.h"
#include "bench_program.h"
#include "macro/macro_files.h"
#include "macro/macro_library.h"
#include "ui/button_menu.h"
#include "ui/lighting_menus.h"

namespace novu {
namespace {

void ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        QProcess process;
        process.setProgram(QStringLiteral(NOVU_GMOUSE_PROGRAM));
        process.setArguments({QStringLiteral("--emulate"), QStringLiteral("--first-frame-exit")});
        QElapsedTimer timer;
        timer.start();
        process.start();
        bool framed = false;
        while (!framed && process.waitForReadyRead(10000)) {
            framed = process.readAllStandardOutput().contains("first frame");
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        process.kill();
        process.waitForFinished();
        if (!framed) {
            state.SkipWithError("the program painted no frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void MoveTo(QWidget& window, QPoint point) {
    QMouseEvent event(QEvent::MouseMove, QPointF(point), QPointF(window.mapToGlobal(point)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

void HoverRepaint(benchmark::State& state) {
    bench::BenchProgram program(std::make_unique<VirtualClock>());
    if (!program.Start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    CNOVU_GMouseDlg& window = program.Window();
    window.ShowPage(static_cast<int>(state.range(0)));
    QCoreApplication::processEvents();
    // Two header controls present on every page: each move changes the hovered entry.
    const SkinLayout& header = window.Layouts()[kButtonPage];
    const auto centre = [&header](int entry) {
        const SkinControl& c = header.controls[static_cast<std::size_t>(entry)];
        return QPoint(c.x + c.width / 2, c.y + c.height / 2);
    };
    const QPoint points[] = {centre(header_entry::kImport), centre(header_entry::kExport)};
    int i = 0;
    for (auto _ : state) {
        MoveTo(window, points[i ^= 1]);
        window.repaint();
    }
}
BENCHMARK(HoverRepaint)
    ->ArgName("page")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void Send(QWidget& window, QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(point), QPointF(window.mapToGlobal(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// The program on a copy of the built data folder whose library is full: 12 groups of 12
// macros each.
class FullLibraryProgram {
public:
    FullLibraryProgram()
        : program_(std::make_unique<VirtualClock>(), bench::BenchProgram::Data::Copy) {}

    bool Start() {
        if (!program_.Start()) {
            return false;
        }
        MacroLibrary& library = program_.App().Context().Library();
        while (library.GroupCount() < kMaxMacroGroups) {
            library.NewGroup();
        }
        const MacroRecord sample = library.ReadMacroEntry(0, 0);
        for (int group = 0; group < library.GroupCount(); ++group) {
            while (library.MacroCount(group) < kMaxGroupMacros) {
                library.AppendMacro(group, sample);
            }
        }
        return library.GroupCount() == kMaxMacroGroups &&
               library.MacroCount(kMaxMacroGroups - 1) == kMaxGroupMacros;
    }

    CNOVU_GMouseDlg& Window() { return program_.Window(); }

private:
    bench::BenchProgram program_;
};

QPoint CentreOf(const SkinLayout& layout, int entry) {
    const SkinControl& c = layout.controls[static_cast<std::size_t>(entry)];
    return {c.x + c.width / 2, c.y + c.height / 2};
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void OpenButtonMenu(benchmark::State& state) {
    FullLibraryProgram program;
    if (!program.Start()) {
        state.SkipWithError("the full library could not be built");
        return;
    }
    CNOVU_GMouseDlg& window = program.Window();
    const QPoint slot = CentreOf(window.Layouts()[kButtonPage], 21);
    Send(window, QEvent::MouseMove, slot, Qt::NoButton);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Send(window, QEvent::MouseButtonPress, slot, Qt::LeftButton);
        CMenuDlg* menu = window.ButtonMenus().Top();
        if (menu == nullptr) {
            state.SkipWithError("no menu opened");
            return;
        }
        // The offscreen platform does not expose popups: the frame is rendered the way the
        // screen would get it, through the menu's own paint.
        QImage frame(menu->size(), QImage::Format_ARGB32_Premultiplied);
        menu->render(&frame);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        Send(window, QEvent::MouseButtonRelease, slot, Qt::NoButton);
        window.ButtonMenus().Close();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(OpenButtonMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void MenuHoverChange(benchmark::State& state) {
    FullLibraryProgram program;
    if (!program.Start()) {
        state.SkipWithError("the full library could not be built");
        return;
    }
    CNOVU_GMouseDlg& window = program.Window();
    const QPoint slot = CentreOf(window.Layouts()[kButtonPage], 21);
    Send(window, QEvent::MouseMove, slot, Qt::NoButton);
    Send(window, QEvent::MouseButtonPress, slot, Qt::LeftButton);
    ButtonMenu& menus = window.ButtonMenus();
    CMenuDlg* menu = menus.Top();
    if (menu == nullptr) {
        state.SkipWithError("no menu opened");
        return;
    }
    // Range 0: between two items of the first level; 1: between two macros of a group.
    if (state.range(0) == 1) {
        Send(*menu, QEvent::MouseMove, menu->ItemCentre(9), Qt::NoButton);
        CMenuDlg* groups = menus.Sub();
        if (groups == nullptr) {
            state.SkipWithError("no group list");
            return;
        }
        Send(*groups, QEvent::MouseMove, groups->ItemCentre(12), Qt::NoButton);
        menu = menus.Macros();
        if (menu == nullptr) {
            state.SkipWithError("no macro list");
            return;
        }
    }
    if (!menu->isVisible()) {
        state.SkipWithError("the menu is not shown");
        return;
    }
    const QPoint points[] = {menu->ItemCentre(2), menu->ItemCentre(3)};
    int i = 0;
    PaintCounter counter;
    menu->installEventFilter(&counter);
    QImage frame(menu->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Send(*menu, QEvent::MouseMove, points[i ^= 1], Qt::NoButton);
        menu->render(&frame);
    }
    // Every change must have painted the menu for the figure to mean anything.
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    menus.Close();
}
BENCHMARK(MenuHoverChange)
    ->ArgName("macros")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

void EffectChoiceToPreview(benchmark::State& state) {
    bench::BenchProgram program(std::make_unique<RealClock>());
    if (!program.Start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    CNOVU_GMouseDlg& window = program.Window();
    VirtualMouse& mouse = program.Mouse();
    Clock& clock = program.Time();
    window.ShowPage(kLightingPage);
    const QPoint effectEntry = CentreOf(window.Layouts()[kLightingPage], 35);
    int item = 2;
    for (auto _ : state) {
        Send(window, QEvent::MouseMove, effectEntry, Qt::NoButton);
        Send(window, QEvent::MouseButtonPress, effectEntry, Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, effectEntry, Qt::NoButton);
        CMenuDlg* menu = window.LightingMenu().Open();
        if (menu == nullptr) {
            state.SkipWithError("no effect menu opened");
            return;
        }
        // Effects 2 and 5 in turn (neither is the stored one), each choice a spacing after the
        // last preview: every report goes out at once instead of waiting for the spacing.
        item = item == 2 ? 4 : 2;
        const QPoint centre = menu->ItemCentre(item);
        Send(*menu, QEvent::MouseMove, centre, Qt::NoButton);
        std::this_thread::sleep_for(LightingPreview::kPreviewSpacing);
        mouse.ClearLogs();
        const TimePoint clicked = clock.Now();
        Send(*menu, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        Send(*menu, QEvent::MouseButtonRelease, centre, Qt::NoButton);
        const std::vector<FeatureExchange> received = mouse.Exchanges();
        if (received.size() != 1 || received[0].bytes[1] != 0x13) {
            state.SkipWithError("no single preview report reached the mouse");
            return;
        }
        state.SetIterationTime(ToMilliseconds(received[0].time - clicked) / 1e3);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(EffectChoiceToPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace novu
