// The desktop backends of the pointer speed and wheel lines, each against what it writes to:
// GIO's in-memory settings store, Plasma's files in a private configuration folder, an X
// server of the test's own and a private session bus (all set up by with_desktop.sh).
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/backends.h"
#include "platform/linux/desktop_choice.h"
#include "platform/linux/gio_pointer_settings.h"
#include "platform/linux/plasma_pointer_settings.h"
#include "platform/linux/x11_pointer_settings.h"
#include "platform/x_pointer_control.h"
#include "support/temp_folder.h"
#include "tools/ctl_run.h"

namespace novu {
namespace {

using test::Quote;
using test::RunCtl;

// Each case supplies the desktop name, DISPLAY and WAYLAND_DISPLAY. The name may be a colon list
// ("ubuntu:GNOME") and matches case-insensitively ("kde"), but not by prefix ("GNOMEish"). x11 is
// true only where a display is set and no Wayland socket is. A reason is given exactly when no
// desktop kind is chosen.
TEST(DesktopChoice, FromTheSessionEnvironment) {
    struct Case {
        const char* desktop;
        const char* display;
        const char* wayland;
        DesktopKind kind;
        bool x11;
    };
    const Case cases[] = {
        {"GNOME", "", "wayland-0", DesktopKind::Gnome, false},
        {"ubuntu:GNOME", ":0", "", DesktopKind::Gnome, true},
        {"KDE", ":1", "", DesktopKind::Plasma, true},
        {"kde", ":1", "wayland-0", DesktopKind::Plasma, false},
        {"XFCE", ":0", "", DesktopKind::X11, true},
        {"", ":0", "", DesktopKind::X11, true},
        {"sway", ":0", "wayland-1", DesktopKind::None, false},
        {"GNOMEish", "", "", DesktopKind::None, false},
    };
    for (const Case& c : cases) {
        const DesktopChoice choice = ChooseDesktop(c.desktop, c.display, c.wayland);
        EXPECT_EQ(choice.kind, c.kind) << c.desktop << ' ' << c.display << ' ' << c.wayland;
        EXPECT_EQ(choice.x11, c.x11) << c.desktop;
        EXPECT_EQ(choice.reason.empty(), c.kind != DesktopKind::None) << c.desktop;
    }
    EXPECT_EQ(ChooseDesktop("sway", "", "wayland-1").reason,
              "the Wayland compositor of this session (sway) is not one whose settings are known");
}

TEST(GnomePointerSettings, SpeedInGioSettings) {
    // The in-memory backend is required before anything is written, so the test never touches a
    // real settings store.
    ASSERT_STREQ(std::getenv("GSETTINGS_BACKEND"), "memory");
    GioPointerSettings gnome;
    GSettings* mouse = g_settings_new("org.gnome.desktop.peripherals.mouse");
    // For each slider row, the stored speed is desktopTenths / 10 (a row with -6 stores -0.6), and
    // reading it back gives the row's mouseSpeed.
    for (const SliderMapping& row : kSliderMappings) {
        ASSERT_TRUE(gnome.SetMouseSpeed(row)) << row.slider;
        EXPECT_DOUBLE_EQ(g_settings_get_double(mouse, "speed"), row.desktopTenths / 10.0)
            << row.slider;
        EXPECT_EQ(gnome.MouseSpeed().value(), row.mouseSpeed) << row.slider;
    }
    g_object_unref(mouse);
    const Result<int> lines = gnome.WheelScrollLines();
    // GNOME has no wheel-lines setting, so both the read and the write fail.
    ASSERT_FALSE(lines);
    EXPECT_EQ(lines.error().message, "GNOME has no setting for the lines one wheel notch scrolls");
    EXPECT_FALSE(gnome.SetWheelScrollLines(3));
}

class PlasmaPointerSettingsTest : public ::testing::Test {
protected:
    // The fixture gives each test an empty config folder and replaces the session announcement
    // with a recorder of "file group key".
    test::TempFolder config;
    std::vector<std::string> told;
    PlasmaPointerSettings plasma{
        config.Path(),
        [this](const std::string& file, const std::string& group, const std::string& key) {
            told.push_back(file + " " + group + " " + key);
        }};
};

TEST_F(PlasmaPointerSettingsTest, WritesTheSettingsFilesAndTellsTheSession) {
    // With no files present, the reads fall back to 10 and 3.
    EXPECT_EQ(plasma.MouseSpeed().value(), 10) << "no file yet: Plasma's default";
    EXPECT_EQ(plasma.WheelScrollLines().value(), 3);

    config.Write("kcminputrc",
                 "[Mouse]\ncursorSize=24\n\n[Libinput][1133][49271][Optical Mouse]\n"
                 "PointerAcceleration=0.2\n\n[Libinput][1739][52619][Touchpad]\n"
                 "TapToClick=true\n");
    config.Write("kdeglobals", "[General]\nColorScheme=Dark\n");
    // Slider 3 writes -0.6 to [Mouse] XLbInptPointerAcceleration and to PointerAcceleration in
    // every Libinput group, touchpad included, keeping each other line.
    ASSERT_TRUE(plasma.SetMouseSpeed(SliderMappingOf(3)));
    ASSERT_TRUE(plasma.SetWheelScrollLines(7));
    EXPECT_EQ(config.Read("kcminputrc"),
              "[Mouse]\ncursorSize=24\nXLbInptPointerAcceleration=-0.6\n\n"
              "[Libinput][1133][49271][Optical Mouse]\nPointerAcceleration=-0.6\n\n"
              "[Libinput][1739][52619][Touchpad]\nTapToClick=true\nPointerAcceleration=-0.6\n");
    EXPECT_EQ(config.Read("kdeglobals"),
              "[General]\nColorScheme=Dark\n\n[KDE]\nWheelScrollLines=7\n");
    // The speed is read back through the slider mapping, so -0.6 comes back as 4.
    EXPECT_EQ(plasma.MouseSpeed().value(), 4);
    EXPECT_EQ(plasma.WheelScrollLines().value(), 7);
    // One announcement per file, for the [Mouse] key and the wheel key only; the per-device
    // Libinput groups are not announced.
    EXPECT_EQ(told, (std::vector<std::string>{"kcminputrc Mouse XLbInptPointerAcceleration",
                                              "kdeglobals KDE WheelScrollLines"}));

    // Values are written in their shortest form: slider 0 gives "-1" and slider 6 gives "0", never
    // "-1.0" or "0.0".
    for (const auto& [slider, text] :
         std::map<int, std::string>{{0, "-1"}, {2, "-0.8"}, {6, "0"}, {7, "0.2"}, {11, "1"}}) {
        ASSERT_TRUE(plasma.SetMouseSpeed(SliderMappingOf(slider)));
        EXPECT_NE(config.Read("kcminputrc").find("XLbInptPointerAcceleration=" + text + "\n"),
                  std::string::npos)
            << slider;
    }
}

TEST(PlasmaPointerSettings, AFolderThatCannotBeWrittenIsAnError) {
    test::TempFolder home;
    // Under a plain file no folder can be made, whoever runs the test.
    const std::filesystem::path config = home.Write("file", "") / "config";
    std::vector<std::string> told;
    PlasmaPointerSettings plasma(config, [&told](const std::string& file, const std::string&,
                                                 const std::string&) { told.push_back(file); });
    const Result<void> written = plasma.SetWheelScrollLines(5);
    ASSERT_FALSE(written);
    EXPECT_EQ(
        written.error().message,
        "the Plasma settings file " + (config / "kdeglobals").string() + " could not be written");
    EXPECT_FALSE(plasma.SetMouseSpeed(SliderMappingOf(6)));
    // A failed write must announce nothing, for either setting.
    EXPECT_TRUE(told.empty()) << "nothing changed, nothing told";
}

// What the session bus carried while `act` ran: the member, path and arguments of each
// signal of Plasma's two interfaces.
std::vector<std::string> SignalsDuring(const std::function<void()>& act) {
    // Opens the user's session bus, subscribes to both interfaces, runs act, then pumps the bus
    // until two signals arrive or ten seconds pass.
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) {
        ADD_FAILURE() << "no session bus";
        return {};
    }
    std::vector<std::string> seen;
    // A lambda with no captures converts to the plain function pointer sd-bus expects; the list
    // travels through the data pointer.
    auto record = [](sd_bus_message* m, void* data, sd_bus_error*) -> int {
        auto& out = *static_cast<std::vector<std::string>*>(data);
        std::string text =
            std::string(sd_bus_message_get_member(m)) + " " + sd_bus_message_get_path(m);
        // Two kinds of signal are recognised: one with two integers, and one with a map from group
        // to key list, from which only the first group and its first key are taken.
        if (sd_bus_message_has_signature(m, "ii")) {
            int type = 0;
            int category = 0;
            sd_bus_message_read(m, "ii", &type, &category);
            text += " " + std::to_string(type) + " " + std::to_string(category);
        } else if (sd_bus_message_enter_container(m, 'a', "{saay}") > 0 &&
                   sd_bus_message_enter_container(m, 'e', "saay") > 0) {
            const char* group = nullptr;
            sd_bus_message_read(m, "s", &group);
            sd_bus_message_enter_container(m, 'a', "ay");
            const void* key = nullptr;
            std::size_t size = 0;
            sd_bus_message_read_array(m, 'y', &key, &size);
            text +=
                std::string(" ") + group + " " + std::string(static_cast<const char*>(key), size);
        }
        out.push_back(text);
        return 0;
    };
    EXPECT_GE(sd_bus_add_match(bus, nullptr, "type='signal',interface='org.kde.KGlobalSettings'",
                               record, &seen),
              0);
    EXPECT_GE(sd_bus_add_match(bus, nullptr, "type='signal',interface='org.kde.kconfig.notify'",
                               record, &seen),
              0);
    act();
    // The signals come back through the bus daemon: wait for both, a long while at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        // sd_bus_process returns 0 when nothing was pending; the wait then blocks for at most
        // 100000 µs, that is 0.1 s.
        if (sd_bus_process(bus, nullptr) == 0) {
            sd_bus_wait(bus, 100000);
        }
    }
    sd_bus_flush_close_unref(bus);
    return seen;
}

