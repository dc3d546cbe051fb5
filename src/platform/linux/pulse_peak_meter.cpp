#include "platform/linux/pulse_peak_meter.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace novu {

namespace {

constexpr const char* kClientName = "NOVU GMouse";

// Peak detection delivers one float per period, the highest magnitude of that period; at
// 100 Hz there is a fresh peak for every 96 ms sample of the window.
constexpr std::uint32_t kPeakRate = 100;

// How long the meter waits before it looks for a sound server again.
constexpr pa_usec_t kRetryDelay = 2 * PA_USEC_PER_SEC;

// An operation's handle is not needed: its callback carries the answer. A failed request
// gives no handle at all.
void Release(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

// Locks the main loop for a call from outside its thread.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

}  // namespace

void PulsePeakMeter::ServerInfoThunk(pa_context*, const pa_server_info* info, void* self) {
    static_cast<PulsePeakMeter*>(self)->OnServerInfo(info != nullptr ? info->default_sink_name
                                                                     : nullptr);
}

void PulsePeakMeter::RetryThunk(pa_mainloop_api* api, pa_time_event* event, const timeval*,
                                void* self) {
    auto* meter = static_cast<PulsePeakMeter*>(self);
    api->time_free(event);
    meter->retry_ = nullptr;
    meter->Connect();
}

void PulsePeakMeter::ScheduleRetry() {
    if (retry_ != nullptr) {
        return;
    }
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    timeval at{};
    pa_gettimeofday(&at);
    pa_timeval_add(&at, kRetryDelay);
    retry_ = api->time_new(api, &at, &PulsePeakMeter::RetryThunk, this);
}

PulsePeakMeter::PulsePeakMeter() : loop_(pa_threaded_mainloop_new()) {
    if (loop_ == nullptr) {
        state_.store(MeterState::NoServer);
        return;
    }
    LoopLock lock(loop_);
    Connect();
    if (pa_threaded_mainloop_start(loop_) < 0) {
        state_.store(MeterState::NoServer);
    }
}

PulsePeakMeter::~PulsePeakMeter() {
    if (loop_ == nullptr) {
        return;
    }
    {
        LoopLock lock(loop_);
        if (retry_ != nullptr) {
            pa_threaded_mainloop_get_api(loop_)->time_free(retry_);
            retry_ = nullptr;
        }
        CloseStream();
        if (context_ != nullptr) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_set_subscribe_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

float PulsePeakMeter::TakePeak() {
    std::lock_guard lock(mutex_);
    return std::exchange(peak_, 0.0f);
}

std::string PulsePeakMeter::Sink() const {
    std::lock_guard lock(mutex_);
    return sink_;
}

void PulsePeakMeter::Connect() {
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_unref(context_);
    }
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), kClientName);
    if (context_ == nullptr) {
        state_.store(MeterState::NoServer);
        return;
    }
    pa_context_set_state_callback(context_, &PulsePeakMeter::ContextStateThunk, this);
    // Never start a sound server of our own: the meter measures the desktop's.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        state_.store(MeterState::NoServer);
        ScheduleRetry();
    }
}

void PulsePeakMeter::ContextStateThunk(pa_context*, void* self) {
    static_cast<PulsePeakMeter*>(self)->OnContextState();
}

void PulsePeakMeter::OnContextState() {
    switch (pa_context_get_state(context_)) {
        case PA_CONTEXT_READY: {
            pa_context_set_subscribe_callback(
                context_,
                [](pa_context* c, pa_subscription_event_type_t, std::uint32_t, void* self) {
                    // The server changed (its default sink among others): look again.
                    Release(pa_context_get_server_info(c, &PulsePeakMeter::ServerInfoThunk, self));
                },
                this);
            Release(pa_context_subscribe(context_, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
            Release(pa_context_get_server_info(context_, &PulsePeakMeter::ServerInfoThunk, this));
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            CloseStream();
            state_.store(MeterState::NoServer);
            {
                std::lock_guard lock(mutex_);
                peak_ = 0.0f;
            }
            // A sound server that starts late or restarts is measured again.
            ScheduleRetry();
            break;
        default:
            break;
    }
}

void PulsePeakMeter::OnServerInfo(const char* defaultSink) {
    const std::string sink = defaultSink != nullptr ? defaultSink : "";
    if (sink.empty()) {
        // A server without any output: nothing plays, which reads as silence.
        CloseStream();
        state_.store(MeterState::Measuring);
        return;
    }
    if (stream_ != nullptr && sink == Sink()) {
        return;
    }
    OpenStream(sink);
}

void PulsePeakMeter::OpenStream(const std::string& sink) {
    CloseStream();
    {
        std::lock_guard lock(mutex_);
        sink_ = sink;
    }
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kPeakRate, 1};
    stream_ = pa_stream_new(context_, "Peak meter", &spec, nullptr);
    if (stream_ == nullptr) {
        state_.store(MeterState::NoServer);
        return;
    }
    pa_stream_set_state_callback(stream_, &PulsePeakMeter::StreamStateThunk, this);
    pa_stream_set_read_callback(stream_, &PulsePeakMeter::ReadThunk, this);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = sizeof(float);
    // The monitor is opened by name: PipeWire's pulse server refuses the default-monitor
    // alias together with peak detection.
    const std::string monitor = sink + ".monitor";
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_PEAK_DETECT | PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(stream_, monitor.c_str(), &attr, flags) < 0) {
        CloseStream();
    }
}

void PulsePeakMeter::CloseStream() {
    if (stream_ == nullptr) {
        return;
    }
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

void PulsePeakMeter::StreamStateThunk(pa_stream*, void* self) {
    static_cast<PulsePeakMeter*>(self)->OnStreamState();
}

void PulsePeakMeter::OnStreamState() {
    switch (pa_stream_get_state(stream_)) {
        case PA_STREAM_READY:
            state_.store(MeterState::Measuring);
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            // The sink went away (unplugged, or removed with its module): the server's news
            // of the new default sink opens the next stream.
            CloseStream();
            Release(pa_context_get_server_info(context_, &PulsePeakMeter::ServerInfoThunk, this));
            break;
        default:
            break;
    }
}

void PulsePeakMeter::ReadThunk(pa_stream*, std::size_t, void* self) {
    static_cast<PulsePeakMeter*>(self)->OnData();
}

void PulsePeakMeter::OnData() {
    float highest = 0.0f;
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(stream_) > 0) {
        if (pa_stream_peek(stream_, &data, &bytes) < 0 || bytes == 0) {
            break;
        }
        if (data != nullptr) {
            // Peaks arrive as whole floats; copied out, since the buffer need not be aligned.
            for (std::size_t at = 0; at + sizeof(float) <= bytes; at += sizeof(float)) {
                float peak = 0.0f;
                std::memcpy(&peak, static_cast<const char*>(data) + at, sizeof(float));
                if (std::isfinite(peak)) {
                    highest = std::max(highest, std::fabs(peak));
                }
            }
        }
        pa_stream_drop(stream_);  // a hole (no data) is dropped as well
    }
    std::lock_guard lock(mutex_);
    peak_ = std::max(peak_, highest);
}

}  // namespace novu
