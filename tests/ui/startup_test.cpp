/*
 * Drives the whole program against a virtual mouse on a virtual clock and checks start-up, closing
 * and wake-up from outside, through what the mouse received, which notices were recorded and what
 * the window shows. Most tests build an AppRig, start it, then wait for the window's uploads and
 * let queued calls run before they assert, because uploads and device threads report back to the
 * window through queued calls. A few build the program by hand on their own bus, one that cannot
 * open the mouse or one that cannot watch for hot-plug. Closing tests count set reports from a
 * recorded position, so start-up traffic does not affect them.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QSignalSpy>

#include "base/text.h"
#include "device/feature_transport.h"
#include "emulator/image_decoder.h"
#include "i18n/languages.h"
#include "platform/backends.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

using Report = std::array<std::uint8_t, 8>;

// Byte 1 of a set report holds the command and byte 2 its step; an empty step matches on the
// command alone, as is done for the close-device report.
bool IsCommand(const Report& r, std::uint8_t command, std::optional<std::uint8_t> step = {}) {
    return r[1] == command && (!step || r[2] == *step);
}

// Started() has already waited for the start-up upload, so one finished upload and one finish at
// the mouse show the configuration went out exactly once.
TEST(Startup, FirstUploadWritesTheConfigurationIntoTheMouse) {
    AppRig rig;
    CNOVU_GMouseApp& app = rig.Started();

    EXPECT_FALSE(app.Ended());
    EXPECT_EQ(rig.Window().Uploads().Finished(), 1);
    EXPECT_TRUE(rig.Window().Uploads().LastWritten());
    EXPECT_EQ(rig.mouse.Finishes(), 1);
    // Decoding the virtual mouse's memory, rather than reading the reports, checks the end result
    // of the whole upload.
    const auto image = DecodeImage(rig.mouse.Memory());
    ASSERT_TRUE(image.ok());
    // The settings in memory are the ones of config.ini.
    const Settings settings = rig.Context().Store().Snapshot();
    EXPECT_EQ(image->lighting.speed, settings.shared.LED_CYCTIME);
    EXPECT_EQ(image->dpi.level, settings.shared.DPI_LEVEL);
    // Bit n of enableMask must match DPI_SET_EN[n]; for example a mask of 0b101 must go with
    // levels 0 and 2 enabled and level 1 disabled.
    for (int level = 0; level < kDpiLevels; ++level) {
        EXPECT_EQ((image->dpi.enableMask >> level) & 1,
                  settings.shared.DPI_SET_EN[static_cast<std::size_t>(level)] ? 1 : 0);
    }
    EXPECT_TRUE(rig.notices.Notices().empty());
    // Start-up is over: warnings are placed by the window from now on.
    EXPECT_FALSE(rig.Window().Warnings().StartupPhase());
    EXPECT_TRUE(rig.Window().isVisible());
    EXPECT_EQ(rig.Window().windowTitle(), QStringLiteral("NOVU GMouse"));
}

TEST(Startup, TheDeviceThreadsFollowTheMouseOnceItIsOpen) {
    AppRig rig;
    rig.Started();
    const int repaints = rig.Window().RepaintRequests();
    // Taken before the input is queued, so the wait below can ask for exactly one more handled
    // report.
    const std::uint64_t handled = rig.Context().Threads().ReportsHandled();
    // A press of hardware key 2 reporting DPI level 3.
    ASSERT_TRUE(rig.mouse.QueueInput(rig.clock.Now() + Ms(1), ButtonEventReport(2, false, 3)).ok());
    // Waits until the device threads have handled one more report, with a deadline one second
    // ahead on the rig's clock; Settle then lets the queued call reach the window before the
    // store, config.ini and the repaint count are read.
    ASSERT_TRUE(rig.Context().Threads().WaitUntilSettled(handled + 1, rig.clock.Now() + Ms(1000)));
    Settle();
    EXPECT_EQ(rig.Context().Store().Snapshot().shared.DPI_LEVEL, 3);
    // The default 5 differs from the expected 3, so reading back 3 shows the key was written
    // rather than defaulted.
    EXPECT_EQ(rig.Context().Ini().GetNumber(rig.data.ConfigIni(), "ShareData", "DPI_LEVEL", 5), 3);
    EXPECT_GT(rig.Window().RepaintRequests(), repaints);  // told on the window's thread
}

TEST(Startup, ApplyIsRefusedWhileTheStartupUploadRuns) {
    AppRig rig;
    // Make without Start, so the lock can be taken before the start-up upload begins.
    rig.Make();
    // Holding the upload lock keeps the start-up upload waiting, so it is still running when
    // Apply is clicked.
    ClockMutex& writing = rig.Context().Uploads().WriteLock();
    writing.lock();
    // Start returns while the upload is blocked on the lock, so the start-up upload does not run
    // on this thread.
    ASSERT_TRUE(rig.app->Start());
    EXPECT_TRUE(rig.Window().Uploads().Running());
    // Apply is refused and nothing is queued behind it: after the lock is released only one finish
    // reaches the mouse.
    EXPECT_FALSE(rig.Window().Uploads().Apply());
    writing.unlock();
    rig.FinishUploads();

    EXPECT_EQ(rig.Window().Uploads().Finished(), 1);
    EXPECT_EQ(rig.mouse.Finishes(), 1);
    // Once the first upload has finished, Apply is accepted and its upload reaches the mouse as
    // the second finish.
    EXPECT_TRUE(rig.Window().Uploads().Apply());
    rig.FinishUploads();
    EXPECT_EQ(rig.mouse.Finishes(), 2);
}

TEST(Startup, WithoutTheMouseItWarnsAndEndsWithoutSendingAnything) {
    AppRig rig;
    // The mouse on the bus calls itself something else: discovery does not take it.
    rig.Make();
    // Written after Make and before Start, so discovery looks for this name, which the virtual
    // mouse does not report.
    ASSERT_TRUE(rig.Context().Ini().WriteString(rig.data.ConfigIni(), "PRODUCTNAME", "DevString",
                                                "Another Mouse"));
    EXPECT_FALSE(rig.app->Start());

    EXPECT_TRUE(rig.app->Ended());
    EXPECT_EQ(rig.app->ExitCode(), kExitNotStarted);
    const auto notices = rig.notices.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, RecordedNotices::Kind::WarningText);
    // rfind from position 0 checks that the warning starts with this text; more text may follow
    // it.
    EXPECT_EQ(notices[0].text.rfind("Please connect the mouse: NOVU GMouse", 0), 0u);
    // No exchange of any kind happened, so the mouse was never read or written.
    EXPECT_TRUE(rig.mouse.Exchanges().empty());
    EXPECT_EQ(rig.Window().Uploads().Finished(), 0);
    EXPECT_FALSE(rig.app->Tray().Added());
    EXPECT_FALSE(rig.Window().isVisible());
}

TEST(Startup, AMissingLanguageTextFileEndsTheProgramBeforeTheMouseIsOpened) {
    AppRig rig;
    rig.Make();
    // The language index is VER_SEL from config.ini, or 5 if the key is missing; the matching text
    // file is removed so start-up fails before discovery.
    const int language = rig.Context().Ini().GetNumber(rig.data.ConfigIni(), "Init", "VER_SEL", 5);
    const std::filesystem::path texts = LanguageTextFile(rig.data, language);
    ASSERT_TRUE(std::filesystem::remove(texts));
    EXPECT_FALSE(rig.app->Start());

    EXPECT_EQ(rig.app->ExitCode(), kExitNotStarted);
    const auto notices = rig.notices.Notices();
    // Two notices in order: a message box with this fixed text, then a warning that names the
    // missing file's path.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, RecordedNotices::Kind::MessageBox);
    EXPECT_EQ(notices[0].text, "找不到配置文件");
    EXPECT_EQ(notices[1].kind, RecordedNotices::Kind::WarningText);
    EXPECT_NE(notices[1].text.find(texts.string()), std::string::npos) << notices[1].text;
    EXPECT_TRUE(rig.mouse.Exchanges().empty());
    EXPECT_FALSE(rig.Window().isVisible());
}

// A bus that lists the mouse but cannot open it, as without the udev rule.
class RefusingBus final : public HidBus {
public:
    explicit RefusingBus(VirtualMouse& mouse) : mouse_(mouse) {}
    // Lists both interfaces at one path, so discovery finds the mouse and goes on to open it.
    Result<std::vector<HidInterfaceInfo>> Enumerate() override {
        return std::vector<HidInterfaceInfo>{
            mouse_.Describe(MouseInterface::Input, "/dev/hidraw7"),
            mouse_.Describe(MouseInterface::Feature, "/dev/hidraw7")};
    }
    // Every open fails with a System fault; the no-mouse warning is expected to carry this text.
    Result<std::unique_ptr<HidDevice>> Open(const std::string& path, HidAccess) override {
        return MakeError(Fault::System, "cannot open " + path + ": Permission denied (udev rule)");
    }
    // Watching succeeds and does nothing, so only the open failure is reported.
    Result<void> StartWatching(std::function<void(const HidChange&)>) override { return Ok(); }
    void StopWatching() override {}

private:
    VirtualMouse& mouse_;
};

// The virtual bus, except that it cannot watch for hot-plug (no udev monitor).
class DeafBus final : public HidBus {
public:
    explicit DeafBus(HidBus& bus) : bus_(bus) {}
    // Enumerate and Open are passed to the wrapped bus unchanged; only StartWatching fails.
    Result<std::vector<HidInterfaceInfo>> Enumerate() override { return bus_.Enumerate(); }
    Result<std::unique_ptr<HidDevice>> Open(const std::string& path, HidAccess access) override {
        return bus_.Open(path, access);
    }
    Result<void> StartWatching(std::function<void(const HidChange&)>) override {
        return MakeError(Fault::System, "cannot start the udev monitor");
    }
    void StopWatching() override {}

private:
    HidBus& bus_;
};

TEST(Startup, AHotPlugWatchThatCannotStartIsReportedAndTheProgramRunsOn) {
    VirtualClock clock;
    VirtualMouse mouse(clock, 1);
    VirtualBus virtualBus(mouse);
    DeafBus bus(virtualBus);
    TempFolder temp;
    RecordedNotices notices;
    PreparedFiles files;
    CNOVU_GMouseApp app({}, MakeDataFolder(temp / "skins"),
                        AppSeams{&clock, &bus, &notices, &files, false, {}, nullptr});
    // Start still succeeds: a watch that cannot start gives one notice and does not end the
    // program.
    ASSERT_TRUE(app.Start());
    app.Window().Uploads().WaitForAll();
    const auto shown = notices.Notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Unplugging the mouse will not be noticed: cannot start the udev monitor");
    // The streamed text is printed only if the expectation fails.
    EXPECT_EQ(mouse.Finishes(), 1) << "the start-up upload ran";
    app.RunClosingSequence();
}

TEST(Startup, TheNoMouseWarningSaysWhyTheMouseCouldNotBeOpened) {
    VirtualClock clock;
    VirtualMouse mouse(clock, 1);
    RefusingBus bus(mouse);
    TempFolder temp;
    RecordedNotices notices;
    PreparedFiles files;
    CNOVU_GMouseApp app({}, MakeDataFolder(temp / "skins"),
                        AppSeams{&clock, &bus, &notices, &files, false, {}, nullptr});
    // Start fails because Open is refused, and the single notice carries the reason that Open
    // returned.
    EXPECT_FALSE(app.Start());
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_NE(notices.Notices()[0].text.find("Permission denied (udev rule)"), std::string::npos);
}

TEST(Startup, TheEmulatedMouseIsFoundWhateverTheLengthOfDevString) {
    // DevString has a 30-character buffer: both the emulated mouse's name and the string
    // discovery looks for keep its first 29 characters.
    const std::string devString = "NOVU GMouse Wireless Edition 2";
    // Keeps the string at exactly the buffer length, so the cut to 29 characters really happens on
    // both sides.
    ASSERT_EQ(devString.size(), 30u);
    VirtualClock clock;
    TempFolder temp;
    RecordedNotices notices;
    PreparedFiles files;
    const DataFolder data = MakeDataFolder(temp / "skins");
    ASSERT_TRUE(IniFiles().WriteString(data.ConfigIni(), "PRODUCTNAME", "DevString", devString));
    AppOptions options;
    options.emulate = true;
    // No bus is passed; with emulate set the program finds its own emulated mouse.
    CNOVU_GMouseApp app(options, data,
                        AppSeams{&clock, nullptr, &notices, &files, false, {}, nullptr});

    ASSERT_TRUE(app.Start());
    app.Window().Uploads().WaitForAll();
    Settle();
    EXPECT_TRUE(notices.Notices().empty());
    EXPECT_TRUE(app.Window().isVisible());
    EXPECT_EQ(app.Window().Uploads().Finished(), 1);
    // Checks that discovery compared the product string and found a match, not only that start-up
    // succeeded.
    EXPECT_TRUE(app.Context().Link().ProductStringMatched());
}

TEST(Startup, VariantZeroStartsFromTheFactorySettings) {
    // Variant 0 of the virtual mouse; the other tests use the default, 1.
    AppRig rig(/*variant=*/0);
    rig.Make();
    IniFiles& ini = rig.Context().Ini();
    // CurConfig 2 and K0 9 are written before Start, so the checks below show that start-up
    // replaced them.
    ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "Init", "CurConfig", 2));
    ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "Config1", "K0", 9));
    ASSERT_TRUE(rig.app->Start());
    rig.FinishUploads();

    // Exactly tips 2 and 3 were recorded, in that order.
    EXPECT_EQ(rig.notices.Tips(), (std::vector<int>{2, 3}));
    const Settings settings = rig.Context().Store().Snapshot();
    EXPECT_EQ(settings.CurConfig, 0);
    // Profile index 1 is compared with section Config1 of the reset file, both in memory and in
    // config.ini.
    const int factory = ini.GetNumber(rig.data.ConfigResetIni(), "Config1", "K0", 10);
    EXPECT_EQ(settings.profiles[1].K[0], factory);
    EXPECT_EQ(ini.GetNumber(rig.data.ConfigIni(), "Config1", "K0", 10), factory);
    EXPECT_EQ(rig.mouse.Finishes(), 1);
}

