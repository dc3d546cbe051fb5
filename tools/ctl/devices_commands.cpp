/*
 * Adds the devices command, which lists HID interfaces from the system's bus, or from the virtual
 * mouse's bus with --emulate, and keeps only the mouse's interfaces unless --all is given. The
 * global --device option narrows the list to the one interface with that exact path. The result is
 * printed as a JSON array or as an aligned table. With --verbose, the text output also reports the
 * scheduling each device thread role obtains, and an empty list without --all ends with the
 * no-mouse status.
 */
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "device/device_link.h"
#include "mouse_link.h"
#include "platform/backends.h"

namespace novu::ctl {

namespace {

// An interface counts as the mouse's when its vendor ID matches and its product ID maps to a known
// variant, so any other product of the same vendor is left out.
bool IsMouseInterface(const HidInterfaceInfo& info) {
    return info.vendorId == kMouseVendorId && VariantOfProductId(info.productId).has_value();
}

std::string Hex4(unsigned value) {
    char text[8];
    // %04X pads to at least four uppercase hexadecimal digits, so 0x1A2 prints as 01A2.
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

void PrintJson(const std::vector<HidInterfaceInfo>& interfaces) {
    // ordered_json keeps the keys in the order written here, where plain json would sort them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const HidInterfaceInfo& info : interfaces) {
        list.push_back({{"path", info.path},
                        {"vendorId", info.vendorId},
                        {"productId", info.productId},
                        {"product", info.product},
                        {"usagePage", info.usagePage},
                        {"usage", info.usage},
                        {"inputReportLength", info.inputReportLength},
                        {"featureReportLength", info.featureReportLength}});
    }
    std::cout << list.dump(2) << '\n';
}

// One line per interface: the IDs, usage page and usage in hexadecimal, the report lengths in
// bytes, and the product string last since it may hold blanks.
void PrintTable(const std::vector<HidInterfaceInfo>& interfaces) {
    // The path column is as wide as the longest path, but never narrower than the four letters of
    // its PATH heading.
    std::size_t pathWidth = 4;
    for (const HidInterfaceInfo& info : interfaces) {
        pathWidth = std::max(pathWidth, info.path.size());
    }
    const int width = static_cast<int>(pathWidth);
    std::printf("%-*s  VID   PID   PAGE  USAGE  INPUT  FEATURE  PRODUCT\n", width, "PATH");
    for (const HidInterfaceInfo& info : interfaces) {
        std::printf("%-*s  %s  %s  %s  %s   %5zu  %7zu  %s\n", width, info.path.c_str(),
                    Hex4(info.vendorId).c_str(), Hex4(info.productId).c_str(),
                    Hex4(info.usagePage).c_str(), Hex4(info.usage).c_str(), info.inputReportLength,
                    info.featureReportLength, info.product.c_str());
    }
}

// What each device thread obtains when it asks for timely scheduling, found the way the
// threads find it: one thread per role asks the platform's backend, then ends.
void PrintThreadScheduling() {
    const std::unique_ptr<ThreadScheduling> scheduling = MakeThreadScheduling();
    for (const ThreadRole role : {ThreadRole::DeviceEvents, ThreadRole::KeyPressService}) {
        ThreadPriority obtained;
        // Each request runs on a fresh thread, as the device threads make it on their own threads.
        // join completes before obtained is read, so capturing it by reference is sound.
        std::thread([&] { obtained = scheduling->RequestRealtime(role); }).join();
        std::printf("%s: %s\n", std::string(RoleName(role)).c_str(), Describe(obtained).c_str());
    }
}

// The interfaces of the bus the global options name: the virtual mouse's with --emulate, the
// system's otherwise. Listing needs no access to the devices themselves.
Result<std::vector<HidInterfaceInfo>> ListInterfaces(Session& session, int& status) {
    if (session.Options().emulate) {
        // When OpenMouseLink fails it prints its own error and sets status, which the callback
        // checks so the failure is not reported twice.
        auto link = OpenMouseLink(session, "", status);
        if (!link) {
            return MakeError(Fault::Device, "the virtual mouse is not available");
        }
        return link->EmulatedBus()->Enumerate();
    }
    return MakeHidBus()->Enumerate();
}

}  // namespace

void AddDevicesCommands(CLI::App& app, Session& session, int& status) {
    auto all = std::make_shared<bool>(false);
    auto verbose = std::make_shared<bool>(false);
    CLI::App* command = app.add_subcommand("devices", "The HID interfaces of the mouse");
    command->add_flag("--all", *all, "List every HID interface of the system");
    command->add_flag("--verbose", *verbose,
                      "Also show the scheduling each device thread obtains (not with --json)");
    command->callback([&session, &status, all, verbose] {
        status = kSuccess;
        auto listed = ListInterfaces(session, status);
        if (!listed) {
            // A failure that OpenMouseLink already reported through status is left alone. Only an
            // error that left status at success, such as a failed enumeration, is printed here.
            if (status == kSuccess) {
                PrintError(listed.error().message);
                status = kFailed;
            }
            return;
        }
        std::vector<HidInterfaceInfo> shown;
        for (const HidInterfaceInfo& info : *listed) {
            // Without --device every interface passes this test; with it, only an exact path match
            // does.
            const bool atDevice =
                !session.Options().device || info.path == *session.Options().device;
            if (atDevice && (*all || IsMouseInterface(info))) {
                shown.push_back(info);
            }
        }
        if (session.Options().json) {
            PrintJson(shown);
        } else {
            if (!shown.empty()) {
                PrintTable(shown);
            }
            if (*verbose) {
                PrintThreadScheduling();
            }
        }
        // The no-mouse status is set in JSON mode too, after an empty array has been printed. With
        // --all, an empty list is not an error.
        if (shown.empty() && !*all) {
            PrintError("no mouse found");
            status = kNoMouse;
        }
    });
}

}  // namespace novu::ctl
