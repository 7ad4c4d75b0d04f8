// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "TAppServices.h"
#include "TMainForm.h"
#include "TStatusBar.h"

namespace {

const QRgb kNavy = qRgb(0, 0, 128);

// The window as it is on screen now (its backing store), not a fresh paint: this shows what
// the progress routines left there without another paint cycle.
QImage OnScreen(TMainForm& form) {
  return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

struct Bar {
  int width = 0;   // navy pixels from the panel's left edge along its middle row
  int height = 0;  // navy pixels down the panel's first column
  int beyond = 0;  // navy pixels outside the panel on the middle row
};

Bar MeasureBar(TMainForm& form) {
  auto* bar = form.findChild<TStatusBar*>("StatusBar1");
  const QImage image = OnScreen(form);
  const QPoint origin = bar->mapTo(&form, QPoint(0, 0));
  const QRect panel = bar->PanelRect(1).translated(origin);
  Bar b;
  const int y = panel.top() + panel.height() / 2;
  for (int x = panel.left(); x <= panel.right() && image.pixel(x, y) == kNavy; ++x) ++b.width;
  for (int yy = panel.top(); yy <= panel.bottom() && image.pixel(panel.left(), yy) == kNavy; ++yy)
    ++b.height;
  for (int x = origin.x(); x < origin.x() + bar->width(); ++x)
    if (!panel.contains(x, y) && image.pixel(x, y) == kNavy) ++b.beyond;
  return b;
}

}  // namespace

class TestProgress : public QObject {
  Q_OBJECT

  std::unique_ptr<TAppServices> services;
  std::unique_ptr<TMainForm> form;
  int fullPaints = 0;

  TStatusBar* StatusBar() { return form->findChild<TStatusBar*>("StatusBar1"); }
  int Expected(int percent) { return form->ProgressPanelRect.width() * percent / 100; }

  bool ShowAndWaitForFirstPaint() {
    form->ShowAtStart();
    return QTest::qWaitForWindowExposed(form.get()) &&
           QTest::qWaitFor([this] { return form->ProgressPanelRect.width() > 0; });
  }

 private slots:
  void init() {
    services = std::make_unique<TAppServices>();
    form = std::make_unique<TMainForm>(*services);
    fullPaints = 0;
    connect(StatusBar(), &TStatusBar::DrawPanel, this, [this] { ++fullPaints; });
  }
  void cleanup() {
    form.reset();
    services.reset();
  }

  void startsEmpty() {
    QCOMPARE(form->ProgressPercent, 0);
    QCOMPARE(form->ProgressPanelRect, QRect(0, 0, 0, 0));
    QVERIFY(ShowAndWaitForFirstPaint());
    QCOMPARE(form->ProgressPanelRect, StatusBar()->PanelRect(1));
    QCOMPARE(MeasureBar(*form).width, 0);
  }

  void growsWithoutErasingAndShrinksByARepaint() {
    QVERIFY(ShowAndWaitForFirstPaint());
    const int panelHeight = form->ProgressPanelRect.height();
    const int paintsBefore = fullPaints;
    for (int p : {10, 40, 70}) {
      form->SetProStatus(p);
      const Bar b = MeasureBar(*form);
      QCOMPARE(b.width, Expected(p));
      QCOMPARE(b.height, panelHeight);
      QCOMPARE(form->ProgressPercent, p);
    }
    // A growing bar is drawn over the old one; the panel was not painted afresh.
    QCOMPARE(fullPaints, paintsBefore);

    form->SetProStatus(20);
    QCOMPARE(MeasureBar(*form).width, Expected(20));
    QCOMPARE(fullPaints, paintsBefore + 1);
    QCOMPARE(form->ProgressPercent, 20);
  }

  void aHundredFillsThePanelAndStays() {
    QVERIFY(ShowAndWaitForFirstPaint());
    form->WMUser(100);
    QCOMPARE(MeasureBar(*form).width, form->ProgressPanelRect.width());
    StatusBar()->repaint();
    QTest::qWait(20);
    const Bar b = MeasureBar(*form);
    QCOMPARE(b.width, form->ProgressPanelRect.width());
    QCOMPARE(b.beyond, 0);
  }

  void widthIsTruncated() {
    QVERIFY(ShowAndWaitForFirstPaint());
    // Make the panel 572 pixels wide (the window is no narrower than its controls).
    form->resize(form->width() + 572 - form->ProgressPanelRect.width(), form->height());
    QTRY_COMPARE(form->ProgressPanelRect.width(), 572);
    form->SetProStatus(33);
    QCOMPARE(MeasureBar(*form).width, 188);  // 572 × 33 ÷ 100 = 188.76
  }

  void aReportBeforeTheFirstPaintShowsWithIt() {
    form->SetProStatus(50);
    QCOMPARE(form->ProgressPercent, 50);
    QCOMPARE(form->ProgressPanelRect, QRect(0, 0, 0, 0));
    QVERIFY(ShowAndWaitForFirstPaint());
    QTRY_COMPARE(MeasureBar(*form).width, Expected(50));
  }

  void resizingRedrawsAtTheNewWidth() {
    QVERIFY(ShowAndWaitForFirstPaint());
    form->SetProStatus(50);
    const int before = form->ProgressPanelRect.width();
    form->resize(form->width() + 100, form->height());
    QTRY_COMPARE(form->ProgressPanelRect.width(), before + 100);
    QTRY_COMPARE(MeasureBar(*form).width, (before + 100) * 50 / 100);
  }

  void outOfRangeReportsAreClamped_data() {
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("stored");
    QTest::newRow("above") << 250 << 100;
    QTest::newRow("below") << -30 << 0;
  }
  void outOfRangeReportsAreClamped() {
    QFETCH(int, report);
    QFETCH(int, stored);
    QVERIFY(ShowAndWaitForFirstPaint());
    form->SetProStatus(40);
    form->SetProStatus(report);
    QCOMPARE(form->ProgressPercent, stored);
    const Bar b = MeasureBar(*form);
    QCOMPARE(b.width, Expected(stored));
    QCOMPARE(b.beyond, 0);
  }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
