#include "gui/main/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include "core/ProgramLock.h"

namespace nalo {

SingleInstance::SingleInstance(const std::filesystem::path& programFolder, QString name, QObject* parent)
    : QObject(parent), programFolder_(programFolder), name_(name.isEmpty() ? DefaultName(programFolder) : name) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::DefaultName(const std::filesystem::path& programFolder) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(programFolder, ec);
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString((ec ? programFolder : folder).string()),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
  return QStringLiteral("nalo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::Acquire() {
  lock_ = std::make_unique<QLockFile>(QString::fromStdString((programFolder_ / kProgramLockFile).string()));
  // A lock whose process is gone is taken over; a live one is never stale.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    if (lock_->error() == QLockFile::LockFailedError) {
      AskFirstInstance();
      return false;
    }
    // Without a lock file (a folder that can't be written) the socket alone decides.
    if (AskFirstInstance()) return false;
  }
  // A socket left behind by a crashed instance would make listen() fail.
  QLocalServer::removeServer(name_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
  server_->listen(name_);
  return true;
}

bool SingleInstance::AskFirstInstance() const {
  // The first instance may still be starting: it takes the lock before it listens.
  for (int attempt = 0; attempt < 20; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(200)) {
      socket.write(QByteArray(kActivate) + '\n');
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return true;
    }
    QThread::msleep(50);
  }
  return false;
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto handle = [this, socket] {
      // One short line is all that is accepted; anything else closes the connection.
      if (socket->bytesAvailable() > 64) {
        socket->abort();
        return;
      }
      if (!socket->canReadLine()) return;
      const QByteArray line = socket->readLine().trimmed();
      socket->disconnectFromServer();
      if (line == kActivate && OnActivate) OnActivate();
    };
    connect(socket, &QLocalSocket::readyRead, this, handle);
    handle();  // the request may have arrived with the connection
  }
}

}  // namespace nalo
