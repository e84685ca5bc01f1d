// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/languages/VoiceControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Edits the voice, rate and pitch of one language at a time and keeps the choices in a map until
// Save writes them. ShowLanguage loads the controls from that map or, for a language not yet
// edited, from the stored settings; a change by the user goes back through KeepChoice. The
// showing_ flag keeps the two directions apart. The map is keyed by address and Save follows these
// pointers, so Forget has to be called when a language is erased.
QSlider* MakeScale(QWidget* parent, const char* name) {
  auto* slider = MakeNamed<QSlider>(name, parent);
  slider->setOrientation(Qt::Horizontal);
  slider->setRange(-kVoiceScale, kVoiceScale);
  slider->setPageStep(2);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(kVoiceScale);
  return slider;
}

}  // namespace

VoiceControls::VoiceControls(ProgramState& state, QWidget* parent) : QGroupBox(parent), state_(state) {
  setObjectName(QStringLiteral("GSpeech"));
  VoiceCombo = MakeNamed<QComboBox>("CBVoice", this);
  VoiceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  VoiceCombo->setMinimumContentsLength(16);
  VoiceLabel = MakeLabel(this, "LVoice", VoiceCombo);
  ListenButton = MakeNamed<QPushButton>("BtnListen", this);
  RateSlider = MakeScale(this, "TBRate");
  RateLabel = MakeLabel(this, "LRate", RateSlider);
  PitchSlider = MakeScale(this, "TBPitch");
  PitchLabel = MakeLabel(this, "LPitch", PitchSlider);
  Note = MakeNamed<QLabel>("LVoiceNote", this);
  Note->setWordWrap(true);
  Note->setTextFormat(Qt::PlainText);

  auto* grid = new QGridLayout(this);
  grid->addWidget(VoiceLabel, 0, 0);
  grid->addWidget(VoiceCombo, 0, 1);
  grid->addWidget(ListenButton, 0, 2);
  grid->addWidget(RateLabel, 1, 0);
  grid->addWidget(RateSlider, 1, 1, 1, 2);
  grid->addWidget(PitchLabel, 2, 0);
  grid->addWidget(PitchSlider, 2, 1, 1, 2);
  grid->addWidget(Note, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  // The voices are read once, here. Without an engine the list stays empty, which turns the
  // controls off and makes UpdateNote say that there is no speech.
  if (const Speaker* speaker = state_.Voices.Engine()) voices_ = speaker->Voices();
  connect(VoiceCombo, &QComboBox::currentIndexChanged, this, &VoiceControls::KeepChoice);
  connect(RateSlider, &QSlider::valueChanged, this, &VoiceControls::KeepChoice);
  connect(PitchSlider, &QSlider::valueChanged, this, &VoiceControls::KeepChoice);
  connect(ListenButton, &QPushButton::clicked, this, &VoiceControls::Listen);
}

// The constructor sets no captions, so the owner has to call this. It ends by showing the language
// again because the first item of the voice list is an interface text too.
void VoiceControls::FillWidgets() {
  const InterfaceTexts& texts = state_.Interface;
  setTitle(UiText(texts, TextId::LanguageEditorSpeech));
  VoiceLabel->setText(UiText(texts, TextId::LanguageEditorVoice));
  ListenButton->setText(UiText(texts, TextId::LanguageEditorListen));
  RateLabel->setText(UiText(texts, TextId::LanguageEditorRate));
  PitchLabel->setText(UiText(texts, TextId::LanguageEditorPitch));
  // Two lines of the note stay reserved, so that the dialog keeps its size from one language to the next.
  Note->setMinimumHeight(2 * Note->fontMetrics().lineSpacing());
  ShowLanguage(shown_);
}

void VoiceControls::ShowLanguage(const Language* lang) {
  shown_ = lang;
  const VoiceSettings settings = !lang                    ? VoiceSettings{}
                                 : edited_.contains(lang) ? edited_[lang]
                                                          : state_.Voices.SettingsOf(*lang);
  // Clearing the combo box, adding items and moving the sliders all emit signals that lead to
  // KeepChoice. Without the flag, half-filled controls would be stored as an edit of lang.
  showing_ = true;
  VoiceCombo->clear();
  VoiceCombo->addItem(UiText(state_.Interface, TextId::LanguageEditorVoiceByLocale), QString());
  for (const Voice& voice : voices_) {
    const QString name = QString::fromStdString(voice.Name);
    // The bare name travels as item data, and Choice reads that instead of the text: a voice shown
    // as "Alto (de_DE)" is kept as "Alto".
    VoiceCombo->addItem(name + QStringLiteral(" (") + QString::fromStdString(voice.Locale) + QStringLiteral(")"), name);
  }
  const QString chosen = QString::fromStdString(settings.VoiceName);
  // A voice chosen on another desktop stays chosen, though this one lacks it.
  if (!chosen.isEmpty() && VoiceCombo->findData(chosen) < 0) VoiceCombo->addItem(chosen, chosen);
  // A -1 from findData would leave the combo box without a current item; the lower bound of 0
  // falls back to the choice by locale.
  VoiceCombo->setCurrentIndex(std::max(0, VoiceCombo->findData(chosen)));
  RateSlider->setValue(settings.Rate);
  PitchSlider->setValue(settings.Pitch);
  showing_ = false;
  const bool usable = lang && !voices_.empty();
  for (QWidget* control : std::initializer_list<QWidget*>{VoiceCombo, ListenButton, RateSlider, PitchSlider})
    control->setEnabled(usable);
  // Comes after the loop because it decides anew about ListenButton, which also needs a voice for
  // the present choice.
  UpdateNote();
}

VoiceSettings VoiceControls::Choice() const {
  return {VoiceCombo->currentData().toString().toStdString(), RateSlider->value(), PitchSlider->value()};
}

void VoiceControls::KeepChoice() {
  if (showing_ || !shown_) return;
  // All three values are stored at once, so moving the pitch also records the voice and the rate
  // as they stand.
  edited_[shown_] = Choice();
  UpdateNote();
}

// A lack of any voice comes first, as it explains more than a lack of one for this language. With
// voices but no language shown, the note stays empty.
void VoiceControls::UpdateNote() {
  if (voices_.empty())
    Note->setText(UiText(state_.Interface, TextId::LanguageEditorNoSpeech));
  else if (shown_ && !state_.Voices.VoiceOf(*shown_, Choice()))
    Note->setText(UiText(state_.Interface, TextId::LanguageEditorNoVoice));
  else
    Note->clear();
  ListenButton->setEnabled(shown_ && !voices_.empty() && state_.Voices.VoiceOf(*shown_, Choice()));
}

// Speaks with the values on the controls, so a choice can be heard before it is saved.
void VoiceControls::Listen() {
  if (!shown_) return;
  const VoiceSettings choice = Choice();
  const std::optional<Voice> voice = state_.Voices.VoiceOf(*shown_, choice);
  // The language's name is the sample: most languages' names are words of the language itself.
  if (voice) state_.Voices.Engine()->Say(FromAnsi(shown_->Name).toStdString(), *voice, choice.Rate, choice.Pitch);
}

void VoiceControls::Forget(const Language* lang) {
  edited_.erase(lang);
  if (shown_ == lang) ShowLanguage(nullptr);
}

bool VoiceControls::Save() {
  bool saved = true;
  // An entry equal to the stored settings is skipped: a slider moved from 0 to 3 and back writes
  // nothing. A failed write doesn't end the loop, so the remaining languages still get their turn.
  for (const auto& [lang, settings] : edited_)
    if (settings != state_.Voices.SettingsOf(*lang) && !state_.Voices.SaveSettings(*lang, settings)) saved = false;
  return saved;
}

}  // namespace nalo
