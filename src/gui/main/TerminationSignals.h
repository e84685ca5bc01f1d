// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM and SIGHUP (logout, shutdown, a lost X server) as a Qt signal. The handler only writes a byte into a
// pipe; the event loop reads it and emits Received, so that no Qt call runs inside the handler.

#include <QObject>

class QSocketNotifier;

namespace nalo {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one object per program.
  explicit TerminationSignals(QObject* parent = nullptr);
  // Restores the default handlers.
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 signals:
  void Received();

 private:
  void Drain();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace nalo
