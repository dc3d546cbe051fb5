/*
 * Checks FeatureTransport, which builds each command as an eight-byte report in one buffer and
 * sends it to a scripted HID device while sleeping on a virtual clock. The tests cover the block
 * write and block read sequences with their waits, and the commands that overwrite only the bytes
 * they list, so the rest carry over from the previous report or answer. They also cover how
 * lighting, colour and movement values are packed, the read-back helpers built on ReadStatus and
 * ReadBlock, and the rule that two threads' sequences never interleave. Each test compares the
 * heads, exchanges and sleeps that the device and clock record.
 */
#include "device/feature_transport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/virtual_clock.h"
#include "config/settings.h"
#include "device/read_back.h"
#include "scripted_hid_device.h"

namespace novu {
namespace {

using Bytes = std::array<std::uint8_t, 8>;
// Every exchange with the device is nine bytes long (checked below), while the tests compare the
// eight-byte heads.
constexpr std::size_t kFeatureLength = 9;

struct TransportFixture : ::testing::Test {
    VirtualClock clock;
    test::ScriptedHidDevice device{&clock};
    FeatureTransport transport{clock};

    // Without Attach, the commands that check for an interface send nothing (see the test without
    // an interface).
    TransportFixture() { transport.Attach(&device, kFeatureLength); }

