#include "app/termination_watcher.h"

namespace novu {

TerminationWatcher::TerminationWatcher(std::unique_ptr<TerminationRequests> requests,
                                       QObject* parent)
    : QObject(parent), requests_(std::move(requests)) {
    if (requests_->Descriptor() < 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(requests_->Descriptor(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        // Later requests end the process in their handler; nothing more is read here.
        notifier_->setEnabled(false);
        emit requested(QString::fromStdString(requests_->Received()));
    });
}

}  // namespace novu
