#pragma once

#include <memory>

#include "base/code_pages.h"
#include "base/file_save_support.h"
#include "base/real_clock.h"
#include "device/hid.h"
#include "device/pointer_settings.h"
#include "device/thread_scheduling.h"
#include "platform/process_info.h"
#include "platform/termination_requests.h"
#include "platform/wake_signal.h"
#include "sound/peak_meter.h"

namespace novu {

// The system's backend of each seam, chosen here and nowhere else: the window and the tool
// never construct an OS class themselves. A system without a backend for a seam gets its
// null backend, which lists nothing, sets nothing and says so.

// The HID devices of the system: enumeration, opening and hot-plug.
std::unique_ptr<HidBus> MakeHidBus();
// The desktop's pointer speed and wheel scroll lines.
std::unique_ptr<PointerSettings> MakePointerSettings();
// What wakes the window's event loop for work posted from other threads.
std::unique_ptr<WakeSignal> MakeWakeSignal();
// What the system says about the running process.
std::unique_ptr<ProcessInfo> MakeProcessInfo();
// The system's requests to end the program; one per process.
std::unique_ptr<TerminationRequests> MakeTerminationRequests();
// The peak meter of the default audio output.
std::unique_ptr<PeakMeter> MakePeakMeter();
// What the device threads ask for timely scheduling; one per process (the backend keeps the
// process-wide limits it sets and its bus connection).
std::unique_ptr<ThreadScheduling> MakeThreadScheduling();
// The system's code-page converter, for files in a legacy code page; null without one.
std::unique_ptr<CodePageConverter> MakeCodePageConverter();
// Flushing replaced files to the disk and telling which process left a temporary file; null
// without it.
std::unique_ptr<FileSaveSupport> MakeFileSaveSupport();
// How the real clock sleeps to its deadlines.
RealClockOptions PlatformClockOptions();

}  // namespace novu
