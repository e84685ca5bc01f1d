#pragma once
// One running program per user and program folder. The first instance holds a lock file in the program
// folder and listens on a local socket that only its user may open; a later start finds the lock taken,
// asks the first instance to come to the front and ends.

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace nalo {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // The one request that the socket accepts.
  static constexpr const char* kActivate = "activate";

  // name: the socket's name; empty makes one from the user and the program folder.
  SingleInstance(const std::filesystem::path& programFolder, QString name = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this is the first instance (it then listens); false when another one runs, which has then been
  // asked to come to the front.
  bool Acquire();
  const QString& Name() const { return name_; }

  // Called in the first instance for every valid request.
  std::function<void()> OnActivate;

  static QString DefaultName(const std::filesystem::path& programFolder);

 private:
  void Accept();
  bool AskFirstInstance() const;

  std::filesystem::path programFolder_;
  QString name_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace nalo
