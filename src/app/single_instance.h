#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace novu {

// Only one window program runs per user. The first start takes a lock file in the user's
// runtime folder, an atomic claim, so two starts at the same moment cannot both win, and
// listens on a socket beside it; a later start finds the lock taken and asks the running
// instance, through that socket, to restore its window. Both live in a folder only the user
// can write to, so no other local user can take the names first.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `folder` holds the lock and the socket.
    explicit SingleInstance(QString folder, QObject* parent = nullptr);

    // The user's runtime folder: XDG_RUNTIME_DIR, or, when it is unset, the private folder
    // the toolkit makes for the user under the temporary folder. Empty when neither is
    // usable (a folder of that name owned by someone else, for instance).
    static QString DefaultFolder();

    enum class Claim {
        First,        // this process is the instance and listens for later starts
        Running,      // another instance holds the lock; it was asked to restore its window
        Unavailable,  // no lock could be taken at all: the program goes on without
    };
    Claim Take();

    QString LockPath() const;
    QString SocketPath() const;

signals:
    void restoreRequested();

private:
    bool AskRunningInstance();
    bool Listen();
    void OnConnection();

    QString folder_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace novu
