// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language editor's speech group: the voice of the language shown (chosen by its locale, or one of the
// speech engine's voices by name), its rate and pitch, Listen, and a note when nothing would speak it. Choices
// are kept per language while the editor is open and written to the program's voice settings by Save.

#include <QGroupBox>
#include <map>

#include "core/speech/LanguageVoices.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace nalo {

class Language;
class ProgramState;

class VoiceControls : public QGroupBox {
  Q_OBJECT

 public:
  VoiceControls(ProgramState& state, QWidget* parent);

  void FillWidgets();
  // Shows the voice settings of lang (as edited so far); without a language the controls are empty and off.
  void ShowLanguage(const Language* lang);
  // The choices of the language shown, as the controls hold them.
  VoiceSettings Choice() const;
  // The language is erased: its choices are dropped.
  void Forget(const Language* lang);
  // Writes the settings of every language whose choice changed; false when the file can't be written.
  [[nodiscard]] bool Save();

  QLabel* VoiceLabel;
  QComboBox* VoiceCombo;
  QPushButton* ListenButton;
  QLabel* RateLabel;
  QSlider* RateSlider;
  QLabel* PitchLabel;
  QSlider* PitchSlider;
  QLabel* Note;

 private:
  void KeepChoice();
  void UpdateNote();
  void Listen();

  ProgramState& state_;
  const Language* shown_ = nullptr;
  bool showing_ = false;
  std::vector<Voice> voices_;
  std::map<const Language*, VoiceSettings> edited_;
};

}  // namespace nalo
