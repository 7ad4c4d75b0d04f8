#include <QMessageBox>
#include <QTabWidget>
#include <QTest>

#include "AppMessages.h"
#include "ModalDriver.h"
#include "TApplicationForms.h"

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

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
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
