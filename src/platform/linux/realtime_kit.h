#pragma once

#include <cstdint>
#include <memory>

#include "base/result.h"

typedef struct sd_bus sd_bus;

namespace novu {

// The RealtimeKit service (org.freedesktop.RealtimeKit1 on the system bus): the way a desktop
// program without privileges gets real-time or a raised priority for one of its threads.
// The service refuses a process that has no RLIMIT_RTTIME hard limit, or one above
// RTTimeUSecMax, and priorities beyond its own maxima.
class RealtimeKit {
public:
    virtual ~RealtimeKit() = default;

    virtual Result<int> MaxRealtimePriority() = 0;
    virtual Result<int> MinNiceLevel() = 0;
    virtual Result<std::int64_t> RTTimeUSecMax() = 0;
    // `thread` is the kernel's thread ID (gettid) of a thread of the calling process.
    virtual Result<void> MakeThreadRealtime(std::uint64_t thread, std::uint32_t priority) = 0;
    virtual Result<void> MakeThreadHighPriority(std::uint64_t thread, std::int32_t nice) = 0;
};

// The service reached through sd-bus.
class SdBusRealtimeKit final : public RealtimeKit {
public:
    // Takes over `bus`, a started connection to the bus (or peer) that serves RealtimeKit.
    explicit SdBusRealtimeKit(sd_bus* bus);
    ~SdBusRealtimeKit() override;
    SdBusRealtimeKit(const SdBusRealtimeKit&) = delete;
    SdBusRealtimeKit& operator=(const SdBusRealtimeKit&) = delete;

    // The service on the system bus; an error when no system bus answers.
    static Result<std::unique_ptr<RealtimeKit>> ConnectSystemBus();

    Result<int> MaxRealtimePriority() override;
    Result<int> MinNiceLevel() override;
    Result<std::int64_t> RTTimeUSecMax() override;
    Result<void> MakeThreadRealtime(std::uint64_t thread, std::uint32_t priority) override;
    Result<void> MakeThreadHighPriority(std::uint64_t thread, std::int32_t nice) override;

private:
    template <typename T>
    Result<T> Property(const char* name, char type);
    template <typename... Args>
    Result<void> Call(const char* method, const char* signature, Args... args);

    sd_bus* bus_;
};

}  // namespace novu
