/*
 * Turns a whole configuration memory image into a DecodedImage by reading fixed addresses from the
 * memory map. DecodeImage checks the size first. It then decodes the header, DPI levels, lighting,
 * colours, pointers and macro colours, and finally walks each profile's key bytes and macro
 * descriptors. A descriptor with a nonzero entry count leads to its macro region. Each region is
 * decoded once per region address and shared by index, so descriptors naming the same address
 * point at the same MacroRegion. Every read goes through Reader, which yields 0 past the end of
 * the image instead of reading out of range.
 */
#include "emulator/image_decoder.h"

#include <map>
#include <string>

#include "device/memory_map.h"

namespace novu {

namespace {

namespace addr = memory_address;

// Step entry codes with a layout of their own.
constexpr std::uint8_t kMoveCode = 0xF6;
constexpr std::uint8_t kDpiCode = 0xF8;
constexpr std::uint8_t kLightingCode = 0xF9;
// Bit 7 of an entry's first byte is the press bit; the low seven bits are the step's delay units.
constexpr std::uint8_t kPressBit = 0x80;
// A full extra-delay chunk carries 127 units, the most that seven delay bits can hold.
constexpr std::uint8_t kFullChunk = 127;

// Bounds-checked byte and word access over the image; holds only a span, so the image must outlive
// it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> image) : image_(image) {}

