#include <gtest/gtest.h>

#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/ini_files.h"
#include "base/real_clock.h"
#include "base/text.h"
#include "input/keyboard_capturer.h"
#include "macro/macro_files.h"
#include "macro/macro_library.h"
#include "other_x_client.h"
#include "skin/macro_page_rules.h"
#include "ui_rig.h"

// Recording on a real X server, on the real clock: xdotool's key events take a keyboard's
// way, through the window's keyboard grab, into the macro page's recorder, and the pauses
// between them are the ones xdotool kept.
namespace novu::test {
namespace {

// How far a recorded pause may stray from the one xdotool slept: xdotool, the X server and the
// toolkit's event loop each add their own latency to every event, on a machine that may be
// running other tests.
constexpr int kPauseToleranceMs = 75;

// Runs a tool while the window keeps handling its events, as it would while a user types:
// the key events are stamped when they arrive, not when the tool has finished.
bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForStarted() &&
           QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000) &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

// "code/type" words of a macro's steps.
std::string CodesOf(const MacroRecord& record) {
    std::string out;
    for (int i = 0; i < record.eventCount; ++i) {
        const MacroEvent e = EventAt(record, i);
        out += (out.empty() ? "" : " ") + FormatDecimal(e.code) + "/" + FormatDecimal(e.type);
    }
    return out;
}

std::string Repeated(const std::string& words, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += (out.empty() ? "" : " ") + words;
    }
    return out;
}

// Whether `client` can take the keyboard, once the window has sent what it queued for the
// server (a release of the keyboard leaves with the next turn of its event loop).
bool GrabbedBy(OtherXClient& client) {
    return QTest::qWaitFor([&] { return client.TryGrab() == OtherXClient::Grab::Taken; }, 5000);
}

class MacroRecordingX11Test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb") << "run through with_x_server.sh";
        ASSERT_TRUE(RunTool(QStringLiteral("xset"), {"r", "off"}));
        rig_.Started();
        CNOVU_GMouseDlg& window = rig_.Window();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Click(window, CentreOf(window.Layouts()[kButtonPage], kMainPages[kMacroPage].tabEntry));
        const auto& rows = Library().Rows();
        int macroRow = -1;
        for (std::size_t i = 0; i < rows.size() && macroRow < 0; ++i) {
            if (!rows[i].isGroup) {
                macroRow = static_cast<int>(i);
            }
        }
        if (macroRow < 0) {
            Page().ClickTreeRow(0);
            macroRow = 1;
        }
        Page().ClickTreeRow(macroRow);
        ASSERT_FALSE(rows[static_cast<std::size_t>(Library().SelectedRow())].isGroup);
    }

    MacroPageView& Page() { return rig_.Window().MacroPage(); }
    MacroLibrary& Library() { return rig_.Context().Library(); }
    void RecordControl() {
        Click(rig_.Window(), CentreOf(rig_.Window().Layouts()[kMacroPage], macro_entry::kRecord));
    }
    // The selected macro as its group file holds it.
    MacroRecord Written() {
        IniFiles ini;
        MacroFiles files(ini, MacVkAndText([] { return 1; }));
        const auto records =
            files.ReadGroupFile(Library().GroupFile(Library().CurrentGroup())).records;
        const auto index = static_cast<std::size_t>(Library().CurrentMacro());
        return index < records.size() ? records[index] : MacroRecord{};
    }
    // Waits until the step list shows `steps` steps (and the pause before each but the first).
    bool ShowsSteps(int steps) {
        return QTest::qWaitFor([&] { return Page().Steps()->count() == 2 * steps - 1; }, 10000);
    }

    RealClock clock_;
    AppRig rig_{1, {}, &clock_};
};