TEST(Startup, HideOnTheCommandLineStartsMinimised) {
    AppOptions options;
    options.startHidden = true;
    AppRig rig(1, options);
    rig.Started();
    Settle();
    EXPECT_TRUE(rig.Window().isMinimized());

    // A second rig without startHidden shows that the minimised state comes from the option alone.
    AppRig plain;
    plain.Started();
    Settle();
    EXPECT_FALSE(plain.Window().isMinimized());
}

TEST(Closing, SendsFinishIdleAndCloseDeviceLast) {
    AppRig rig;
    CNOVU_GMouseApp& app = rig.Started();
    int endedWith = -1;
    // The lambda records the code passed with ended; the initial -1 shows whether it was emitted
    // at all.
    QObject::connect(&app, &CNOVU_GMouseApp::ended, [&](int code) { endedWith = code; });
    const std::size_t before = rig.SetReports().size();

    app.RunClosingSequence();

    const auto reports = rig.SetReports();
    // Exactly three new set reports, in order: memory finish, memory idle, then close device.
    ASSERT_EQ(reports.size(), before + 3);
    EXPECT_TRUE(IsCommand(reports[before], command::kMemoryAccess, memory_step::kFinish));
    EXPECT_TRUE(IsCommand(reports[before + 1], command::kMemoryAccess, memory_step::kIdle));
    EXPECT_TRUE(IsCommand(reports[before + 2], command::kCloseDevice));
    EXPECT_EQ(endedWith, 0);
    EXPECT_FALSE(app.Tray().Added());
    EXPECT_FALSE(rig.Window().isVisible());
}

