/*
 * Queues tasks from any thread under a mutex and raises the wake signal. A socket notifier on the
 * signal's descriptor then calls RunPending on the window's thread, which clears the signal and
 * runs the queue in posting order until it is empty.
 */
#include "ui/ui_dispatcher.h"

#include "platform/backends.h"

namespace novu {

UiDispatcher::UiDispatcher(QObject* parent) : QObject(parent), wake_(MakeWakeSignal()) {
    // A negative descriptor means there is nothing to watch, so no notifier is made and queued
    // tasks run only when RunPending is called directly.
    if (wake_->Descriptor() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(wake_->Descriptor(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &UiDispatcher::RunPending);
    }
}

UiDispatcher::~UiDispatcher() {
    // The notifier stops watching before the signal's descriptor goes away.
    notifier_.reset();
}

void UiDispatcher::Post(const void* owner, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace_back(owner, std::move(task));
    }
    wake_->Raise();
}

void UiDispatcher::Forget(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(tasks_, [owner](const auto& task) { return task.first == owner; });
}

void UiDispatcher::RunPending() {
    // Clearing comes before draining, so a Post made while tasks run raises the signal again
    // instead of being lost.
    wake_->Clear();
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) {
                return;
            }
            task = std::move(tasks_.front().second);
            tasks_.pop_front();
        }
        // The task runs outside the lock, so it may itself call Post or Forget without
        // deadlocking.
        task();
    }
}

}  // namespace novu
