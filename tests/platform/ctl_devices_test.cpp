/*
 * Runs the command-line tool's devices command inside a umockdev testbed holding two fake hidraw
 * nodes: the product's mouse at node 2 and an ordinary boot mouse at node 0. The tests cover the
 * JSON and table output, the --all and --device filters, exit status 3 with an empty result when
 * the mouse is absent, the virtual bus listed under --emulate, and the verbose lines reporting the
 * scheduling each device thread obtained. Each test starts from the two nodes built in SetUp.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hidraw_testbed.h"
#include "tools/ctl_run.h"

namespace novu {
namespace {

using test::FakeHidNode;
using test::HidrawTestbed;
using test::RunCtl;

// The tool runs as a child of this test and so inside the same umockdev testbed.
class CtlDevicesTest : public testing::Test {
protected:
    void SetUp() override {
        // Fields left unset keep FakeHidNode's values; the expected listings show this node as
        // vendor 30FA, product 1040, with two interfaces.
        FakeHidNode mouse;
        mouse.number = 2;
        mouse.descriptor = test::MouseDescriptor();
        testbed_.Add(mouse);
        // The boot mouse belongs to another vendor, so it appears only when --all is given.
        FakeHidNode other;
        other.number = 0;
        other.vendorId = 0x046D;
        other.productId = 0xC077;
        other.usbProduct = "USB Optical Mouse";
        other.descriptor = test::BootMouseDescriptor();
        testbed_.Add(other);
    }

    HidrawTestbed testbed_;
};

TEST_F(CtlDevicesTest, ListsTheMouseInterfacesOrAllOfThem) {
    const auto json = RunCtl("--json devices");
    ASSERT_EQ(json.status, 0) << json.err;
    // JSON prints the numbers in decimal: 12538 = 0x30FA, 4160 = 0x1040, and 65280 and 65281 are
    // 0xFF00 and 0xFF01. One node yields two entries, one for each usage page in its descriptor.
    const auto expected = nlohmann::json::parse(R"([
        {"path": "/dev/hidraw2", "vendorId": 12538, "productId": 4160, "product": "NOVU GMouse",
         "usagePage": 65280, "usage": 1, "inputReportLength": 9, "featureReportLength": 0},
        {"path": "/dev/hidraw2", "vendorId": 12538, "productId": 4160, "product": "NOVU GMouse",
         "usagePage": 65281, "usage": 1, "inputReportLength": 0, "featureReportLength": 65}
    ])");
    EXPECT_EQ(nlohmann::json::parse(json.out), expected);

    const auto text = RunCtl("devices --all");
    ASSERT_EQ(text.status, 0) << text.err;
    // The table form prints hexadecimal IDs in fixed-width columns, and --all adds hidraw0 ahead
    // of hidraw2.
    EXPECT_EQ(text.out,
              "PATH          VID   PID   PAGE  USAGE  INPUT  FEATURE  PRODUCT\n"
              "/dev/hidraw0  046D  C077  0001  0002       3        0  USB Optical Mouse\n"
              "/dev/hidraw2  30FA  1040  FF00  0001       9        0  NOVU GMouse\n"
              "/dev/hidraw2  30FA  1040  FF01  0001       0       65  NOVU GMouse\n");

    // --device restricts even --all to the single named node.
    const auto one = RunCtl("--json --device /dev/hidraw0 devices --all");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(nlohmann::json::parse(one.out).size(), 1u);
}

TEST_F(CtlDevicesTest, WithoutTheMouseTheStatusSaysSo) {
    // With only the boot mouse left, plain output stays empty and the reason goes to stderr, while
    // JSON output still prints a valid empty array; both exit with status 3.
    testbed_.Remove(2);
    const auto text = RunCtl("devices");
    EXPECT_EQ(text.status, 3);
    EXPECT_EQ(text.out, "");
    EXPECT_NE(text.err.find("no mouse found"), std::string::npos);

    const auto json = RunCtl("--json devices");
    EXPECT_EQ(json.status, 3);
    EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
}

TEST_F(CtlDevicesTest, EmulateListsTheVirtualBus) {
    // The emulated devices carry product ID 0x1201, and none of them is the testbed's node.
    const auto run = RunCtl("--emulate --emulate-variant 0 --json devices");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto listed = nlohmann::json::parse(run.out);
    ASSERT_EQ(listed.size(), 2u);
    for (const auto& entry : listed) {
        EXPECT_EQ(entry["productId"], 0x1201);
        EXPECT_NE(entry["path"], "/dev/hidraw2");
    }
}

TEST_F(CtlDevicesTest, VerboseShowsWhatEachDeviceThreadObtains) {
    const auto run = RunCtl("--emulate devices --verbose");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = test::Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;  // the heading, two interfaces, two threads
    // Granted or not depends on the machine; the line names the thread and what it got.
    const std::vector<std::string> roles = {"device event thread: ", "key-press service thread: "};
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const std::string& line = lines[3 + i];
        // rfind at position 0 succeeds only when the line starts with the role prefix.
        EXPECT_EQ(line.rfind(roles[i], 0), 0u) << line;
        const std::string got = line.substr(roles[i].size());
        EXPECT_TRUE(got.starts_with("real-time, ") || got.starts_with("high priority, ") ||
                    got.starts_with("normal"))
            << line;
    }
}

}  // namespace
}  // namespace novu
