#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <string>

#include "base/ini_files.h"
#include "base/text.h"
#include "macro/macro_files.h"
#include "macro/macro_library.h"
#include "skin/macro_page_rules.h"
#include "ui_rig.h"

// Recording on a real X server: xdotool's key events take a keyboard's way, through the
// window's keyboard grab, into the macro page's recorder. The pauses come from the rig's
// virtual clock, which stands still here; their exact values are tested offscreen.
namespace novu::test {
namespace {

bool RunTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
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

TEST(MacroRecordingX11Test, RealKeysThroughTheGrabBecomeTheGroupFilesSteps) {
    ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb") << "run through with_x_server.sh";
    AppRig rig;
    rig.Started();
    CNOVU_GMouseDlg& window = rig.Window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Click(window, CentreOf(window.Layouts()[kButtonPage], kMainPages[kMacroPage].tabEntry));
    MacroPageView& page = window.MacroPage();
    MacroLibrary& library = rig.Context().Library();
    const auto& rows = library.Rows();
    int macroRow = -1;
    for (std::size_t i = 0; i < rows.size() && macroRow < 0; ++i) {
        if (!rows[i].isGroup) {
            macroRow = static_cast<int>(i);
        }
    }
    if (macroRow < 0) {
        page.ClickTreeRow(0);
        macroRow = 1;
    }
    page.ClickTreeRow(macroRow);
    ASSERT_FALSE(rows[static_cast<std::size_t>(library.SelectedRow())].isGroup);

    struct Case {
        const char* name;
        QStringList xdotool;
        std::string steps;
    };
    const Case cases[] = {
        {"plain letters", {"key", "q", "w"}, "20/1 20/2 26/1 26/2"},
        {"shifted key",
         {"keydown", "shift", "key", "q", "keyup", "shift"},
         "225/1 20/1 20/2 225/2"},
        {"modifier held across keys",
         {"keydown", "ctrl", "key", "q", "w", "keyup", "ctrl"},
         "224/1 20/1 20/2 26/1 26/2 224/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(window, CentreOf(window.Layouts()[kMacroPage], macro_entry::kRecord));
        ASSERT_TRUE(page.Recording()) << "the keyboard was not taken";
        ASSERT_TRUE(RunTool(c.xdotool));
        // The step list shows every step and the pause before each but the first.
        const auto words = static_cast<int>(std::count(c.steps.begin(), c.steps.end(), ' ')) + 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.Steps()->count() == 2 * words - 1; }, 5000))
            << page.Steps()->count() << " rows";
        Click(window, CentreOf(window.Layouts()[kMacroPage], macro_entry::kRecord));
        EXPECT_FALSE(page.Recording());
        IniFiles ini;
        MacroFiles files(ini, MacVkAndText([] { return 1; }));
        const auto written = files.ReadGroupFile(library.GroupFile(library.CurrentGroup())).records;
        ASSERT_GT(written.size(), static_cast<std::size_t>(library.CurrentMacro()));
        EXPECT_EQ(CodesOf(written[static_cast<std::size_t>(library.CurrentMacro())]), c.steps);
    }
    EXPECT_TRUE(rig.notices.Notices().empty());
}

}  // namespace
}  // namespace novu::test