    // Region and block addresses have 14 bits and at most 8191 entries of up to 6 bytes
    // follow, so every read stays inside the 64 KiB; reading 0 beyond it keeps that
    // guarantee local.
    std::uint8_t Byte(std::size_t address) const {
        return address < image_.size() ? image_[address] : 0;
    }
    std::uint16_t Word(std::size_t address) const {
        // Words are little-endian here: bytes 0x34, 0x12 at address and address+1 give 0x1234.
        return static_cast<std::uint16_t>(Byte(address) | (Byte(address + 1) << 8));
    }

private:
    std::span<const std::uint8_t> image_;
};

// Splits a key byte into three fields; for example 0x65 gives type 5, reactive set and reactive
// type 1.
ImageKey DecodeKey(std::uint8_t byte) {
    return ImageKey{
        .byte = byte,
        .type = static_cast<std::uint8_t>(byte & 0x1F),
        .reactive = (byte & 0x20) != 0,
        .reactiveType = static_cast<std::uint8_t>(byte >> 6),
    };
}

// Copies the raw bytes first, so `bytes` keeps every descriptor byte, including any not split into
// fields below.
MacroDescriptor DecodeDescriptor(const Reader& in, std::size_t address) {
    MacroDescriptor d;
    for (std::size_t i = 0; i < d.bytes.size(); ++i) {
        d.bytes[i] = in.Byte(address + i);
    }
    const auto& b = d.bytes;
    d.timeUnitMinusOne = b[0];
    d.whileHeld = (b[1] & 0x80) != 0;
    // N has 13 bits, the low seven from byte 1 and the high six from byte 7; for example b1 =
    // 0x85, b7 = 0x02 gives 5 + 256 = 261 with whileHeld set.
    d.entryCount = (b[1] & 0x7F) + 128 * (b[7] & 0x3F);
    d.keyUsage = b[2];
    d.consumerUsage = static_cast<std::uint16_t>(b[3] | (b[4] << 8));
    // The region address has 14 bits, and bits 6 and 7 of byte 6 are flags; for example b5 = 0x10,
    // b6 = 0xC1 gives 0x0110 with repeatUntilPressed and playModeBit2 set.
    d.regionAddress = static_cast<std::uint16_t>(b[5] | ((b[6] & 0x3F) << 8));
    d.repeatUntilPressed = (b[6] & 0x80) != 0;
    d.playModeBit2 = (b[6] & 0x40) != 0;
    d.playModeBit3 = (b[7] & 0x40) != 0;
    d.yOffsetEnabled = (b[8] & 0x80) != 0;
    d.yOffset = static_cast<std::uint8_t>(b[8] & 0x7F);
    return d;
}

// The size of the entry starting with `code`.
std::size_t EntrySize(std::uint8_t code) {
    // Sizes include the two-byte head of delay byte and code. The region walk steps by this size,
    // so a wrong size would misread every later entry. Any other code, including 0x00, is two
    // bytes.
    switch (code) {
        case kMoveCode:
            return 6;
        case kDpiCode:
        case kLightingCode:
            return 4;
        default:
            return 2;
    }
}

// Move, DPI and lighting are chosen by code alone, whatever the press bit says.
MacroStep DecodeEntry(const Reader& in, std::size_t at) {
    MacroStep step;
    const std::uint8_t first = in.Byte(at);
    step.pressBit = (first & kPressBit) != 0;
    step.delayUnits = static_cast<std::uint8_t>(first & 0x7F);
    step.code = in.Byte(at + 1);
    switch (step.code) {
        case kMoveCode:
            step.kind = MacroStep::Kind::Move;
            // Coordinates are little-endian words read as signed, so 0xFFFE becomes -2.
            step.x = static_cast<std::int16_t>(in.Word(at + 2));
            step.y = static_cast<std::int16_t>(in.Word(at + 4));
            break;
        case kDpiCode:
            step.kind = MacroStep::Kind::Dpi;
            step.dpiValue = in.Byte(at + 2);
            break;
        case kLightingCode:
            step.kind = MacroStep::Kind::Lighting;
            // The block address takes 14 bits across bytes 2 and 3; the top two bits of byte 3
            // give the slot 0..3.
            step.blockAddress =
                static_cast<std::uint16_t>(in.Byte(at + 2) | ((in.Byte(at + 3) & 0x3F) << 8));
            step.lightingSlot = static_cast<std::uint8_t>(in.Byte(at + 3) >> 6);
            break;
        default:
            // With the press bit set the step is a Press even when its code is 0x00; without it,
            // code 0x00 is a Delay and any other code a Release.
            step.kind = step.pressBit       ? MacroStep::Kind::Press
                        : step.code == 0x00 ? MacroStep::Kind::Delay
                                            : MacroStep::Kind::Release;
            break;
    }
    return step;
}

// The first byte holds the entry count minus one, so 0 gives one entry and 8 bytes, while 0xFF
// gives 256 entries and 1028 bytes; the copy keeps that count byte.
ImageLightingBlock DecodeLightingBlock(const Reader& in, std::uint16_t address) {
    ImageLightingBlock block;
    block.address = address;
    block.entries = in.Byte(address) + 1;
    const std::size_t size = 4 * static_cast<std::size_t>(block.entries) + 4;
    for (std::size_t i = 0; i < size; ++i) {
        block.bytes.push_back(in.Byte(address + i));
    }
    return block;
}

// A region starts with a two-byte play count, followed by entries. entryCount counts entries, not
// steps, and chunk entries count too.
MacroRegion DecodeRegion(const Reader& in, std::uint16_t address, int entryCount) {
    MacroRegion region;
    region.address = address;
    region.entryCount = entryCount;
    region.playCount = in.Word(address);
    std::size_t at = std::size_t{address} + 2;
    int entries = 0;
    while (entries < entryCount) {
        MacroStep step = DecodeEntry(in, at);
        at += EntrySize(step.code);
        ++entries;
        // Chunks split off a long delay follow its step: full ones of 127 units, then at most
        // one empty one. A step always carries at least one unit itself.
        bool emptyChunkSeen = false;
        // Chunks are taken only after a step with at least one unit, and only inside N. For
        // example, a step of 5 units followed by (127, 0x00), (127, 0x00), (0, 0x00) gets
        // extraDelay {127, 127, 0}, 259 units in all, using four entries. An empty chunk ends the
        // run.
        while (step.delayUnits >= 1 && entries < entryCount && !emptyChunkSeen &&
               in.Byte(at + 1) == 0x00 && (in.Byte(at) == kFullChunk || in.Byte(at) == 0)) {
            emptyChunkSeen = in.Byte(at) == 0;
            step.extraDelay.push_back(in.Byte(at));
            at += 2;
            ++entries;
        }
        // Lighting blocks are copied once per region and address, in the order the steps first
        // name them; another region naming the same block gets its own copy.
        if (step.kind == MacroStep::Kind::Lighting) {
            bool known = false;
            for (const ImageLightingBlock& block : region.lightingBlocks) {
                known = known || block.address == step.blockAddress;
            }
            if (!known) {
                region.lightingBlocks.push_back(DecodeLightingBlock(in, step.blockAddress));
            }
        }
        region.steps.push_back(std::move(step));
    }
    return region;
}

}  // namespace

