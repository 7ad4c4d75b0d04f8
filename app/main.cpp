#include <QApplication>

#include "AppMessages.h"
#include "AppPictures.h"
#include "GermanTranslations.h"
#include "TApplicationForms.h"
#include "qt/DisplayFacts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
  QApplication::setWindowIcon(zw::ApplicationIcon());
  InstallGermanQtTranslations(app);
  // Read here on the GUI thread, for print jobs composed on another one.
  zw::RememberDisplayFacts();

  TApplicationForms forms;
  forms.Main.ShowAtStart();
  return QApplication::exec();
}