TEST_F(MacroRecordingX11Test, RealKeysThroughTheGrabBecomeTheGroupFilesSteps) {
    struct Case {
        const char* name;
        QStringList xdotool;
        std::string codes;
        // The pauses xdotool slept after each step but the last (whose pause is 20 ms); empty:
        // xdotool's own pacing, not checked.
        std::vector<int> pausesMs;
        bool keyRepeat = false;
        bool stillRecording = true;
    };
    QStringList sixtyTaps = {"key", "--delay", "15"};
    for (int i = 0; i < 60; ++i) {
        sixtyTaps << "q";
    }
    const QStringList tenKeys = {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"};
    const Case cases[] = {
        {"plain letters",
         {"keydown", "q", "sleep", "0.2", "keyup", "q", "sleep", "0.3", "keydown", "w", "sleep",
          "0.1", "keyup", "w"},
         "20/1 20/2 26/1 26/2",
         {200, 300, 100}},
        {"shifted key",
         {"keydown", "shift", "sleep", "0.15", "keydown", "q", "sleep", "0.1", "keyup", "q",
          "sleep", "0.25", "keyup", "shift"},
         "225/1 20/1 20/2 225/2",
         {150, 100, 250}},
        {"modifier held across keys",
         {"keydown", "ctrl", "sleep", "0.1", "keydown", "q",   "sleep", "0.2",
          "keyup",   "q",    "sleep", "0.1", "keydown", "w",   "sleep", "0.3",
          "keyup",   "w",    "sleep", "0.1", "keyup",   "ctrl"},
         "224/1 20/1 20/2 26/1 26/2 224/2",
         {100, 200, 100, 300, 100}},
        {"a key held with auto-repeat",
         {"keydown", "q", "sleep", "0.7", "keyup", "q"},
         "20/1 20/2",
         {700},
         true},
        {"more than 55 presses", sixtyTaps, Repeated("20/1 20/2", 55), {}, false, false},
        {"more than 9 held keys",
         QStringList{"keydown"} + tenKeys + QStringList{"keyup"} + tenKeys,
         "20/1 26/1 8/1 21/1 23/1 28/1 24/1 12/1 18/1 20/2 26/2 8/2 21/2 23/2 28/2 24/2 12/2 "
         "18/2",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.keyRepeat) {
            // The server repeats a held key from 200 ms on, 30 times a second.
            ASSERT_TRUE(RunTool(QStringLiteral("xset"), {"r", "on", "r", "rate", "200", "30"}));
        }
        RecordControl();
        ASSERT_TRUE(Page().Recording()) << "the keyboard was not taken";
        ASSERT_TRUE(Xdotool(c.xdotool));
        const auto words = static_cast<int>(std::count(c.codes.begin(), c.codes.end(), ' ')) + 1;
        if (c.stillRecording) {
            EXPECT_TRUE(ShowsSteps(words)) << Page().Steps()->count() << " rows";
            RecordControl();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Page().Recording(); }, 10000));
        }
        if (c.keyRepeat) {
            ASSERT_TRUE(RunTool(QStringLiteral("xset"), {"r", "off"}));
        }
        ASSERT_FALSE(Page().Recording());
        const MacroRecord written = Written();
        EXPECT_EQ(CodesOf(written), c.codes);
        EXPECT_EQ(CodesOf(Library().Record(Library().CurrentMacro())), c.codes);
        for (std::size_t i = 0; i < c.pausesMs.size() && i < static_cast<std::size_t>(words); ++i) {
            const int recorded = EventAt(written, static_cast<int>(i)).delay;
            EXPECT_LE(std::abs(recorded - c.pausesMs[i]), kPauseToleranceMs)
                << "pause after step " << i << ": " << recorded << " ms, slept " << c.pausesMs[i]
                << " ms";
        }
        if (!c.pausesMs.empty()) {
            EXPECT_EQ(EventAt(written, words - 1).delay, 20);
        }
    }
    EXPECT_TRUE(rig_.notices.Notices().empty());
}

