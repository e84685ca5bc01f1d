// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: title, icon and version, the home page, the translator of the interface language and the
// version and author of the documentation.

#include <QString>

#include "gui/dialogs/DialogBase.h"

class QFrame;
class QLabel;
class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;

class AboutDialog : public DialogBase {
  Q_OBJECT

 public:
  AboutDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // The height of the rows that the dialog loses without a translator or documentation credit (30 pixels with
  // the usual fonts).
  int RowPitch() const { return pitch_; }

  QLabel* TitleLabel;
  QFrame* ImageFrame;
  QLabel* ImageLabel;
  QLabel* VersionLabel;
  QLabel* FileVersionLabel;
  QLabel* NoticeLabel;
  QLabel* InfoLabel;
  QLabel* LicenseLabel;
  QLabel* HomePageLabel;
  QLabel* TranslatorLabel;
  QLabel* DocVersionLabel;
  QLabel* DocAuthorLabel;
  QPushButton* OkButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillWidgets();
  void PlaceControls(int shrinks, bool docLinesMoveUp);
  // Shows text on one line, shortened to the label's width; a link makes the label underlined, with a hand
  // cursor and the link as its tooltip.
  void SetLine(QLabel* label, const QString& text, const QString& link);
  void OpenLink(QLabel* label);

  ProgramState& state_;
  MessageService& messages_;
  int pitch_ = 30;
};

// Shows the About box modally. Messages go to the given service, or to the program's message dialogs.
void ShowAboutBox(ProgramState& state, QWidget* parent, MessageService* messages = nullptr);

}  // namespace nalo
