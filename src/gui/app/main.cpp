#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Nalo");
  QMainWindow window;
  window.setObjectName("FMain");
  window.setWindowTitle("Nalo");
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
