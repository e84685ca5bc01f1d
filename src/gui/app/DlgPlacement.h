#pragma once
// Borders and placement of the small fixed-size windows of the application frame.

class QDialog;
class QWidget;

namespace nalo {

// A tool window's thin title with only the close box.
void UseToolWindowBorder(QDialog* dialog);

// Puts the window's client area in the middle of its screen; it keeps its position without a screen.
void CenterOnScreen(QWidget* window);

}  // namespace nalo