TEST(Closing, ATerminationSignalRunsTheClosingSequence) {
    AppRig rig;
    CNOVU_GMouseApp& app = rig.Started();
    // The watcher turns the process signal into its requested signal; CloseOnRequest links that to
    // the closing sequence.
    TerminationWatcher termination(MakeTerminationRequests());
    app.CloseOnRequest(termination);
    QSignalSpy requested(&termination, &TerminationWatcher::requested);
    const std::size_t before = rig.SetReports().size();

    ASSERT_EQ(::raise(SIGTERM), 0);
    // Runs the event loop for up to 5000 ms until requested is emitted; its first argument is the
    // signal's name.
    ASSERT_TRUE(requested.wait(5000));

    EXPECT_EQ(requested.at(0).at(0).toString(), "SIGTERM");
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.ExitCode(), 0);
    const auto reports = rig.SetReports();
    ASSERT_EQ(reports.size(), before + 3);
    EXPECT_TRUE(IsCommand(reports[before], command::kMemoryAccess, memory_step::kFinish));
    EXPECT_TRUE(IsCommand(reports[before + 1], command::kMemoryAccess, memory_step::kIdle));
    EXPECT_TRUE(IsCommand(reports[before + 2], command::kCloseDevice));
}

TEST(Closing, TheCloseControlRunsTheClosingSequence) {
    AppRig rig;
    CNOVU_GMouseApp& app = rig.Started();
    const SkinLayout& header = rig.Window().Layouts()[kButtonPage];
    // Clicks the centre of the close entry in the button page's layout, as a user would.
    Click(rig.Window(), CentreOf(header, header_entry::kClose));
    EXPECT_TRUE(app.Ended());
    EXPECT_TRUE(IsCommand(rig.SetReports().back(), command::kCloseDevice));
}

