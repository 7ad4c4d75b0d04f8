// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ModalDriver.h"
#include "TAboutBox.h"
#include "TAppServices.h"
#include "TImageBtn.h"
#include "TMainForm.h"

// Checks the about box on its own and as the main form opens it. InsertYear is run as a plain text
// function with a fixed year, so its rows hold in any year, while the shown box is compared with
// today's date. A modal box keeps its caller waiting, so the tests that run one queue an action
// with OnNextModal first and look at `missed` afterwards.
class TestAboutBox : public QObject {
  Q_OBJECT

 private slots:
  void insertYear_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("placeholder") << "Copyright © XXXX Velmora"
                                 << "Copyright © 2031 Velmora";
    QTest::newRow("first of two") << "XXXX bis XXXX"
                                  << "2031 bis XXXX";
    // Just four X give way to the year, counted from the left: of the five here the last stays
    // behind it, as 2031X.
    QTest::newRow("five X") << "(XXXXX)"
                            << "(2031X)";
    QTest::newRow("none") << "Velmora"
                          << "Velmora";
    QTest::newRow("lower case is no placeholder") << "xxxx"
                                                  << "xxxx";
  }
  void insertYear() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TAboutBox::InsertYear(text, 2031), expected);
  }

  void showsTheCurrentYearAndTheAddress() {
    TAppServices services;
    TAboutBox box(services);
    QCOMPARE(box.windowTitle(), QString("Info"));
    const QString year = QString::number(QDate::currentDate().year());
    auto* copyright = box.findChild<QLabel*>("Copyright");
    QVERIFY(copyright);
    QVERIFY(copyright->text().contains(year));
    QVERIFY(!copyright->text().contains("XXXX"));
    QCOMPARE(box.findChild<QPushButton*>("BitBtnXP1")->text(), services.WebPageAddress());
    QCOMPARE(box.findChild<QPushButton*>("BitBtn1")->text(), QString("OK"));
  }

  void okClosesWithOk() {
    TAppServices services;
    TAboutBox box(services);
    bool missed = false;
    // Queued before exec(), which returns only once the box has closed. OnNextModal sets `missed`
    // to true at once and clears it when it finds the box, so false at the end shows that the
    // click came from here.
    OnNextModal<TAboutBox>([](TAboutBox* b) { b->findChild<QPushButton*>("BitBtn1")->click(); },
                           &missed);
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(!missed);
  }

  void infoButtonShowsABoxThatIsGoneAfterwards() {
    TAppServices services;
    TMainForm form(services);
    bool missed = false;
    bool wasChild = false;
    OnNextModal<TAboutBox>(
        [&](TAboutBox* b) {
          wasChild = b->parent() == &form;
          b->accept();
        },
        &missed);
    QTest::mouseClick(form.findChild<TImageBtn*>("ueberbtn"), Qt::LeftButton);
    QVERIFY(!missed);
    QVERIFY(wasChild);
    // `wasChild` has shown that the box belonged to the form while it was up, so an empty list
    // here means that it was deleted and not that it had another parent.
    QVERIFY(form.findChildren<TAboutBox*>().isEmpty());
  }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
