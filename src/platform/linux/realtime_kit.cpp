/*
 * Reads three limits of the RealtimeKit service and calls its two methods that raise a thread's
 * scheduling, over one owned sd-bus connection. Each property read goes through the Property
 * template and each method call through Call. Both address the same service, object and interface,
 * and both turn a negative sd-bus return into an Error through BusError. The constructor takes
 * over the connection and the destructor releases it.
 */
#include "platform/linux/realtime_kit.h"

#include <systemd/sd-bus.h>

#include <cstring>
#include <string>

namespace novu {

namespace {

// Every property read and method call in this file is addressed to these three.
constexpr const char* kService = "org.freedesktop.RealtimeKit1";
constexpr const char* kObject = "/org/freedesktop/RealtimeKit1";
constexpr const char* kInterface = "org.freedesktop.RealtimeKit1";

// The service's own words when it gives them (it refuses with
// org.freedesktop.DBus.Error.AccessDenied and a reason), else the errno's.
Error BusError(const char* what, const sd_bus_error& error, int code) {
    std::string message = std::string("RealtimeKit ") + what + ": ";
    if (error.message != nullptr) {
        message += error.message;
    } else if (error.name != nullptr) {
        message += error.name;
    } else {
        // sd-bus returns negative errno values, so -code is the positive errno that strerror
        // expects.
        message += std::strerror(-code);
    }
    return MakeError(Fault::System, std::move(message));
}

}  // namespace

SdBusRealtimeKit::SdBusRealtimeKit(sd_bus* bus) : bus_(bus) {}

SdBusRealtimeKit::~SdBusRealtimeKit() {
    // Queued outgoing messages are flushed before the connection closes and its reference drops.
    sd_bus_flush_close_unref(bus_);
}

Result<std::unique_ptr<RealtimeKit>> SdBusRealtimeKit::ConnectSystemBus() {
    sd_bus* bus = nullptr;
    const int code = sd_bus_open_system(&bus);
    if (code < 0) {
        return MakeError(Fault::System, std::string("no system bus: ") + std::strerror(-code));
    }
    // The new object now owns `bus` and releases it in its destructor.
    return std::unique_ptr<RealtimeKit>(std::make_unique<SdBusRealtimeKit>(bus));
}

template <typename T>
Result<T> SdBusRealtimeKit::Property(const char* name, char type) {
    sd_bus_error error{};  // SD_BUS_ERROR_NULL, whose compound literal is not C++
    T value{};
    // `type` must be the D-Bus letter matching T's width: 'i' fills an int32, 'x' an int64.
    const int code = sd_bus_get_property_trivial(bus_, kService, kObject, kInterface, name, &error,
                                                 type, &value);
    if (code < 0) {
        // The Error is built before freeing, because BusError reads error.message and error.name.
        Error failed = BusError(name, error, code);
        sd_bus_error_free(&error);
        return failed;
    }
    return value;
}

Result<int> SdBusRealtimeKit::MaxRealtimePriority() {
    return Property<std::int32_t>("MaxRealtimePriority", 'i');
}

Result<int> SdBusRealtimeKit::MinNiceLevel() {
    return Property<std::int32_t>("MinNiceLevel", 'i');
}

Result<std::int64_t> SdBusRealtimeKit::RTTimeUSecMax() {
    return Property<std::int64_t>("RTTimeUSecMax", 'x');
}

template <typename... Args>
Result<void> SdBusRealtimeKit::Call(const char* method, const char* signature, Args... args) {
    sd_bus_error error{};  // SD_BUS_ERROR_NULL, whose compound literal is not C++
    const int code = sd_bus_call_method(bus_, kService, kObject, kInterface, method, &error,
                                        nullptr, signature, args...);
    if (code < 0) {
        Error failed = BusError(method, error, code);
        sd_bus_error_free(&error);
        return failed;
    }
    return Ok();
}

Result<void> SdBusRealtimeKit::MakeThreadRealtime(std::uint64_t thread, std::uint32_t priority) {
    // 't' is an unsigned 64-bit integer and 'u' an unsigned 32-bit one, exactly the parameter
    // types.
    return Call("MakeThreadRealtime", "tu", thread, priority);
}

Result<void> SdBusRealtimeKit::MakeThreadHighPriority(std::uint64_t thread, std::int32_t nice) {
    return Call("MakeThreadHighPriority", "ti", thread, nice);
}

}  // namespace novu
