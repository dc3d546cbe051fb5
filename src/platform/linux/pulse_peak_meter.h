#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "sound/peak_meter.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_server_info;
struct pa_mainloop_api;
struct pa_time_event;
struct timeval;

namespace novu {

// The peak meter of the default output through libpulse, which serves PulseAudio and
// PipeWire's pulse server alike: a peak-detecting record stream on the monitor source of the
// default sink. It follows a change of the default sink while running, and when the server
// is missing or goes away it says so and connects again once a server appears.
class PulsePeakMeter final : public PeakMeter {
public:
    PulsePeakMeter();
    ~PulsePeakMeter() override;
    PulsePeakMeter(const PulsePeakMeter&) = delete;
    PulsePeakMeter& operator=(const PulsePeakMeter&) = delete;

    MeterState State() const override { return state_.load(); }
    float TakePeak() override;

    // The sink whose monitor is measured, empty before the first stream (for tests).
    std::string Sink() const;

private:
    // All of these run on the main loop's thread.
    void Connect();
    void ScheduleRetry();
    void OnContextState();
    void OnServerInfo(const char* defaultSink);
    void OpenStream(const std::string& sink);
    void CloseStream();
    void OnStreamState();
    void OnData();

    static void ContextStateThunk(pa_context* context, void* self);
    static void StreamStateThunk(pa_stream* stream, void* self);
    static void ReadThunk(pa_stream* stream, std::size_t bytes, void* self);
    static void ServerInfoThunk(pa_context* context, const pa_server_info* info, void* self);
    static void RetryThunk(pa_mainloop_api* api, pa_time_event* event, const timeval* at,
                           void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* retry_ = nullptr;
    std::atomic<MeterState> state_{MeterState::Starting};

    mutable std::mutex mutex_;  // the peak and the sink name
    float peak_ = 0.0f;
    std::string sink_;
};

}  // namespace novu
