// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/AboutDialog.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/interface/AboutInfo.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/main/ProgramIcon.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// The dialog's size and its row pitch with the usual fonts; larger fonts make it larger.
constexpr int kDesignWidth = 400;
constexpr int kDesignHeight = 380;
constexpr int kDesignPitch = 30;
constexpr int kTitleHeight = 60;
constexpr int kMargin = 12;
constexpr int kImageSize = 64;
// 64 + 8 = 72 pixels, which leaves 4 on each side of the icon for the frame.
constexpr int kFrameSize = kImageSize + 8;
constexpr int kMinButtonWidth = 75;
constexpr int kMinButtonHeight = 25;
constexpr int kBottomMargin = 15;

// The property in which SetLine leaves a label's target for OpenLink. The visible text can't serve
// for that, since it may be shortened.
const char* const kLinkProperty = "link";

}  // namespace

AboutDialog::AboutDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  TitleLabel = MakeLabel(this, "LTitle");
  ImageFrame = MakeNamed<QFrame>("BV", this);
  ImageFrame->setFrameShape(QFrame::Box);
  ImageFrame->setFrameShadow(QFrame::Sunken);
  ImageLabel = MakeLabel(ImageFrame, "Img");
  VersionLabel = MakeLabel(this, "LVersion");
  FileVersionLabel = MakeLabel(this, "LFileVer");
  NoticeLabel = MakeLabel(this, "LCopy");
  InfoLabel = MakeLabel(this, "LInfo");
  LicenseLabel = MakeLabel(this, "LLicense");
  HomePageLabel = MakeLabel(this, "LURL");
  TranslatorLabel = MakeLabel(this, "LMLFile");
  DocVersionLabel = MakeLabel(this, "LDocVer");
  DocAuthorLabel = MakeLabel(this, "LDocFiles");
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  SetCancelButton(OkButton);

  // QLabel has no clicked signal, so these three labels pass their mouse events to eventFilter.
  // The filter stays installed even when a line has no link; OpenLink sorts that out.
  for (QLabel* link : {HomePageLabel, TranslatorLabel, DocAuthorLabel}) link->installEventFilter(this);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectHelpKey(this, [this] { ShowHelpPage(state_.Interface, messages_, "dabout"); });
  UseDialogBorder(this);
  FillWidgets();
}

void AboutDialog::FillWidgets() {
  const AboutInfo about = PlanAboutBox(state_.Interface);
  setWindowTitle(UiText(state_.Interface, TextId::AboutTitle));
  TitleLabel->setText(FromAnsi(kProgramTitle));
  TitleLabel->setAlignment(Qt::AlignCenter);
  QFont titleFont = font();
  titleFont.setFamily(QStringLiteral("Arial"));
  titleFont.setBold(true);
  // A font given in pixels reports a point size of -1, so it has to grow by its pixel size
  // instead. A 9-point font becomes 13 points.
  if (titleFont.pointSizeF() > 0)
    titleFont.setPointSizeF(titleFont.pointSizeF() + 4);
  else
    titleFont.setPixelSize(titleFont.pixelSize() + 5);
  TitleLabel->setFont(titleFont);
  ImageLabel->setPixmap(ProgramIcon().pixmap(kImageSize, kImageSize));
  ImageLabel->setAlignment(Qt::AlignCenter);
  VersionLabel->setText(FromAnsi(about.Version));
  FileVersionLabel->setText(FromAnsi(about.FileVersion));
  NoticeLabel->setText(FromAnsi(kNoticeLine));
  InfoLabel->setText(FromAnsi(about.ProductInfo));
  InfoLabel->setWordWrap(true);
  LicenseLabel->setText(UiText(state_.Interface, TextId::AboutLicence));
  LicenseLabel->setWordWrap(true);
  OkButton->setText(UiText(state_.Interface, TextId::ButtonClose));
  AssignFormAccelerators(this, state_.Accelerators);

  // Stands between two groups of texts on purpose. Those set above are measured for the layout,
  // while the SetLine calls below shorten their text to the label widths that are fixed here.
  PlaceControls(about.Shrinks, about.DocLinesMoveUp);
  if (about.HomePage.empty()) {
    SetLine(HomePageLabel, FromAnsi(about.HomePageCaption) + UiText(state_.Interface, TextId::AboutNoDocumentation),
            QString());
  } else {
    const QUrl home = QUrl::fromLocalFile(QString::fromStdString(about.HomePage.string()));
    SetLine(HomePageLabel, FromAnsi(about.HomePageCaption) + home.toString(), home.toString());
  }
  SetLine(TranslatorLabel, FromAnsi(about.Translator.Text), FromAnsi(about.Translator.Link));
  // There is no layout manager to close the gap of a hidden line; the rows and the button were
  // already moved by the two values passed to PlaceControls.
  TranslatorLabel->setVisible(about.Translator.Shown);
  SetLine(DocVersionLabel, FromAnsi(about.DocVersion), QString());
  SetLine(DocAuthorLabel, FromAnsi(about.DocAuthor.Text), FromAnsi(about.DocAuthor.Link));
  DocAuthorLabel->setVisible(about.DocAuthor.Shown);
  // Centring needs the final size, which PlaceControls has set by now.
  CenterOverOwner(this);
}

