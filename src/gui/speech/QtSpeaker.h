// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's speech engine behind the program's speaker: Qt TextToSpeech over speech-dispatcher or flite.
// The engine starts on first use, and a desktop without one (or whose engines all fail) has no voices: then
// nothing is said and nothing fails.

#include <QObject>
#include <QVoice>
#include <memory>
#include <vector>

#include "core/speech/Speaker.h"

class QTextToSpeech;

namespace nalo {

class QtSpeaker : public QObject, public Speaker {
  Q_OBJECT

 public:
  explicit QtSpeaker(QObject* parent = nullptr);
  ~QtSpeaker() override;

  std::vector<Voice> Voices() const override;
  void Say(std::string_view utf8, const Voice& voice, int rate, int pitch) override;
  void Stop() override;
  [[nodiscard]] bool Speaking() const override { return speaking_; }

 private:
  // The first engine that starts and has voices, made once; null when there is none.
  QTextToSpeech* Engine() const;
  void FollowState();

  mutable bool started_ = false;
  mutable QTextToSpeech* engine_ = nullptr;
  mutable std::vector<QVoice> voices_;
  bool speaking_ = false;
};

}  // namespace nalo
