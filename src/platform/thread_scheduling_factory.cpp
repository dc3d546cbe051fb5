/*
 * Picks the thread-scheduling backend at compile time: on Linux the kernel scheduler with
 * RealtimeKit on the system bus as its connector, elsewhere NoThreadScheduling.
 */
#include "platform/thread_scheduling_factory.h"

#if defined(__linux__)
#include "platform/linux/linux_thread_scheduling.h"
#include "platform/linux/realtime_kit.h"
#endif

namespace novu {

std::unique_ptr<ThreadScheduling> MakeThreadScheduling() {
#if defined(__linux__)
    return std::make_unique<LinuxThreadScheduling>(std::make_unique<KernelScheduler>(),
                                                   &SdBusRealtimeKit::ConnectSystemBus);
#else
    return std::make_unique<NoThreadScheduling>();
#endif
}

}  // namespace novu