    // One entry per sleep the transport took on the virtual clock, in order.
    std::vector<Duration> SleepLengths() const {
        std::vector<Duration> lengths;
        for (const auto& sleep : clock.Sleeps()) {
            lengths.push_back(sleep.length);
        }
        return lengths;
    }
};

TEST_F(TransportFixture, WriteBlockPlacesEveryByteThenCommitsAndIdles) {
    const std::uint8_t data[] = {0x63};
    transport.WriteBlock(0x0001, data);
    // In each report, byte 2 holds the subcommand, byte 3 the byte index, bytes 4 and 5 the
    // address (low byte first), byte 6 the data and byte 7 the length minus one; the idle report
    // clears byte 7.
    EXPECT_EQ(device.Sent(), (std::vector<Bytes>{
                                 {0x07, 0x18, 0x03, 0x00, 0x01, 0x00, 0x63, 0x00},
                                 {0x07, 0x18, 0x09, 0x00, 0x01, 0x00, 0x00, 0x00},
                                 {0x07, 0x18, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
                             }));
    EXPECT_EQ(SleepLengths(), (std::vector<Duration>{Ms(4), Ms(2)}));
    // The commit follows the placements by 4 ms and the idle the commit by 2 ms.
    const auto exchanges = device.Exchanges();
    EXPECT_EQ(exchanges[1].at - exchanges[0].at, Ms(4));
    EXPECT_EQ(exchanges[2].at - exchanges[1].at, Ms(2));
    for (const auto& e : exchanges) {
        EXPECT_EQ(e.length, kFeatureLength);
    }
}

// Eight placements, a commit and an idle; the sleeps come only after the last placement (4 ms) and
// after the commit (2 ms), so eight bytes take 6 ms, the same as one.
TEST_F(TransportFixture, AnEightByteWriteIsTenReportsAndSixMilliseconds) {
    const std::uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    transport.WriteBlock(0x0400, data);
    const auto sent = device.Sent();
    ASSERT_EQ(sent.size(), 10u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(sent[i], (Bytes{0x07, 0x18, 0x03, static_cast<std::uint8_t>(i), 0x00, 0x04,
                                  data[i], 0x07}));
    }
    EXPECT_EQ(sent[8], (Bytes{0x07, 0x18, 0x09, 0x00, 0x00, 0x04, 0x00, 0x07}));
    EXPECT_EQ(sent[9], (Bytes{0x07, 0x18, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00}));
    EXPECT_EQ(clock.Now(), Ms(6));
}

// Each byte index is first primed with subcommand 0x03, then an idle follows; each byte is then
// requested with 0x05 and read as the answer's byte 1, and the read ends with an idle at address
// zero.
TEST_F(TransportFixture, ReadBlockPrimesThenAsksEachByteAndEndsAtAddressZero) {
    device.QueueAnswer({0x07, 0xAB, 0, 0, 0, 0, 0, 0});
    device.QueueAnswer({0x07, 0xCD, 0, 0, 0, 0, 0, 0});
    std::array<std::uint8_t, 2> out{};
    transport.ReadBlock(0x1234, out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 2>{0xAB, 0xCD}));

    const auto exchanges = device.Exchanges();
    std::vector<Bytes> heads;
    std::vector<bool> answers;
    for (const auto& e : exchanges) {
        heads.push_back(e.head);
        answers.push_back(e.answer);
    }
    EXPECT_EQ(heads, (std::vector<Bytes>{
                         {0x07, 0x18, 0x03, 0x00, 0x34, 0x12, 0x00, 0x01},
                         {0x07, 0x18, 0x03, 0x01, 0x34, 0x12, 0x00, 0x01},
                         {0x07, 0x18, 0x00, 0x00, 0x34, 0x12, 0x00, 0x00},
                         {0x07, 0x18, 0x05, 0x00, 0x34, 0x12, 0x00, 0x01},
                         {0x07, 0xAB, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                         {0x07, 0x18, 0x05, 0x01, 0x34, 0x12, 0x00, 0x01},
                         {0x07, 0xCD, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                         {0x07, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                     }));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, true, false, true, false}));
    // One 2 ms sleep after each of the six sent reports; the answers add none.
    EXPECT_EQ(SleepLengths(), std::vector<Duration>(6, Ms(2)));
}

TEST_F(TransportFixture, AnEightByteReadIsEighteenReportsEightAnswersAndThirtySixMilliseconds) {
    std::array<std::uint8_t, 8> out{};
    transport.ReadBlock(0x18, out);
    // 8 primes + 1 idle + 8 requests + 1 final idle = 18 sent reports, plus 8 answers = 26
    // exchanges, and 18 × 2 ms = 36 ms.
    EXPECT_EQ(device.Sent().size(), 18u);
    EXPECT_EQ(device.Exchanges().size(), 26u);
    EXPECT_EQ(clock.Now(), Ms(36));
    // Nothing answered: each byte is what the request left in byte 1, the command code.
    EXPECT_EQ(out, (std::array<std::uint8_t, 8>{0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}));
}

// Lengths of 0 or above 8 are turned away before anything is sent: there are no exchanges, the
// output is not touched (nine[0] stays 0x55) and no time passes.
TEST_F(TransportFixture, BlocksOfNoBytesOrMoreThanEightSendNothing) {
    std::array<std::uint8_t, 9> nine{};
    transport.WriteBlock(0x20, std::span<const std::uint8_t>{});
    transport.WriteBlock(0x20, nine);
    nine.fill(0x55);
    transport.ReadBlock(0x20, nine);
    EXPECT_TRUE(device.Exchanges().empty());
    EXPECT_EQ(nine[0], 0x55);
    EXPECT_EQ(clock.Now(), Ms(0));
}

TEST_F(TransportFixture, FinishSendsFinishThenIdleFiveMillisecondsApart) {
    transport.Finish();
    EXPECT_EQ(device.Sent(), (std::vector<Bytes>{
                                 {0x07, 0x18, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00},
                                 {0x07, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                             }));
    // A single 5 ms sleep separates the two reports.
    EXPECT_EQ(SleepLengths(), (std::vector<Duration>{Ms(5)}));
}

// Each command writes only the bytes it lists; the rest keep what the report before left.
TEST_F(TransportFixture, CommandsKeepTheBytesTheyDoNotList) {
    SharedSettings shared;
    shared.LED_USER_COLER_EN = 1;
    shared.LED_FEATURE_SYMMETRY = 1;
    shared.LED_FEATURE_DIREC = 2;
    shared.LED_BRIGHT = 3;
    transport.LightingEffect(shared, {.colourMask = 0x7F,
                                      .on = 1,
                                      .effect = 3,
                                      .flag = 0,
                                      .speed = 2,
                                      .mode = 11,
                                      .word = 0x4002});
    // Bytes 4 to 7 hold values from the lighting report; the commands below write only bytes 0 to
    // 3, so those four bytes remain.
    const Bytes lighting{0x07, 0x13, 0xFF, 0xB2, 0x6B, 0x03, 0x00, 0x02};
    EXPECT_EQ(transport.BufferHead(), lighting);

    transport.ConsumerKey(0x00E9);
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x17, 0x00, 0xE9, 0x6B, 0x03, 0x00, 0x02}));
    transport.MouseButtons(0xFE);
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x16, 0x00, 0xFE, 0x6B, 0x03, 0x00, 0x02}));
    transport.SetKeyFunction(3, 0x21);
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x10, 0x03, 0x21, 0x6B, 0x03, 0x00, 0x02}));
    transport.LevelColour(4, 0x0F, 0x01, 0x02);
    // Byte 2 is 32 × level + third argument = 128 + 1 = 0x81, and byte 3 is 16 × second argument +
    // fourth = 0xF0 + 2 = 0xF2.
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x14, 0x81, 0xF2, 0x6B, 0x03, 0x00, 0x02}));
    transport.CloseDevice();
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x20, 0x00, 0x00, 0x6B, 0x03, 0x00, 0x02}));
    // Commands that list every byte overwrite all of them.
    transport.HoldSignal(2);
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x11, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}));
    transport.KeyboardKeys({0x04, 0x05, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x15, 0x04, 0x05, 0x00, 0x00, 0x00, 0x00}));
    // Each of the eight commands was sent once.
    EXPECT_EQ(device.Sent().size(), 8u);

    // The answer of the mouse is kept just the same.
    device.QueueAnswer({0x07, 0x42, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    transport.ReadStatus();
    transport.MouseButtons(0xFF);
    // The answer of ReadStatus became the buffer, so MouseButtons keeps its byte 2 and bytes 4 to
    // 7.
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x16, 0x11, 0xFF, 0x33, 0x44, 0x55, 0x66}));
}