TEST(PlasmaAnnounce, OnTheSessionBusAndWithoutOne) {
    const auto seen =
        SignalsDuring([] { AnnounceOnSessionBus("kdeglobals", "KDE", "WheelScrollLines"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"ConfigChanged /kdeglobals KDE WheelScrollLines",
                                              "notifyChange /KGlobalSettings 3 0"}));

    // The real bus address is saved, then pointed at a socket path that does not exist in the
    // temporary folder.
    const std::string address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    test::TempFolder config;
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (config / "none").string()).c_str(), 1);
    PlasmaPointerSettings plasma(config.Path(), &AnnounceOnSessionBus);
    EXPECT_TRUE(plasma.SetWheelScrollLines(4)) << "nobody to tell is no failure";
    // Restored before the checks, so a failed check cannot leave later tests without a bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    EXPECT_EQ(config.Read("kdeglobals"), "[KDE]\nWheelScrollLines=4\n");
}

TEST(X11PointerSettings, AccelerationOfTheXServer) {
    X11PointerSettings x11;
    const auto before = test::ReadPointerControl();
    ASSERT_TRUE(before);
    for (const SliderMapping& row : kSliderMappings) {
        ASSERT_TRUE(x11.SetMouseSpeed(row)) << row.slider;
        const auto control = test::ReadPointerControl();
        ASSERT_TRUE(control);
        // Cross-multiplied to stay in integers: accelTenths 15 against 3/2 gives 3 × 10 = 15 × 2.
        EXPECT_EQ(control->numerator * 10, row.accelTenths * control->denominator) << row.slider;
        EXPECT_EQ(control->threshold, before->threshold) << "the threshold is the user's";
        // A row with mouseSpeed 0 reads back as 1.
        EXPECT_EQ(x11.MouseSpeed().value(), std::max(row.mouseSpeed, 1)) << row.slider;
    }
    EXPECT_FALSE(x11.WheelScrollLines());

    const std::string name = std::getenv("DISPLAY");
    // No server answers on :9999, so opening the display fails; DISPLAY is restored before the
    // assertions.
    setenv("DISPLAY", ":9999", 1);
    const Result<void> closed = x11.SetMouseSpeed(SliderMappingOf(6));
    setenv("DISPLAY", name.c_str(), 1);
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.error().message, "the X display :9999 could not be opened");
}

