/*
 * Chooses one backend for each seam when the program is built: on Linux the Linux classes,
 * elsewhere the null backends, or null pointers for the code-page converter and file-save support.
 * Pointer settings are also chosen at run time, from the session's environment variables. Each
 * factory builds a new object on every call. The header notes which backends must exist only once
 * per process.
 */
#include "platform/backends.h"

#include "platform/null/null_hid_bus.h"
#include "platform/null/null_peak_meter.h"
#include "platform/null/null_pointer_settings.h"
#include "platform/null/null_process_info.h"
#include "platform/null/null_termination_requests.h"
#include "platform/null/null_wake_signal.h"

#if defined(__linux__)
#include <cstdlib>
#include <filesystem>

#include "platform/linux/desktop_choice.h"
#include "platform/linux/event_fd_wake_signal.h"
#include "platform/linux/gio_pointer_settings.h"
#include "platform/linux/iconv_code_pages.h"
#include "platform/linux/linux_hid_bus.h"
#include "platform/linux/linux_process_info.h"
#include "platform/linux/linux_thread_scheduling.h"
#include "platform/linux/monotonic_sleep.h"
#include "platform/linux/plasma_pointer_settings.h"
#include "platform/linux/posix_file_save_support.h"
#include "platform/linux/pulse_peak_meter.h"
#include "platform/linux/realtime_kit.h"
#include "platform/linux/signal_termination_requests.h"
#include "platform/linux/x11_pointer_settings.h"
#endif

namespace novu {

std::unique_ptr<HidBus> MakeHidBus() {
#if defined(__linux__)
    return std::make_unique<LinuxHidBus>();
#else
    return std::make_unique<NullHidBus>();
#endif
}

#if defined(__linux__)
namespace {

// An unset variable and an empty one both come back as "", so the callers test only `empty()`.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Where KDE keeps the user's settings files: $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path ConfigHome() {
    // XDG_CONFIG_HOME is used as it stands. HOME gets ".config" appended, so HOME=/home/u gives
    // /home/u/.config. With neither set the path is empty, and MakePointerSettings turns that into
    // a null backend that gives the reason.
    if (const std::string home = Environment("XDG_CONFIG_HOME"); !home.empty()) {
        return home;
    }
    if (const std::string home = Environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".config";
    }
    return {};
}

}  // namespace
#endif

std::unique_ptr<PointerSettings> MakePointerSettings() {
#if defined(__linux__)
    // ChooseDesktop decides from XDG_CURRENT_DESKTOP first. DISPLAY and WAYLAND_DISPLAY only
    // decide when the desktop is neither GNOME nor KDE, and they also set `desktop.x11`.
    const DesktopChoice desktop = ChooseDesktop(
        Environment("XDG_CURRENT_DESKTOP"), Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"));
    switch (desktop.kind) {
        case DesktopKind::Gnome:
            return std::make_unique<GioPointerSettings>();
        case DesktopKind::Plasma: {
            const std::filesystem::path home = ConfigHome();
            if (home.empty()) {
                return std::make_unique<NullPointerSettings>(
                    "neither XDG_CONFIG_HOME nor HOME says where the Plasma settings are");
            }
            // The X11 backend is handed to Plasma only when the session has DISPLAY without
            // WAYLAND_DISPLAY; on Wayland it gets nullptr instead. AnnounceOnSessionBus is passed
            // as a function pointer, not called here.
            return std::make_unique<PlasmaPointerSettings>(
                home, &AnnounceOnSessionBus,
                desktop.x11 ? std::make_unique<X11PointerSettings>() : nullptr);
        }
        case DesktopKind::X11:
            return std::make_unique<X11PointerSettings>();
        case DesktopKind::None:
            return std::make_unique<NullPointerSettings>(desktop.reason);
    }
#endif
    // On Linux every DesktopKind case returns, so this is reached only on other systems or for a
    // value outside the enum.
    return std::make_unique<NullPointerSettings>();
}

std::unique_ptr<WakeSignal> MakeWakeSignal() {
#if defined(__linux__)
    return std::make_unique<EventFdWakeSignal>();
#else
    return std::make_unique<NullWakeSignal>();
#endif
}

std::unique_ptr<TerminationRequests> MakeTerminationRequests() {
#if defined(__linux__)
    return std::make_unique<SignalTerminationRequests>();
#else
    return std::make_unique<NullTerminationRequests>();
#endif
}

std::unique_ptr<ProcessInfo> MakeProcessInfo() {
#if defined(__linux__)
    return std::make_unique<LinuxProcessInfo>();
#else
    return std::make_unique<NullProcessInfo>();
#endif
}

std::unique_ptr<PeakMeter> MakePeakMeter() {
#if defined(__linux__)
    return std::make_unique<PulsePeakMeter>();
#else
    return std::make_unique<NullPeakMeter>();
#endif
}

std::unique_ptr<ThreadScheduling> MakeThreadScheduling() {
#if defined(__linux__)
    // The RealtimeKit connector is only stored here. LinuxThreadScheduling calls it on the first
    // request that gets past the direct SCHED_FIFO attempt.
    return std::make_unique<LinuxThreadScheduling>(std::make_unique<KernelScheduler>(),
                                                   &SdBusRealtimeKit::ConnectSystemBus);
#else
    return std::make_unique<NoThreadScheduling>();
#endif
}

std::unique_ptr<CodePageConverter> MakeCodePageConverter() {
#if defined(__linux__)
    return std::make_unique<IconvCodePages>();
#else
    // Null on purpose, as the header says; callers must check before use.
    return nullptr;
#endif
}

std::unique_ptr<FileSaveSupport> MakeFileSaveSupport() {
#if defined(__linux__)
    return std::make_unique<PosixFileSaveSupport>();
#else
    return nullptr;
#endif
}

RealClockOptions PlatformClockOptions() {
    RealClockOptions options;
#if defined(__linux__)
    // Only Linux sets `sleepUntil`; elsewhere RealClockOptions keeps its defaults.
    options.sleepUntil = SleepUntilMonotonic;
#endif
    return options;
}

}  // namespace novu
