#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/thread_scheduling.h"
#include "platform/backends.h"

namespace novu::bench {

// Two busy threads of normal priority per core, spinning from construction to destruction:
// the machine of a player whose game keeps every core busy.
class BusyLoad {
public:
    explicit BusyLoad(bool on) {
        if (!on) {
            return;
        }
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < 2 * cores; ++i) {
            threads_.emplace_back([this] {
                std::uint64_t work = 0;
                while (!stop_.load(std::memory_order_relaxed)) {
                    work = work * 6364136223846793005u + 1442695040888963407u;
                }
                sink_.fetch_add(work, std::memory_order_relaxed);
            });
        }
    }
    ~BusyLoad() {
        stop_.store(true);
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

    std::size_t Threads() const { return threads_.size(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> sink_{0};
    std::vector<std::thread> threads_;
};

// The platform's scheduling backend, one for the whole benchmark process.
inline ThreadScheduling& PlatformScheduling() {
    static const std::unique_ptr<ThreadScheduling> scheduling = MakeThreadScheduling();
    return *scheduling;
}

// The benchmark's label: the load, and what the thread obtained.
inline std::string Label(const BusyLoad& load, const std::string& obtained) {
    return (load.Threads() > 0 ? "loaded (" + std::to_string(load.Threads()) + " busy threads), "
                               : std::string("idle, ")) +
           obtained;
}

}  // namespace novu::bench
