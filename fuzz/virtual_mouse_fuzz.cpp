// The virtual mouse's command executor on any sequence of feature reports. Every 10 bytes are
// one exchange: an operation byte (odd: read the answer, even: send) and a 9-byte report.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/virtual_clock.h"
#include "emulator/image_decoder.h"
#include "emulator/virtual_mouse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kReport = novu::VirtualMouse::kFeatureReportLength;
    novu::VirtualClock clock;
    novu::VirtualMouse mouse(clock, static_cast<int>(size % 2));
    const auto device = mouse.Open(novu::MouseInterface::Feature, novu::HidAccess::Write);
    std::uint8_t answer[kReport] = {};
    for (std::size_t at = 0; at + 1 + kReport <= size; at += 1 + kReport) {
        const std::span<const std::uint8_t> report(data + at + 1, kReport);
        if ((data[at] & 1) != 0) {
            std::copy(report.begin(), report.end(), answer);
            (void)device->GetFeature(answer);
        } else {
            (void)device->SetFeature(report);
        }
    }
    (void)mouse.HostEvents();
    (void)novu::DecodeImage(mouse.Memory());
    return 0;
}
