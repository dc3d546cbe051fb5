#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace novu {

namespace {

const char kRestore[] = "restore\n";
constexpr int kConnectTimeoutMs = 500;
// A running instance that has just taken the lock listens a moment later: a start in that
// moment tries again for this long before it gives up asking.
constexpr int kConnectAttempts = 10;
constexpr unsigned long kConnectRetryMs = 100;

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent),
      folder_(std::move(folder)),
      lock_(QDir(folder_).filePath(QStringLiteral("novu-gmouse.lock"))) {
    // The lock of a live instance never goes stale with age; the lock of a process that no
    // longer runs is stale at once.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

QString SingleInstance::DefaultFolder() {
    // Qt checks the folder's owner and mode, and makes /tmp/runtime-<user> (0700) when
    // XDG_RUNTIME_DIR is unset.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::LockPath() const {
    return lock_.fileName();
}

QString SingleInstance::SocketPath() const {
    return QDir(folder_).filePath(QStringLiteral("novu-gmouse.socket"));
}

SingleInstance::Claim SingleInstance::Take() {
    if (folder_.isEmpty()) {
        return Claim::Unavailable;
    }
    if (lock_.tryLock(0)) {
        return Listen() ? Claim::First : Claim::Unavailable;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        return Claim::Unavailable;
    }
    (void)AskRunningInstance();  // the lock is held: this start ends either way
    return Claim::Running;
}

bool SingleInstance::AskRunningInstance() {
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kRestore);
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(kConnectRetryMs);
    }
    return false;
}

bool SingleInstance::Listen() {
    // Holding the lock, any socket file left here is a crashed instance's.
    QLocalServer::removeServer(SocketPath());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(SocketPath());
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto read = [this, socket] {
            if (socket->canReadLine() && socket->readLine().startsWith("restore")) {
                emit restoreRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();  // the request may have arrived with the connection
    }
}

}  // namespace novu
