#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

#include "platform/termination_requests.h"

namespace novu {

// Turns the system's first request to end the program (logout, kill, Ctrl+C) into a signal
// on the window's thread, where the closing sequence can run; a second request ends the
// process at once.
class TerminationWatcher : public QObject {
    Q_OBJECT

public:
    explicit TerminationWatcher(std::unique_ptr<TerminationRequests> requests,
                                QObject* parent = nullptr);

signals:
    // Once, with the request's name ("SIGTERM").
    void requested(const QString& name);

private:
    std::unique_ptr<TerminationRequests> requests_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace novu
