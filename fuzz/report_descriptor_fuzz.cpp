// The HID report-descriptor parser on arbitrary descriptors (sysfs hands us whatever the
// device reports).
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/linux/report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)novu::ParseReportDescriptor(std::span<const std::uint8_t>(data, size));
    return 0;
}