// For example, 5 units with chunks {127, 127, 0} give 259.
int MacroStep::TotalDelayUnits() const {
    int total = delayUnits;
    for (std::uint8_t chunk : extraDelay) {
        total += chunk;
    }
    return total;
}

Result<DecodedImage> DecodeImage(std::span<const std::uint8_t> image) {
    // A wrong size is a caller fault; the size check lets the fixed addresses below refer to a
    // full image.
    if (image.size() != kImageSize) {
        return MakeError(Fault::Caller, "a memory image has 65536 bytes, this one has " +
                                            std::to_string(image.size()));
    }
    const Reader in(image);
    DecodedImage out;

    for (std::size_t i = 0; i < out.header.bytes.size(); ++i) {
        out.header.bytes[i] = in.Byte(addr::kHeader + i);
    }
    // The active profile sits in bits 5..6 of the profile byte.
    out.header.profile = (in.Byte(addr::kProfileByte) >> 5) & 3;
    out.header.productId = in.Word(addr::kProductId);
    out.header.vendorId = in.Word(addr::kVendorId);

    for (int level = 0; level < kImageDpiLevels; ++level) {
        const std::uint8_t pair =
            in.Byte(addr::kDpiCodeNibbles + static_cast<std::size_t>(level / 2));
        // Each DPI code has 5 bits. Two levels share a nibble byte, even levels in the high
        // nibble, and bit 4 of level i is bit i of a shared byte. For example, level 3 takes the
        // low nibble of the second pair byte and bit 3 of that byte.
        const int nibble = level % 2 == 0 ? pair >> 4 : pair & 0x0F;
        const int bit4 = (in.Byte(addr::kDpiCodeBit4) >> level) & 1;
        out.dpi.codes[static_cast<std::size_t>(level)] =
            static_cast<std::uint8_t>(nibble | bit4 << 4);
    }
    out.dpi.enableMask = in.Byte(addr::kDpiEnable);
    out.dpi.levelByte = in.Byte(addr::kDpiLevel);
    out.dpi.level = out.dpi.levelByte & 7;
    out.fireInterval = in.Word(addr::kFireInterval);

    const std::uint8_t effect = in.Byte(addr::kEffect);
    ImageLighting& light = out.lighting;
    // The 4-bit effect joins bits 4..6 of the effect byte with bit 7 of the mask-high byte as bit
    // 3. For example, effect byte 0x5B with mask-high 0x80 gives effect 13, reactive set and speed
    // 3.
    light.effect = static_cast<std::uint8_t>(((effect >> 4) & 7) |
                                             ((in.Byte(addr::kEffectMaskHigh) >> 7) << 3));
    light.reactive = (effect & 0x08) != 0;
    light.speed = static_cast<std::uint8_t>(effect & 7);
    light.userColoursEnabled = (in.Byte(addr::kColourCycle) & 0x80) != 0;
    light.cycleMask = static_cast<std::uint8_t>(in.Byte(addr::kColourCycle) & 0x7F);
    light.rateCode = in.Byte(addr::kRateCode);
    light.effectMask = static_cast<std::uint16_t>(in.Byte(addr::kEffectMaskLow) |
                                                  ((in.Byte(addr::kEffectMaskHigh) & 0x3F) << 8));
    const std::uint8_t features = in.Byte(addr::kLightingFeatures);
    light.symmetry = (features & 0x40) != 0;
    light.direction = static_cast<std::uint8_t>((features >> 4) & 3);
    light.mode = static_cast<std::uint8_t>(features & 0x0F);
    light.brightness = static_cast<std::uint8_t>((in.Byte(addr::kBrightnessSeventhBlue) >> 4) & 7);
    light.off = (in.Byte(addr::kModeByte) & 0x80) != 0;

    // Colour byte x holds user entry x in its high nibble and DPI entry x in its low one; the
    // entries run colour by colour as red, green, blue.
    for (int x = 0; x < addr::kColourBytes; ++x) {
        const std::uint8_t byte = in.Byte(addr::kColours + static_cast<std::size_t>(x));
        const auto channel = [x](ImageColour& colour) -> std::uint8_t& {
            return x % 3 == 0 ? colour.red : x % 3 == 1 ? colour.green : colour.blue;
        };
        // For example, x = 4 is entry 1, green: its low nibble goes to DPI colour 1 and its high
        // nibble to user colour 1.
        channel(out.dpiColours[static_cast<std::size_t>(x / 3)]) = byte & 0x0F;
        channel(out.userColours[static_cast<std::size_t>(x / 3)]) = byte >> 4;
    }
    // The last user colour is set after the loop from its own bytes: red and green share one byte,
    // and blue is the low nibble of the brightness byte.
    ImageColour& seventh = out.userColours[kImageUserColours - 1];
    seventh.red = in.Byte(addr::kSeventhColourRedGreen) >> 4;
    seventh.green = in.Byte(addr::kSeventhColourRedGreen) & 0x0F;
    seventh.blue = in.Byte(addr::kBrightnessSeventhBlue) & 0x0F;

    out.pointers.macroEnd = in.Word(addr::kMacroEnd);
    for (std::size_t i = 0; i < out.pointers.lightingBlocks.size(); ++i) {
        out.pointers.lightingBlocks[i] = in.Word(addr::kLightingPointers + 2 * i);
    }
    out.pointers.modeByte = in.Byte(addr::kModeByte);
    // Only 14 bits of Q are kept; the top two bits are masked off.
    out.pointers.q = static_cast<std::uint16_t>(in.Word(addr::kQ) & 0x3FFF);

    // Byte j holds hardware keys 2j+2 (low three bits) and 2j+3; byte 5 holds key 12.
    for (int j = 0; j < 5; ++j) {
        const std::uint8_t byte = in.Byte(addr::kMacroColours + static_cast<std::size_t>(j));
        // For example, byte j = 1 of 0x2B gives key 4 colour 3 and key 5 colour 5; key 12 below
        // takes the whole byte unmasked, and keys 0 and 1 stay 0.
        out.macroColours[static_cast<std::size_t>(2 * j + 2)] = byte & 7;
        out.macroColours[static_cast<std::size_t>(2 * j + 3)] = byte >> 3;
    }
    out.macroColours[12] = in.Byte(addr::kMacroColours + 5);

    // Maps a region address to its index in out.regions, so shared regions are decoded only once.
    std::map<std::uint16_t, int> regionAt;
    for (int p = 0; p < kImageProfiles; ++p) {
        ImageProfile& profile = out.profiles[static_cast<std::size_t>(p)];
        for (int k = 0; k < kImageKeyBytes; ++k) {
            const auto key = static_cast<std::size_t>(k);
            // Key byte addresses come from a per-profile table rather than from a fixed stride.
            profile.keys[key] =
                DecodeKey(in.Byte(kKeyByteAddress[static_cast<std::size_t>(p)][key]));
        }
        for (int k = 0; k < kImageDescriptors; ++k) {
            // Descriptors lie profile by profile, kImageDescriptors per profile, each
            // kDescriptorSize bytes.
            const std::size_t address =
                addr::kDescriptors +
                static_cast<std::size_t>(p * kImageDescriptors + k) * kDescriptorSize;
            MacroDescriptor d = DecodeDescriptor(in, address);
            // A descriptor with N = 0 keeps region -1, and no region is read for it.
            if (d.entryCount > 0) {
                const auto [found, added] =
                    regionAt.try_emplace(d.regionAddress, static_cast<int>(out.regions.size()));
                // The index offered to try_emplace is the next push_back position, so it always
                // matches. A later descriptor at the same address reuses the first region even
                // when its N differs.
                if (added) {
                    out.regions.push_back(DecodeRegion(in, d.regionAddress, d.entryCount));
                }
                d.region = found->second;
            }
            profile.descriptors[static_cast<std::size_t>(k)] = d;
        }
    }
    return out;
}

}  // namespace novu
