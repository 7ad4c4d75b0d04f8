// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AppMessages.h"
#include "ModalDriver.h"
#include "TApplicationForms.h"
#include "TPaintBox.h"
#include "document/DesignFile.h"
#include "document/PaperDesign.h"

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    // The picture print dialog stores its percentages when it closes; not in the user's own.
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  }

  void theFourWindows() {
    TApplicationForms forms;
    QCOMPARE(forms.KalForm.windowTitle(), QString("Drucker kalibrieren..."));
    QCOMPARE(forms.PrintForm.windowTitle(), QString("Bild drucken..."));
    QCOMPARE(forms.ViewPicForm.windowTitle(), QString("Bild betrachten..."));
    QCOMPARE(forms.Main.KalForm(), &forms.KalForm);
    QCOMPARE(forms.Main.PrintForm(), &forms.PrintForm);
    QCOMPARE(forms.Main.ViewPicForm(), &forms.ViewPicForm);
    QVERIFY(!zw::HasPicture(forms.ViewPicForm.PicDib));

    forms.Main.ShowAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(&forms.Main));
    QCOMPARE(forms.Main.findChild<QTabWidget*>("PageControl2")->currentIndex(), 0);
    // Only the main window is shown at start.
    QVERIFY(!forms.KalForm.isVisible());
    QVERIFY(!forms.PrintForm.isVisible());
    QVERIFY(!forms.ViewPicForm.isVisible());
    QVERIFY(!forms.Main.windowIcon().isNull());
  }

  // Nothing at start asks the print system (a connection to the scheduler, the default printer):
  // the window shows without waiting for it.
  void theStartAsksNoPrintSystem() {
    TApplicationForms forms;
    forms.Start({});
    QVERIFY(QTest::qWaitForWindowExposed(&forms.Main));
    QVERIFY(!forms.Services.HasCurrentPrinter());
  }

  // A design named on the command line opens as "Öffnen..." opens it; one that cannot be read
  // says so in the same words.
  void designNamedAtStartOpens() {
    QTemporaryDir dir;
    const QString file = dir.filePath("brief.zwk");
    zw::TPaperDesign design = zw::NewDesign();
    design.LineSpaceEd = 7.5;
    QVERIFY(zw::SaveDesignFile(file.toStdString(), design));
    {
      TApplicationForms forms;
      forms.Start({file});
      QVERIFY(forms.Main.isVisible());
      QCOMPARE(double(forms.Main.ReadDesign().LineSpaceEd), 7.5);
    }
    TApplicationForms forms;
    QString shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    watch.start(10);
    forms.Start({dir.filePath("fehlt.zwk")});
    QCOMPARE(shown, QString("Konnte Datei nicht öffnen!"));
    QCOMPARE(double(forms.Main.ReadDesign().LineSpaceEd), double(zw::StartDesign().LineSpaceEd));
  }

  // A landscape page on the shared printer shows in the main window's preview and in the
  // picture print dialog the viewer opens.
  void theWindowsShareOnePrinter() {
    TApplicationForms forms;
    QPrinter& printer = forms.Services.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(printer.width() > printer.height());

    forms.Main.PaintBox1Paint();
    const auto* box = forms.Main.findChild<TPaintBox*>("PaintBox1");
    QVERIFY(box->width() > box->height());

    QSize dialogPage;
    bool sawDialog = false;
    QTimer::singleShot(0, &forms.ViewPicForm, [&] {
      auto* dialog = qobject_cast<TPrintForm*>(QApplication::activeModalWidget());
      sawDialog = dialog != nullptr;
      if (!dialog) return;
      dialogPage = dialog->PrinterPageSize();
      dialog->CancelBitBtn2->click();
    });
    forms.ViewPicForm.PrintBrnClick();
    QVERIFY(sawDialog);
    QCOMPARE(dialogPage, QSize(printer.width(), printer.height()));
  }

  void applicationErrorBox() {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool missed = false;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* box) {
          title = box->windowTitle();
          text = box->text();
          icon = box->icon();
          box->accept();
        },
        &missed);
    ShowApplicationError("I/O error 5");
    QVERIFY(!missed);
    QCOMPARE(title, QString("Zeilwerk-Drucker 1.0"));
    QCOMPARE(text, QString("I/O error 5"));
    QCOMPARE(icon, QMessageBox::Critical);
  }

 private:
  QTemporaryDir settingsDir;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
