#include "platform/backends.h"

#include "platform/null/null_hid_bus.h"
#include "platform/null/null_peak_meter.h"
#include "platform/null/null_pointer_settings.h"
#include "platform/null/null_process_info.h"
#include "platform/null/null_wake_signal.h"

#if defined(__linux__)
#include "platform/linux/event_fd_wake_signal.h"
#include "platform/linux/iconv_code_pages.h"
#include "platform/linux/linux_hid_bus.h"
#include "platform/linux/linux_process_info.h"
#include "platform/linux/linux_thread_scheduling.h"
#include "platform/linux/monotonic_sleep.h"
#include "platform/linux/posix_file_save_support.h"
#include "platform/linux/pulse_peak_meter.h"
#include "platform/linux/realtime_kit.h"
#endif

namespace novu {

std::unique_ptr<HidBus> MakeHidBus() {
#if defined(__linux__)
    return std::make_unique<LinuxHidBus>();
#else
    return std::make_unique<NullHidBus>();
#endif
}

std::unique_ptr<PointerSettings> MakePointerSettings() {
    // No desktop backend yet: a full upload then leaves the pointer speed and wheel lines
    // alone.
    return std::make_unique<NullPointerSettings>();
}

std::unique_ptr<WakeSignal> MakeWakeSignal() {
#if defined(__linux__)
    return std::make_unique<EventFdWakeSignal>();
#else
    return std::make_unique<NullWakeSignal>();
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
    options.sleepUntil = SleepUntilMonotonic;
#endif
    return options;
}

}  // namespace novu