// The command-line upload with the backend the session's environment picks.
class CtlUploadToTheDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        // The upload runs on a copy of the shipped data, and XDG_CONFIG_HOME sends the Plasma
        // files to the test's own folder.
        std::filesystem::copy(NOVU_SHIPPED_DATA, data.Path(),
                              std::filesystem::copy_options::recursive);
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    }
    // Clears the desktop a test set, so it cannot carry into the next test.
    void TearDown() override { unsetenv("XDG_CURRENT_DESKTOP"); }
    test::CtlRun Upload(const std::string& options = "") const {
        return RunCtl("--data-dir " + Quote(data.Path().string()) + " --emulate upload " + options);
    }

    test::TempFolder data;
    test::TempFolder config;
};

TEST_F(CtlUploadToTheDesktop, PlasmaGetsBothAndNoDesktopLeavesItAlone) {
    setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    // --no-desktop must leave the desktop untouched, so no kdeglobals file is created.
    const auto skipped = Upload("--no-desktop");
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_FALSE(std::filesystem::exists(config / "kdeglobals"));

    const auto run = Upload();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("could not be applied"), std::string::npos) << run.err;
    EXPECT_NE(config.Read("kdeglobals").find("WheelScrollLines="), std::string::npos);
    EXPECT_NE(config.Read("kcminputrc").find("XLbInptPointerAcceleration="), std::string::npos);
}

TEST_F(CtlUploadToTheDesktop, AnX11SessionTellsWhatItCannotTake) {
    // No desktop is set here, so the backend follows the session's own environment. The speed is
    // applied without complaint, while the wheel lines yield exactly one warning and the status
    // stays 0.
    const auto run = Upload();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("warning: The wheel scroll lines could not be applied: an X11 session "
                           "has no setting for the lines one wheel notch scrolls.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("pointer speed"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace novu
