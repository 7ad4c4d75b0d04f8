#include <QApplication>

#include "AppMessages.h"
#include "AppPictures.h"
#include "GermanTranslations.h"
#include "TApplicationForms.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
  QApplication::setWindowIcon(zw::ApplicationIcon());
  InstallGermanQtTranslations(app);

  TApplicationForms forms;
  forms.Main.ShowAtStart();
  return QApplication::exec();
}
