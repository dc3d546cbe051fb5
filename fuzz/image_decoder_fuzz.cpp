// The decoder of the mouse's 65,536-byte configuration memory: shorter inputs are the start
// of an image whose other bytes were never written (0x00).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "emulator/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> image(65536, 0x00);
    std::copy_n(data, std::min(size, image.size()), image.begin());
    (void)novu::DecodeImage(image);
    return 0;
}