TEST(Closing, RemovingTheMouseEndsTheProgramWithoutClosingReports) {
    AppRig rig;
    CNOVU_GMouseApp& app = rig.Started();
    int endedWith = -1;
    QObject::connect(&app, &CNOVU_GMouseApp::ended, [&](int code) { endedWith = code; });
    const std::size_t before = rig.SetReports().size();

    // The program ends only after Settle delivers the queued notice to the window; no closing
    // reports follow, since the mouse is gone.
    rig.bus.Unplug();  // tells the watcher on this thread; the window hears of it queued
    EXPECT_FALSE(app.Ended());
    Settle();

    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(endedWith, 0);
    EXPECT_EQ(rig.SetReports().size(), before);
    EXPECT_FALSE(rig.Window().isVisible());
}

TEST(PowerBroadcast, WakingUpSendsTheImageAgain) {
    AppRig rig;
    CNOVU_GMouseApp& app = rig.Started();
    // Going to sleep sends no image, so the finish count stays at 1; waking up sends the image
    // again and makes it 2.
    app.Power().PrepareForSleep(true);
    rig.FinishUploads();
    EXPECT_EQ(rig.mouse.Finishes(), 1);
    app.Power().PrepareForSleep(false);
    rig.FinishUploads();
    EXPECT_EQ(rig.mouse.Finishes(), 2);
}

}  // namespace
}  // namespace novu::test