TEST_F(TransportFixture, MovementsAreSignedHighByteFirst) {
    transport.MouseMove(-5, 300);
    // −5 is 0xFFFB as sixteen-bit two's complement, and 300 is 0x012C, each sent high byte first.
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x0B, 0xFF, 0xFB, 0x01, 0x2C, 0x00, 0x00}));
    transport.MouseMove(0x1234, -1);
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x0B, 0x12, 0x34, 0xFF, 0xFF, 0x00, 0x00}));
}

TEST_F(TransportFixture, LightingEffectCodesFromEightCarryIntoBitSeven) {
    SharedSettings shared;  // user colours enabled, everything else 0
    shared.LED_FEATURE_SCOLOR = 1;
    shared.LED_FEATURE_DIREC = 7;  // only bits 4..5 survive
    shared.LED_BRIGHT = 9;         // only the low three bits survive
    transport.LightingEffect(shared, {.colourMask = 0x01,
                                      .on = 1,
                                      .effect = 9,
                                      .flag = 1,
                                      .speed = 13,
                                      .mode = 11,
                                      .word = 0x0302});
    // Byte 3: (128 + 144 + 8 + (13 AND 7)) AND 0xFF = 0x1D: the on bit is carried away.
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x13, 0x81, 0x1D, 0xBB, 0x01, 0x03, 0x02}));
}

TEST_F(TransportFixture, ColourBytesOfNineDigitFileValuesKeepTheirLowByte) {
    transport.LevelColour(1, 999999999, -999999999, 5);
    // (32 - 999999999) and (16 * 999999999 + 5), each cut to eight bits.
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x14, 0x21, 0xF5, 0x00, 0x00, 0x00, 0x00}));
    SharedSettings shared;
    shared.LED_FEATURE_SCOLOR = 2147483647;
    shared.LED_FEATURE_SYMMETRY = -2147483647 - 1;
    shared.LED_FEATURE_DIREC = 2147483647;
    transport.LightingEffect(shared, {});
    // Extreme int values wrap into byte 4 like any other; only the result is fixed here.
    EXPECT_EQ(transport.BufferHead()[4], 0xB0);
}

// ConsumerKey writes report ID 0x07 itself, both on the still-zero first buffer and after an
// answer left 0x00 in byte 0.
TEST_F(TransportFixture, ConsumerKeyAlwaysGoesOutAsReportSeven) {
    transport.ConsumerKey(0x00CD);                       // the very first report
    device.QueueAnswer({0x00, 0x00, 0, 0, 0, 0, 0, 0});  // an answer with a foreign ID
    transport.ReadStatus();
    transport.ConsumerKey(0x00E2);
    const auto sent = device.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 0x07);
    EXPECT_EQ(sent[1][0], 0x07);
}

TEST(FeatureTransport, WithoutAnInterfaceOnlyTheCheckedCommandsLeaveTheBufferAlone) {
    VirtualClock clock;
    FeatureTransport transport(clock);
    EXPECT_FALSE(transport.Attached());
    const Bytes empty{};

    transport.SetKeyFunction(2, 5);
    transport.HoldSignal(2);
    transport.CloseDevice();
    // SetKeyFunction, HoldSignal and CloseDevice return before touching the buffer when nothing is
    // attached.
    EXPECT_EQ(transport.BufferHead(), empty);

    // The other commands build their report as always; only the send fails.
    transport.LevelColour(1, 2, 3, 4);
    // 32 × 1 + 3 = 0x23 and 16 × 2 + 4 = 0x24, built though the send fails.
    EXPECT_EQ(transport.BufferHead(), (Bytes{0x07, 0x14, 0x23, 0x24, 0x00, 0x00, 0x00, 0x00}));

    // Read-back without a mouse: the status keeps the request, the DPI level reads 0.
    EXPECT_EQ(ReadActiveProfile(transport), 0);
    EXPECT_EQ(ReadDpiLevel(transport), 0);
}

