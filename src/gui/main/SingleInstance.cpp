// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include "core/ProgramLock.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

// A folder (not a link to one) of this user that no one else may enter or read.
bool IsPrivateFolder(const fs::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 077) == 0;
}

// Only a socket of this user is asked: anything else at that path was put there by someone else.
bool IsOwnSocket(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
         info.st_uid == ::geteuid();
}

bool PeerIsThisUser(const QLocalSocket* socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

}  // namespace

SingleInstance::SingleInstance(const fs::path& programFolder, QString socketPath, QObject* parent)
    : QObject(parent),
      programFolder_(programFolder),
      socketPath_(socketPath.isEmpty() ? DefaultSocketPath(programFolder) : socketPath) {}

SingleInstance::~SingleInstance() = default;

fs::path SingleInstance::PrivateFolder(const fs::path& programFolder) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime.toStdString())) return runtime.toStdString();
  const fs::path own = programFolder / "run";
  ::mkdir(own.c_str(), 0700);
  struct stat info {};
  if (::lstat(own.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return {};
  if ((info.st_mode & 077) != 0 && ::chmod(own.c_str(), 0700) != 0) return {};
  return own;
}

QString SingleInstance::DefaultSocketPath(const fs::path& programFolder) {
  const fs::path folder = PrivateFolder(programFolder);
  if (folder.empty()) return {};
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(programFolder, ec);
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString((ec ? programFolder : canonical).string()),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
  return QString::fromStdString((folder / ("nalo-" + hash.toStdString())).string());
}

bool SingleInstance::Acquire(const ProgramArguments& arguments) {
  const std::optional<std::string> handover = arguments.Count() > 0 ? HandoverLine(arguments) : std::nullopt;
  const QByteArray request = handover ? QByteArray::fromStdString(*handover) : QByteArray(kActivate);
  lock_ = std::make_unique<QLockFile>(QString::fromStdString((programFolder_ / kProgramLockFile).string()));
  // A lock whose process is gone is taken over; a live one is never stale.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    if (lock_->error() == QLockFile::LockFailedError) {
      AskFirstInstance(request);
      return false;
    }
    // Without a lock file (a folder that can't be written) the socket alone decides.
    if (AskFirstInstance(request)) return false;
  }
  if (socketPath_.isEmpty()) return true;
  // A socket left behind by a crashed instance would make listen() fail; the lock says that no one listens.
  QLocalServer::removeServer(socketPath_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
  server_->listen(socketPath_);
  return true;
}

bool SingleInstance::AskFirstInstance(const QByteArray& request) const {
  if (socketPath_.isEmpty()) return false;  // no private folder: no instance can listen
  // The first instance may still be starting: it takes the lock before it listens.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (IsOwnSocket(socketPath_)) {
      QLocalSocket socket;
      socket.connectToServer(socketPath_);
      if (socket.waitForConnected(200)) {
        socket.write(request + '\n');
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        return true;
      }
    }
    QThread::msleep(50);
  }
  return false;
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (connections_ >= kMaxConnections || !PeerIsThisUser(socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Serve(socket);
  }
}

void SingleInstance::Serve(QLocalSocket* socket) {
  ++connections_;
  connect(socket, &QObject::destroyed, this, [this] { --connections_; });
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // A connection that says nothing would otherwise hold a descriptor for as long as the program runs.
  auto* idle = new QTimer(socket);
  idle->setSingleShot(true);
  connect(idle, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  idle->start(IdleTimeout);
  const auto handle = [this, socket] {
    // One line of a bounded length is all that is accepted; anything else closes the connection.
    if (socket->bytesAvailable() > static_cast<qint64>(kHandoverLineMax) + 1) {
      socket->abort();
      return;
    }
    if (!socket->canReadLine()) return;
    const std::string line = socket->readLine().chopped(1).toStdString();
    socket->disconnectFromServer();
    if (!OnActivate) return;
    if (line == kActivate)
      OnActivate(ProgramArguments({}));
    else if (const std::optional<ProgramArguments> arguments = ParseHandoverLine(line))
      OnActivate(*arguments);
  };
  connect(socket, &QLocalSocket::readyRead, this, handle);
  handle();  // the request may have arrived with the connection
}

}  // namespace nalo
