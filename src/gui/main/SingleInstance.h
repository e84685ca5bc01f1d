// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running program per user and program folder. The first instance holds a lock file in the program
// folder and listens on a local socket in a folder that only its user may enter; a later start finds the lock
// taken, hands the first instance its arguments (which make it come to the front) and ends. The socket takes
// one line from a peer of the same user: "activate", or the arguments as HandoverLine makes them.

#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/interface/CommandLine.h"

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace nalo {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // The request of a start without arguments to hand over.
  static constexpr const char* kActivate = "activate";
  // Connections served at once; more are closed as they come.
  static constexpr int kMaxConnections = 8;

  // socketPath: the socket's path; empty: DefaultSocketPath.
  SingleInstance(const std::filesystem::path& programFolder, QString socketPath = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this is the first instance (it then listens); false when another one runs, which has then been
  // handed arguments (when there are any and they fit into a request) and asked to come to the front.
  bool Acquire(const ProgramArguments& arguments = ProgramArguments({}));

  // Called in the first instance for every valid request, with the arguments that a later start handed over
  // (none for a start without any).
  std::function<void(const ProgramArguments& arguments)> OnActivate;
  // A connection that hasn't sent its request within this time is closed.
  std::chrono::milliseconds IdleTimeout{3000};

  // The user's runtime folder ($XDG_RUNTIME_DIR) when it is the user's own and closed to everyone else;
  // otherwise the folder "run" of the program folder, created or narrowed to mode 0700. Empty when neither can
  // be had.
  static std::filesystem::path PrivateFolder(const std::filesystem::path& programFolder);
  // A name made from the program folder, in PrivateFolder; empty without a private folder.
  static QString DefaultSocketPath(const std::filesystem::path& programFolder);

 private:
  void Accept();
  void Serve(QLocalSocket* socket);
  bool AskFirstInstance(const QByteArray& request) const;

  std::filesystem::path programFolder_;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
  int connections_ = 0;
};

}  // namespace nalo