TEST(FeatureTransport, DetachingStopsTheCheckedCommands) {
    VirtualClock clock;
    test::ScriptedHidDevice device;
    FeatureTransport transport(clock);
    transport.Attach(&device, kFeatureLength);
    transport.SetKeyFunction(1, 0);
    // Attaching nullptr detaches, so the second SetKeyFunction is skipped; LevelColour builds its
    // report, but the send fails, leaving one report sent.
    transport.Attach(nullptr, 0);
    transport.SetKeyFunction(1, 0);
    transport.LevelColour(0, 0, 0, 0);
    EXPECT_EQ(device.Sent().size(), 1u);
}

TEST_F(TransportFixture, ReadStatusAsksWithTheBufferAndKeepsTheAnswer) {
    transport.MouseButtons(0xFB);
    device.QueueAnswer({0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00});
    EXPECT_EQ(transport.ReadStatus(), (Bytes{0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00}));
    const auto exchanges = device.Exchanges();
    // ReadStatus sends the current buffer, then reads the answer into it; that answer is both
    // returned and kept.
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_TRUE(exchanges[1].answer);
    EXPECT_EQ(transport.BufferHead()[6], 0x0C);
}

TEST_F(TransportFixture, ActiveProfileIsBitsTwoAndThreeOfByteSix) {
    struct Case {
        std::uint8_t byte6;
        int profile;
    };
    // The profile is (byte6 >> 2) & 3: 0x0C gives 3, 0x06 gives 1, 0xF3 gives 0 and 0x08 gives 2.
    for (const Case c : {Case{0x0C, 3}, Case{0x06, 1}, Case{0xF3, 0}, Case{0x08, 2}}) {
        device.QueueAnswer({0x07, 0, 0, 0, 0, 0, c.byte6, 0});
        EXPECT_EQ(ReadActiveProfile(transport), c.profile) << int{c.byte6};
    }
    // Unanswered, the profile comes from whatever byte 6 the last report left.
    transport.KeyboardKeys({0, 0, 0, 0, 0x04, 0});
    EXPECT_EQ(ReadActiveProfile(transport), 1);
}

TEST_F(TransportFixture, DpiLevelIsTheLowBitsOfTheFirstByteOfAnEightByteRead) {
    for (int i = 0; i < 8; ++i) {
        device.QueueAnswer(
            {0x07, static_cast<std::uint8_t>(i == 0 ? 0x14 : 0xFF), 0, 0, 0, 0, 0, 0});
    }
    // An eight-byte ReadBlock from address 0x18 (see the first request); only the first answer
    // byte, 0x14, decides the level, giving 4.
    EXPECT_EQ(ReadDpiLevel(transport), 4);
    EXPECT_EQ(device.Sent()[0], (Bytes{0x07, 0x18, 0x03, 0x00, 0x18, 0x00, 0x00, 0x07}));
}

// Sequences of several threads never interleave, and the sleeps of one run on virtual time
// while the other waits for the transport.
TEST_F(TransportFixture, SequencesOfSeveralThreadsDoNotInterleave) {
    std::atomic<int> joined{0};
    const auto run = [&](std::uint16_t address) {
        ClockParticipation participation(clock);
        ++joined;
        // Each thread first joins the clock, then waits for the other, so both run their sequences
        // at the same time.
        while (joined < 2) {
            std::this_thread::yield();
        }
        const std::uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int i = 0; i < 5; ++i) {
            transport.WriteBlock(address, data);
            transport.MouseMove(1, 1);
        }
    };
    std::thread first(run, std::uint16_t{0x0100});
    std::thread second(run, std::uint16_t{0x0200});
    first.join();
    second.join();

    const auto sent = device.Sent();
    // Each thread sends 5 blocks of 10 reports plus 5 moves: 2 × 55 = 110.
    ASSERT_EQ(sent.size(), 110u);
    std::size_t i = 0;
    while (i < sent.size()) {
        if (sent[i][1] == command::kMouseMove) {
            ++i;
            continue;
        }
        // A write block: ten memory-access reports of one address in a row.
        const std::uint8_t high = sent[i][5];
        // A different address high byte inside a run of ten would mean another thread's block got
        // in between.
        for (std::size_t j = 0; j < 10; ++j) {
            ASSERT_EQ(sent[i + j][1], command::kMemoryAccess) << i + j;
            ASSERT_EQ(sent[i + j][5], high) << i + j;
        }
        i += 10;
    }
    // Moves do not sleep, so the 60 ms also shows that no two blocks slept at the same time.
    EXPECT_EQ(clock.Now(), Ms(60));  // ten blocks of 6 ms, one after the other
}

}  // namespace
}  // namespace novu
