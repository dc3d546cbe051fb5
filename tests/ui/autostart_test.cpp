// "Start with the desktop" in the tray menu: the autostart entry it writes and removes, used
// through the menu as the user does.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "app/autostart.h"
#include "app/command_line.h"
#include "app/desktop_identity.h"
#include "base/file_io.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<fs::path>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, QByteArray::fromStdString(value->string()));
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The Exec line of an entry.
std::string ExecLine(const std::string& entry) {
    const std::size_t start = entry.find("\nExec=");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = entry.find('\n', start + 1);
    return entry.substr(start + 6, end - start - 6);
}

// desktop-file-validate's verdict on a file (it checks the Exec quoting, among others).
void ExpectValidEntry(const fs::path& file) {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) {
        std::cerr << "desktop-file-validate not installed: the entry's format is not checked\n";
        return;
    }
    QProcess process;
    process.start(validator, {QString::fromStdString(file.string())});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
}

class AutostartTest : public testing::Test {
protected:
    void SetUp() override { rig.Started(); }

    TrayIcon& Tray() { return rig.app->Tray(); }

    // Opens the tray menu and clicks "Start with the desktop" in it.
    void ClickStartWithTheDesktop() {
        QMenu& menu = Tray().Menu();
        menu.popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QAction& action = Tray().AutostartAction();
        EXPECT_EQ(action.text(), QStringLiteral("Start with the desktop"));
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&action).center());
        Settle();
        EXPECT_FALSE(menu.isVisible());
    }

    AppRig rig;
};

TEST_F(AutostartTest, TheMenuWritesAnEntryStartingMinimisedAndRemovesItAgain) {
    const fs::path config = rig.temp / "config";
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config);
    const fs::path entry = config / "autostart" / (std::string(kDesktopId) + ".desktop");
    EXPECT_FALSE(Tray().AutostartAction().isChecked());

    ClickStartWithTheDesktop();
    ASSERT_TRUE(fs::is_regular_file(entry));
    EXPECT_TRUE(Tray().AutostartAction().isChecked());
    const auto text = ReadWholeFile(entry);
    ASSERT_TRUE(text.ok());
    const std::string exec = ExecLine(*text);
    EXPECT_EQ(exec, QCoreApplication::applicationFilePath().toStdString() + " -HIDE");
    EXPECT_TRUE(StartsHidden(exec)) << "the entry starts the program minimised";
    ExpectValidEntry(entry);

    ClickStartWithTheDesktop();
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(Tray().AutostartAction().isChecked());
    EXPECT_TRUE(rig.notices.Notices().empty());
}

TEST_F(AutostartTest, WithoutXdgConfigHomeTheEntryGoesUnderHome) {
    ScopedEnvironment home("HOME", rig.temp / "home");
    // A relative XDG_CONFIG_HOME is invalid and is ignored as if unset.
    const std::optional<fs::path> xdgValues[] = {std::nullopt, fs::path("relative")};
    const fs::path entry = rig.temp / "home/.config/autostart/com.novu.gmouse.desktop";
    for (const std::optional<fs::path>& xdgValue : xdgValues) {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", xdgValue);
        ClickStartWithTheDesktop();
        EXPECT_TRUE(fs::is_regular_file(entry));
        ClickStartWithTheDesktop();
        EXPECT_FALSE(fs::exists(entry));
    }
}

TEST_F(AutostartTest, TheMenuShowsAnEntryMadeOrRemovedOutsideTheProgram) {
    const fs::path config = rig.temp / "config";
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config);
    ClickStartWithTheDesktop();
    ASSERT_TRUE(Tray().AutostartAction().isChecked());
    fs::remove(config / "autostart" / "com.novu.gmouse.desktop");

    QMenu& menu = Tray().Menu();
    menu.popup(QPoint(0, 0));
    EXPECT_FALSE(Tray().AutostartAction().isChecked());
    menu.close();
}

TEST_F(AutostartTest, AnEntryThatCannotBeWrittenIsReportedAndLeftUnchecked) {
    // A file where the configuration folder should be.
    const fs::path config = rig.temp / "config";
    ASSERT_TRUE(WriteFileAtomically(config, "not a folder").ok());
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config);

    ClickStartWithTheDesktop();
    EXPECT_FALSE(Tray().AutostartAction().isChecked());
    const auto notices = rig.notices.Notices();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].kind, RecordedNotices::Kind::MessageBox);
    EXPECT_NE(notices[0].text.find("autostart"), std::string::npos) << notices[0].text;
}

// Program paths the Exec key must quote: blanks, the characters reserved inside quotes, and a
// percent sign that would otherwise be a field code.
TEST(AutostartEntry, ProgramPathsAreQuotedAsTheDesktopEntryFormatWants) {
    struct Case {
        const char* program;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/novu-gmouse", "/usr/bin/novu-gmouse -HIDE"},
        {"/opt/My Apps/novu-gmouse", "\"/opt/My Apps/novu-gmouse\" -HIDE"},
        {"/opt/a$b\"c/novu-gmouse", "\"/opt/a\\\\$b\\\\\"c/novu-gmouse\" -HIDE"},
        {"/opt/100%/novu-gmouse", "\"/opt/100%%/novu-gmouse\" -HIDE"},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string text = Autostart::EntryText(c.program);
        EXPECT_EQ(ExecLine(text), c.exec);
        const fs::path file = temp / "entry.desktop";
        ASSERT_TRUE(WriteFileAtomically(file, text).ok());
        ExpectValidEntry(file);
    }
}

// The menu entry the package installs names the program as the program names itself, so the
// desktop groups the running window under that entry and shows its icon.
TEST(DesktopEntry, MatchesTheProgramsOwnNames) {
    const fs::path file = NOVU_DESKTOP_ENTRY;
    EXPECT_EQ(file.stem().string(), kDesktopId);
    const auto text = ReadWholeFile(file);
    ASSERT_TRUE(text.ok());
    EXPECT_NE(text->find("\nStartupWMClass=" + std::string(kApplicationName) + "\n"),
              std::string::npos);
    EXPECT_NE(text->find("\nIcon=" + std::string(kDesktopId) + "\n"), std::string::npos);
    EXPECT_NE(text->find("\nExec=" + std::string(kApplicationName) + "\n"), std::string::npos);
}

}  // namespace
}  // namespace novu::test
