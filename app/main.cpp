#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "AppMessages.h"
#include "AppPictures.h"
#include "TApplicationForms.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
  QApplication::setWindowIcon(zw::ApplicationIcon());
  // Qt's own buttons and dialogs speak the user's language, as the system's would.
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);

  TApplicationForms forms;
  forms.Main.ShowAtStart();
  return QApplication::exec();
}
