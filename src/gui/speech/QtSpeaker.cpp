// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/speech/QtSpeaker.h"

#include <QTextToSpeech>
#include <algorithm>

namespace nalo {
namespace {

// speech-dispatcher brings the desktop's voices (espeak-ng and others) when it runs; flite, offline and
// English only, is the fallback.
QStringList EnginesInOrder() {
  QStringList engines = QTextToSpeech::availableEngines();
  // Moves speechd to the front and leaves the others in the order Qt gave: flite, mock, speechd
  // becomes speechd, flite, mock.
  std::stable_sort(engines.begin(), engines.end(), [](const QString& a, const QString& b) {
    return a == QLatin1String("speechd") && b != QLatin1String("speechd");
  });
  return engines;
}

// Every voice of the engine: Qt lists the voices of one locale at a time.
std::vector<QVoice> AllVoices(QTextToSpeech& engine) {
  std::vector<QVoice> voices;
  // Listing the voices of a locale means switching the engine to it, so the locale found here is
  // put back after the loop.
  const QLocale before = engine.locale();
  for (const QLocale& locale : engine.availableLocales()) {
    engine.setLocale(locale);
    for (const QVoice& voice : engine.availableVoices())
      if (std::find(voices.begin(), voices.end(), voice) == voices.end()) voices.push_back(voice);
  }
  engine.setLocale(before);
  return voices;
}

}  // namespace

QtSpeaker::QtSpeaker(QObject* parent) : QObject(parent) {}

QtSpeaker::~QtSpeaker() = default;

QTextToSpeech* QtSpeaker::Engine() const {
  if (started_) return engine_;
  // Set before any engine is tried, so a failed start isn't repeated: later calls return the null
  // engine_ at once.
  started_ = true;
  for (const QString& name : EnginesInOrder()) {
    // The speaker becomes the Qt parent and so owns the engine that is kept. An engine in error or
    // without voices is deleted before the next one is tried.
    auto* engine = new QTextToSpeech(name, const_cast<QtSpeaker*>(this));
    if (engine->state() != QTextToSpeech::Error) {
      std::vector<QVoice> voices = AllVoices(*engine);
      if (!voices.empty()) {
        engine_ = engine;
        voices_ = std::move(voices);
        connect(engine_, &QTextToSpeech::stateChanged, this, &QtSpeaker::FollowState);
        return engine_;
      }
    }
    delete engine;
  }
  return nullptr;
}

std::vector<Voice> QtSpeaker::Voices() const {
  std::vector<Voice> voices;
  if (!Engine()) return voices;
  for (const QVoice& voice : voices_)
    voices.push_back({voice.name().toStdString(), voice.locale().name().toStdString()});
  return voices;
}

void QtSpeaker::Say(std::string_view utf8, const Voice& voice, int rate, int pitch) {
  QTextToSpeech* engine = Engine();
  if (!engine) return;
  const auto found = std::find_if(voices_.begin(), voices_.end(), [&voice](const QVoice& v) {
    return v.name().toStdString() == voice.Name && v.locale().name().toStdString() == voice.Locale;
  });
  // A voice the engine doesn't list is met with silence, not with a substitute.
  if (found == voices_.end()) return;
  // The locale comes first, since changing it can change the engine's voice; the wanted voice is
  // then set last.
  engine->setLocale(found->locale());
  engine->setVoice(*found);
  engine->setRate(static_cast<double>(rate) / kVoiceScale);
  engine->setPitch(static_cast<double>(pitch) / kVoiceScale);
  // Set before say(), so that a state change arriving during the call is already taken as part of
  // this speech.
  speaking_ = true;
  engine->say(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void QtSpeaker::Stop() {
  if (engine_ && speaking_) engine_->stop();
}

void QtSpeaker::FollowState() {
  const QTextToSpeech::State state = engine_->state();
  if (state == QTextToSpeech::Speaking || !speaking_) return;
  // Cleared before FellSilent, so that Speaking() is already false for whatever that call runs.
  speaking_ = false;
  FellSilent();
}

}  // namespace nalo
