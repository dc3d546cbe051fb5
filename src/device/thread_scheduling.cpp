/*
 * Turns thread roles and obtained priorities into text for logs and listings, and gives the
 * backend-less scheduler its fixed answer.
 */
#include "device/thread_scheduling.h"

namespace novu {

std::string_view RoleName(ThreadRole role) {
    switch (role) {
        case ThreadRole::DeviceEvents:
            return "device event thread";
        case ThreadRole::KeyPressService:
            return "key-press service thread";
    }
    // Reached only for a value outside the enum's named roles.
    return "thread";
}

std::string Describe(const ThreadPriority& priority) {
    std::string text;
    switch (priority.level) {
        case SchedulingLevel::Realtime:
            text =
                "real-time, " + priority.grantedBy + " priority " + std::to_string(priority.value);
            break;
        case SchedulingLevel::HighPriority:
            text =
                "high priority, " + priority.grantedBy + " nice " + std::to_string(priority.value);
            break;
        case SchedulingLevel::Normal:
            text = "normal";
            break;
    }
    // A refusal reason is appended in brackets, e.g. "normal (no scheduling backend)".
    if (!priority.refused.empty()) {
        text += " (" + priority.refused + ")";
    }
    return text;
}

// Always Normal with value 0 and no granter, with the reason carried as the refusal.
ThreadPriority NoThreadScheduling::RequestRealtime(ThreadRole) {
    return ThreadPriority{SchedulingLevel::Normal, 0, {}, "no scheduling backend"};
}

}  // namespace novu