// Whatever takes the recording away, nothing half-recorded is left in the file or in memory,
// and the keyboard belongs to the other programs again.
TEST_F(MacroRecordingX11Test, LosingTheFocusOrTheWindowEndsTheRecordingCleanly) {
    QProcess other;
    other.start(QStringLiteral("xmessage"), {"-geometry", "+600+500", "another program"});
    ASSERT_TRUE(other.waitForStarted());
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {"search", "--sync", "--onlyvisible", "--class", "Xmessage"});
    ASSERT_TRUE(search.waitForFinished(20000));
    const QString otherWindow = QString::fromLatin1(search.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(otherWindow.isEmpty());
    const QString ourWindow = QString::number(rig_.Window().windowHandle()->winId());

    struct Ending {
        const char* name;
        QStringList xdotool;  // what the other program does while the recording runs
        QStringList giveBack;
    };
    const Ending endings[] = {
        {"another program takes the focus", {"windowfocus", otherWindow}, {}},
        {"another program unmaps the window",
         {"windowunmap", "--sync", ourWindow},
         {"windowmap", "--sync", ourWindow}},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // The focus comes back the way the other program took it: the server ignores a
        // request stamped before the last change of focus.
        ASSERT_TRUE(Xdotool({"windowfocus", "--sync", ourWindow}));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rig_.Window()));
        const MacroRecord before = Written();
        RecordControl();
        ASSERT_TRUE(Page().Recording());
        ASSERT_TRUE(Xdotool({"key", "q"}));
        ASSERT_TRUE(ShowsSteps(2));
        ASSERT_TRUE(Xdotool(ending.xdotool));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Page().Recording(); }, 10000));
        EXPECT_EQ(CodesOf(Written()), CodesOf(before));
        EXPECT_EQ(CodesOf(Library().Record(Library().CurrentMacro())), CodesOf(before));
        OtherXClient client;
        ASSERT_TRUE(client.Connected());
        EXPECT_TRUE(GrabbedBy(client)) << "the keyboard was not given back";
        client.Ungrab();
        if (!ending.giveBack.isEmpty()) {
            ASSERT_TRUE(Xdotool(ending.giveBack));
        }
    }
    other.kill();
    other.waitForFinished();
}

// A window of the program itself (a tip shown while recording) may take the focus: the recording
// goes on and its keys still reach the recorder.
TEST_F(MacroRecordingX11Test, TheProgramsOwnDialogKeepsTheRecording) {
    RecordControl();
    ASSERT_TRUE(Page().Recording());
    QDialog dialog(&rig_.Window());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(Xdotool({"key", "e"}));
    ASSERT_TRUE(ShowsSteps(2));
    EXPECT_TRUE(Page().Recording());
    dialog.close();
    ASSERT_TRUE(Xdotool({"key", "r"}));
    ASSERT_TRUE(ShowsSteps(4));
    RecordControl();
    EXPECT_EQ(CodesOf(Written()), "8/1 8/2 21/1 21/2");
}

// On X11 no other program can take the keyboard from a recording: the server refuses it, and
// the recording goes on. A program that holds the keyboard first makes the recording refuse
// to start, and the user is told.
TEST_F(MacroRecordingX11Test, AnotherProgramsGrabIsRefusedWhileRecordingAndRefusesItBefore) {
    OtherXClient client;
    ASSERT_TRUE(client.Connected());
    RecordControl();
    ASSERT_TRUE(Page().Recording());
    EXPECT_EQ(client.TryGrab(), OtherXClient::Grab::HeldByAnother);
    ASSERT_TRUE(Xdotool({"key", "w"}));
    ASSERT_TRUE(ShowsSteps(2));
    RecordControl();
    EXPECT_EQ(CodesOf(Written()), "26/1 26/2");
    EXPECT_TRUE(rig_.notices.Notices().empty());

    ASSERT_TRUE(GrabbedBy(client));
    const MacroRecord before = Written();
    RecordControl();
    EXPECT_FALSE(Page().Recording());
    const RecordedNotices::Notice told{RecordedNotices::Kind::MessageBox, -1,
                                       std::string(kKeyboardNotCapturedText)};
    EXPECT_EQ(rig_.notices.Notices(), std::vector<RecordedNotices::Notice>{told});
    EXPECT_EQ(CodesOf(Written()), CodesOf(before));
    EXPECT_EQ(CodesOf(Library().Record(Library().CurrentMacro())), CodesOf(before));
    client.Ungrab();
}

}  // namespace
}  // namespace novu::test
