#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Zeilwerk-Drucker 1.0");
  QMainWindow w;
  w.setWindowTitle("Velmora Zeilwerk-Drucker 1.1");
  w.show();
  return QApplication::exec();
}
