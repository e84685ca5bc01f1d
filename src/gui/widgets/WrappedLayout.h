// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text laid out in lines of a given width, as the message dialogs, the show and printing draw it.

#include <QSizeF>
#include <QTextOption>

class QTextLayout;

namespace nalo {

// Lays the text of layout out in lines of width, one below the other from the top, with the alignment and tabs
// of option: broken between words, and inside a word that is wider than a line by itself. Answers the width of
// the widest line and the height of all lines.
QSizeF LayOutWrapped(QTextLayout& layout, qreal width, QTextOption option = QTextOption());

}  // namespace nalo
