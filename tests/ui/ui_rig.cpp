/*
 * Builds the test rig: a private data folder copied from the built one, the program wired to the
 * virtual clock and bus, notices recorded and dialogs answered by prepared values, plus helpers
 * that pick out the set reports the mouse received and send synthetic mouse events to a window.
 * Tests call Make or Started, then FinishUploads after each action that starts an upload.
 */
#include "ui_rig.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <fstream>

namespace novu::test {

std::filesystem::path BuiltData() {
    return NOVU_BUILT_DATA;
}

DataFolder MakeDataFolder(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const fs::path source = BuiltData();
    fs::create_directories(target);
    // The recursive iterator yields a directory before its contents, so each folder exists before
    // its files are linked or copied.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = fs::relative(entry.path(), source);
        const fs::path to = target / relative;
        if (entry.is_directory()) {
            fs::create_directories(to);
            continue;
        }
        const std::string extension = entry.path().extension().string();
        // Images are linked and everything else is copied, so a test can change text files without
        // touching the built folder.
        if (extension == ".jpg" || extension == ".png") {
            fs::create_symlink(entry.path(), to);
        } else {
            fs::copy_file(entry.path(), to);
        }
    }
    return DataFolder{target};
}

// Members initialise in declaration order: temp before data, clock before time, time before mouse,
// mouse before bus.
AppRig::AppRig(int variant, AppOptions appOptions, Clock* ownClock)
    : data(MakeDataFolder(temp / "skins")),
      time(ownClock != nullptr ? *ownClock : clock),
      mouse(time, variant),
      bus(mouse),
      options(appOptions) {}

AppRig::~AppRig() {
    if (app) {
        // Waits for running uploads so the program is not destroyed while one is still in
        // progress.
        app->Window().Uploads().WaitForAll();
    }
    app.reset();
}

CNOVU_GMouseApp& AppRig::Make() {
    app = std::make_unique<CNOVU_GMouseApp>(
        options, data,
        AppSeams{&time, &bus, &notices, &files, /*watchPower=*/false,
                 [this] { return std::make_unique<ScriptedPeakMeter>(peaks, meterState); },
                 /*scheduling=*/nullptr, &colours, /*pointer=*/nullptr, &keys});
    return *app;
}

CNOVU_GMouseApp& AppRig::Started() {
    Make();
    const bool started = app->Start();
    EXPECT_TRUE(started);
    FinishUploads();
    return *app;
}

void AppRig::FinishUploads() {
    app->Window().Uploads().WaitForAll();
    Settle();
}

std::vector<std::array<std::uint8_t, 8>> AppRig::SetReports() const {
    std::vector<std::array<std::uint8_t, 8>> reports;
    for (const FeatureExchange& exchange : mouse.Exchanges()) {
        // Only exchanges that are not answers count; each keeps its first 8 bytes, and a 3-byte
        // exchange becomes its 3 bytes followed by 5 zeros.
        if (!exchange.answer) {
            std::array<std::uint8_t, 8> head{};
            std::copy_n(exchange.bytes.begin(), std::min<std::size_t>(8, exchange.bytes.size()),
                        head.begin());
            reports.push_back(head);
        }
    }
    return reports;
}

namespace {

void Send(QWidget& window, QEvent::Type type, QPoint point, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(point), QPointF(window.mapToGlobal(point)), button, buttons,
                      Qt::NoModifier);
    // sendEvent delivers synchronously, so the window has handled the event when this returns.
    QCoreApplication::sendEvent(&window, &event);
}

}  // namespace

void MoveTo(QWidget& window, QPoint point) {
    Send(window, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
}

void Press(QWidget& window, QPoint point) {
    Send(window, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}

void Release(QWidget& window, QPoint point) {
    Send(window, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

void Click(QWidget& window, QPoint point) {
    // The move comes first so the window sees the pointer over the point before the press, as with
    // a real pointer.
    MoveTo(window, point);
    Press(window, point);
    Release(window, point);
}

QPoint CentreOf(const SkinLayout& layout, int entry) {
    const SkinControl& c = layout.controls.at(static_cast<std::size_t>(entry));
    // Integer halves: a control at x 10 with width 5 gives a centre x of 12.
    return {c.x + c.width / 2, c.y + c.height / 2};
}

}  // namespace novu::test