// Works from top to bottom with absolute positions, each block starting below the measured end of
// the one before. shrinks is the number of row pitches by which the button and the dialog's foot
// move up; docLinesMoveUp puts the documentation rows one row higher.
void AboutDialog::PlaceControls(int shrinks, bool docLinesMoveUp) {
  const int lineHeight = fontMetrics().height();
  // Keeps at least 10 pixels between two lines of text: a line height of 16 stays at the pitch of
  // 30, one of 24 raises it to 34.
  pitch_ = std::max(kDesignPitch, lineHeight + 10);

  // The version lines stand beside the icon; the dialog grows when a large font needs more room for them.
  const int textLeft = kMargin + kFrameSize + 16;
  int width = kDesignWidth;
  // textLeft is 12 + 72 + 16 = 100, so a label 320 pixels wide needs 100 + 320 + 12 = 432 and
  // widens the dialog beyond 400.
  for (const QLabel* label : {VersionLabel, FileVersionLabel, NoticeLabel})
    width = std::max(width, textLeft + label->sizeHint().width() + kMargin);
  const int titleHeight = std::max(kTitleHeight, TitleLabel->sizeHint().height() + 20);
  TitleLabel->setGeometry(0, 0, width, titleHeight);
  ImageFrame->setGeometry(kMargin, titleHeight + 8, kFrameSize, kFrameSize);
  ImageLabel->setGeometry(ImageFrame->contentsRect());
  int top = ImageFrame->y() + 4;
  for (QLabel* label : {VersionLabel, FileVersionLabel, NoticeLabel}) {
    label->setGeometry(textLeft, top, width - textLeft - kMargin, lineHeight);
    top += lineHeight + 6;
  }
  // QRect's bottom() is the last row inside the rectangle, hence the + 1 here and further down.
  // With a title of 60 and lines of 16, the frame ends at 140 and the version lines at 138, so the
  // text starts at 150.
  const int infoTop = std::max(ImageFrame->geometry().bottom() + 1, top) + 10;
  const int infoWidth = width - 2 * kMargin;
  // The height of wrapped text follows from its width, so the dialog's width has to be settled
  // first.
  InfoLabel->setGeometry(kMargin, infoTop, infoWidth, InfoLabel->heightForWidth(infoWidth));
  LicenseLabel->setGeometry(kMargin, InfoLabel->geometry().bottom() + 1 + 6, infoWidth,
                            LicenseLabel->heightForWidth(infoWidth));

  // Four rows of one pitch each: home page, translator, documentation version and author; the button below
  // them. The rows sit as low as the design height allows, so that a missing row shortens the dialog at its foot.
  const int buttonWidth = std::max(kMinButtonWidth, OkButton->sizeHint().width());
  const int buttonHeight = std::max(kMinButtonHeight, OkButton->sizeHint().height());
  // With a pitch of 30 and a button 25 high this gives 380 - 15 - 25 - 10 - 120 = 210, unless the
  // licence text reaches lower and pushes the rows down.
  const int rowsTop = std::max(LicenseLabel->geometry().bottom() + 1 + 10,
                               kDesignHeight - kBottomMargin - buttonHeight - 10 - 4 * pitch_);
  // With rows starting at 210, the documentation lines stand at 270 and 300, or at 240 and 270
  // when they take over the translator's row.
  const int docRowsTop = rowsTop + (docLinesMoveUp ? 1 : 2) * pitch_;
  HomePageLabel->setGeometry(kMargin, rowsTop, infoWidth, lineHeight);
  TranslatorLabel->setGeometry(kMargin, rowsTop + pitch_, infoWidth, lineHeight);
  DocVersionLabel->setGeometry(kMargin, docRowsTop, infoWidth, lineHeight);
  DocAuthorLabel->setGeometry(kMargin, docRowsTop + pitch_, infoWidth, lineHeight);
  // For the same numbers the button stands at 210 + 120 + 10 = 340 and the dialog is 380 high.
  // Each step of shrinks takes 30 off both.
  const int buttonTop = rowsTop + 4 * pitch_ + 10 - shrinks * pitch_;
  OkButton->setGeometry((width - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight);
  setFixedSize(width, buttonTop + buttonHeight + kBottomMargin);
}

// Sets every trait of a line in both cases, so a label that had a link before loses its underline,
// hand cursor and target when it gets plain text.
void AboutDialog::SetLine(QLabel* label, const QString& text, const QString& link) {
  // Cutting in the middle keeps both the caption at the start and the end of an address readable.
  const QString shown = label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width());
  label->setText(shown);
  label->setProperty(kLinkProperty, link);
  QFont font = label->font();
  font.setUnderline(!link.isEmpty());
  label->setFont(font);
  if (!link.isEmpty()) {
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(link);
  } else {
    label->unsetCursor();
    // A plain line needs a tooltip only when it was shortened, to give the full text.
    label->setToolTip(shown == text ? QString() : text);
  }
}

void AboutDialog::OpenLink(QLabel* label) {
  const QString link = label->property(kLinkProperty).toString();
  // An empty target marks a plain line, on which a click does nothing.
  if (!link.isEmpty()) messages_.ShellOpen(QUrl(link));
}

// Acts on the release of the left button and then passes the event on, so the label's own handling
// still takes place.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (auto* label = qobject_cast<QLabel*>(watched)) OpenLink(label);
  }
  return DialogBase::eventFilter(watched, event);
}

void ShowAboutBox(ProgramState& state, QWidget* parent, MessageService* messages) {
  DialogServices services(state, messages);
  AboutDialog dialog(state, services.Messages(), parent);
  dialog.exec();
}

}  // namespace nalo
