// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "IntSpinEdit.h"
#include "ModalDriver.h"
#include "PrinterSetupDialog.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TPaintBox.h"
#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PreviewPainter.h"
#include "render/PageScale.h"

namespace {

// A4 with 12-point margins as a 600-dpi PDF printer: a printable area of 4758 × 6817 pixels.
// (Qt keeps page sizes and margins in whole points, so 4760 pixels is out of reach at 600
// dpi; 4758 gives 761 at zoom 100 and 1141 at 150.)
void UseTestPrinter(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Point));
}

zw::PrinterPage PageOf(QPrinter& printer) {
  const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
  return {r.width(), r.height(), printer.resolution(), printer.resolution()};
}

// The preview's page size for the printer's page on a 96-dpi screen.
QSize PreviewSize(QPrinter& printer, int zoom) {
  const zw::TPageScale s = zw::ScreenPageScale(PageOf(printer), 96, zoom, zw::TCalibration{});
  return QSize(s.PageWidth, s.PageHeight);
}

struct Window {
  TAppServices services;
  TMainForm form{services};
  TPaintBox* box = form.findChild<TPaintBox*>("PaintBox1");
  IntSpinEdit* zoom = form.findChild<IntSpinEdit*>("ZoomEd");
  QScrollArea* scroll = form.findChild<QScrollArea*>("ScrollBox1");

  Window() { UseTestPrinter(services.CurrentPrinter()); }

  // The print tab in front, the window on screen and the page at its size.
  bool ShowPrintTab() {
    form.resize(638, 511);
    form.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(5);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return false;
    form.PaintBox1Paint();
    QCoreApplication::processEvents();
    return true;
  }
  void TypeZoom(const QString& text) { zoom->lineEdit()->setText(text); }
};

// A 24-bit picture of `w` × `h` whose pixels vary with `seed`.
zw::TDibImage Picture(int w, int h, int seed) {
  zw::TDibImage dib = zw::newdib(w, h, 24, nullptr, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      zw::setpixel(dib, x, y, std::uint32_t((x * 7 + y * 13 + seed * 101) * 0x010305) & 0xFFFFFF);
  return dib;
}

// What the viewport shows after a paint of the system, and what the page composed from the
// window's present state shows there.
QImage ShownInViewport(Window& w) {
  return w.scroll->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
QImage ComposedPage(Window& w) {
  const zw::TPageScale scale = zw::ScreenPageScale(PageOf(w.services.CurrentPrinter()), 96,
                                                   w.zoom->Value(), w.services.Calibration());
  return zw::RenderPageToImage(scale, w.form.ReadDesign(), w.form.LogoDib, w.form.TextureDib)
      .convertToFormat(QImage::Format_RGB32);
}
QImage InViewport(Window& w, const QImage& page) {
  return page.copy(QRect(-w.box->pos(), w.scroll->viewport()->size()));
}
QImage ComposedForViewport(Window& w) { return InViewport(w, ComposedPage(w)); }

// What changes between two paints of the system.
enum Change { kLineSpace, kTextureReloaded, kCalibration, kLogoLoaded };

// The preview at zoom 150 with a texture, scrolled a little, its page kept.
bool ShowScrolledTexturePage(Window& w) {
  if (!w.ShowPrintTab()) return false;
  w.form.TextureDib = Picture(64, 48, 0);
  w.zoom->SetValue(150);
  QCoreApplication::processEvents();
  QScrollBar* v = w.scroll->verticalScrollBar();
  for (int step = 0; step < 3; ++step) {
    v->setValue(v->value() + 41);
    QCoreApplication::processEvents();
  }
  return true;
}

int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

}  // namespace

class TestPreview : public QObject {
  Q_OBJECT

 private slots:
  void zoomChangeResizesThePageAtOnce() {
    Window w;
    w.form.PaintBox1Paint();
    QCOMPARE(w.box->size(), PreviewSize(w.services.CurrentPrinter(), 100));
    QCOMPARE(w.box->width(), 761);
    w.zoom->SetValue(150);
    QCOMPARE(w.box->width(), 1141);
    QCOMPARE(w.box->size(), PreviewSize(w.services.CurrentPrinter(), 150));
  }

  void zoomTextOutsideTheRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zoomShown");
    QTest::newRow("emptied reads as 10") << "" << 10;
    QTest::newRow("not a number reads as 10") << "abc" << 10;
    QTest::newRow("2 on the way to 200") << "2" << 2;
    QTest::newRow("0 shows nothing") << "0" << 0;
    QTest::newRow("negative shows nothing") << "-50" << 0;
    QTest::newRow("above 1000 shows 1000") << "99999" << 1000;
  }
  void zoomTextOutsideTheRange() {
    QFETCH(QString, text);
    QFETCH(int, zoomShown);
    Window w;
    QVERIFY(w.ShowPrintTab());
    w.TypeZoom(text);
    QCoreApplication::processEvents();  // the paint of the new size ends as well
    QCOMPARE(w.box->size(), PreviewSize(w.services.CurrentPrinter(), zoomShown).expandedTo({0, 0}));
  }

  void printerChangeInTheSetupShowsAtOnce() {
    Window w;
    w.form.PaintBox1Paint();
    const QSize portrait = w.box->size();
    bool missed = false;
    OnNextModal<QDialog>(
        [&w](QDialog* d) {
          // What the page setup does on OK: the printer takes the new orientation.
          w.services.CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
          d->accept();
        },
        &missed);
    w.form.SetupBtnClick();
    QVERIFY(!missed);
    QCOMPARE(w.box->size(), PreviewSize(w.services.CurrentPrinter(), 100));
    QCOMPARE(w.box->size(), portrait.transposed());
  }

  void cancelledSetupPutsThePrinterBack() {
    Window w;
    w.form.PaintBox1Paint();
    const QSize before = w.box->size();
    const int repaints = w.form.HandlerRuns().PaintBox1Paint;
    bool missed = false;
    OnNextModal<QDialog>(
        [&w](QDialog* d) {
          w.services.CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
          d->reject();
        },
        &missed);
    w.form.SetupBtnClick();
    QVERIFY(!missed);
    QCOMPARE(w.services.CurrentPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(w.services.CurrentPrinter().outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(w.box->size(), before);
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, repaints + 1);
  }

  void setupOffersAPdfFileAndThePrinters() {
    QPrinter printer;
    UseTestPrinter(printer);
    PrinterSetupDialog dialog(printer);
    auto* combo = dialog.findChild<QComboBox*>();
    QVERIFY(combo);
    QCOMPARE(combo->itemText(0), PrinterSetupDialog::PdfEntry());
    QCOMPARE(combo->currentIndex(), 0);  // the printer writes PDF
  }

  // A paint that finds the size wrong only resizes; the next paint draws.
  void paintThatResizesDrawsNothing() {
    Window w;
    w.form.PaintBox1Paint();
    w.services.CurrentPrinter().setPageOrientation(QPageLayout::Landscape);  // no repaint yet
    const QRgb marker = qRgb(1, 2, 3);
    QImage target(1200, 1200, QImage::Format_RGB32);
    target.fill(marker);
    {
      QPainter p(&target);
      w.form.PaintBox1Paint(&p);
    }
    QCOMPARE(w.box->size(), PreviewSize(w.services.CurrentPrinter(), 100));
    QCOMPARE(Count(target, marker), target.width() * target.height());
    {
      QPainter p(&target);
      w.form.PaintBox1Paint(&p);
    }
    QVERIFY(Count(target, qRgb(255, 255, 255)) > 0);
    // Only the page is drawn; beyond it the target keeps what it had.
    QCOMPARE(target.pixel(target.width() - 1, target.height() - 1), marker);
  }

  // A direct call with the size right repaints at once (the paint event runs within the
  // call) and draws the whole page as composed for the screen.
  void directRepaintRedrawsTheWholePage() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    const int before = w.form.HandlerRuns().PaintBox1Paint;
    w.form.PaintBox1Paint();
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, before + 2);

    const zw::TPageScale scale =
        zw::ScreenPageScale(PageOf(w.services.CurrentPrinter()), 96, 100, zw::TCalibration{});
    const QImage expected =
        zw::RenderPageToImage(scale, w.form.ReadDesign(), w.form.LogoDib, w.form.TextureDib)
            .convertToFormat(QImage::Format_RGB32);
    const QImage shown = w.box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), expected.size());
    QVERIFY(shown == expected);
  }

  void theCalibrationCountsInThePreview() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    const QImage plain = w.box->grab().toImage();
    zw::FixedCalibration narrow(zw::TCalibration{0, 0, 80, 100});
    w.services.SetCalibrationSource(&narrow);
    w.form.PaintBox1Paint();
    const QImage calibrated = w.box->grab().toImage();
    QCOMPARE(calibrated.size(), plain.size());  // the page size does not depend on it
    QVERIFY(calibrated != plain);
    w.services.SetCalibrationSource(nullptr);
  }

  void dragging_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("start");  // scroll position before
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("expected");  // -1: the scroll bar's maximum
    QTest::newRow("left button, page follows the pointer")
        << int(Qt::LeftButton) << QPoint(100, 100) << QPoint(300, 300) << QPoint(260, 270)
        << QPoint(140, 130);
    QTest::newRow("right button alike") << int(Qt::RightButton) << QPoint(100, 100)
                                        << QPoint(300, 300) << QPoint(260, 270) << QPoint(140, 130);
    QTest::newRow("upwards past the bottom: vertical at its end, horizontal kept")
        << int(Qt::LeftButton) << QPoint(50, 100) << QPoint(300, 900) << QPoint(300, -5000)
        << QPoint(50, -1);
    QTest::newRow("rightwards past the left edge: horizontal at 0")
        << int(Qt::RightButton) << QPoint(100, 40) << QPoint(300, 300) << QPoint(5000, 300)
        << QPoint(0, 40);
    QTest::newRow("downwards past the top, leftwards past the right edge")
        << int(Qt::MiddleButton) << QPoint(100, 100) << QPoint(10, 10) << QPoint(-9000, 4000)
        << QPoint(-1, 0);
  }
  void dragging() {
    QFETCH(int, button);
    QFETCH(QPoint, start);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, expected);
    Window w;
    QVERIFY(w.ShowPrintTab());
    w.zoom->SetValue(200);
    QCoreApplication::processEvents();
    QScrollBar* h = w.scroll->horizontalScrollBar();
    QScrollBar* v = w.scroll->verticalScrollBar();
    QVERIFY(h->maximum() > 200 && v->maximum() > 200);
    h->setValue(start.x());
    v->setValue(start.y());
    QCOMPARE(w.box->cursor().shape(), Qt::PointingHandCursor);

    const auto b = Qt::MouseButton(button);
    QTest::mousePress(w.box, b, {}, from);
    QVERIFY(w.form.Dragging);
    QMouseEvent move(QEvent::MouseMove, to, w.box->mapToGlobal(to), Qt::NoButton, b, {});
    QCoreApplication::sendEvent(w.box, &move);
    QTest::mouseRelease(w.box, b, {}, to);
    QVERIFY(!w.form.Dragging);
    QCOMPARE(h->value(), expected.x() < 0 ? h->maximum() : expected.x());
    QCOMPARE(v->value(), expected.y() < 0 ? v->maximum() : expected.y());
  }

  void movingWithoutAButtonDoesNothing() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    w.zoom->SetValue(200);
    QCoreApplication::processEvents();
    w.scroll->horizontalScrollBar()->setValue(100);
    QMouseEvent move(QEvent::MouseMove, QPoint(10, 10), w.box->mapToGlobal(QPoint(10, 10)),
                     Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w.box, &move);
    QCOMPARE(w.scroll->horizontalScrollBar()->value(), 100);
  }

  // Scrolling paints only the uncovered strip; what shows is still the composed page.
  void scrolledPreviewShowsTheSamePage() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    w.zoom->SetValue(150);
    QCoreApplication::processEvents();
    const zw::TPageScale scale =
        zw::ScreenPageScale(PageOf(w.services.CurrentPrinter()), 96, 150, zw::TCalibration{});
    const QImage page =
        zw::RenderPageToImage(scale, w.form.ReadDesign(), w.form.LogoDib, w.form.TextureDib)
            .convertToFormat(QImage::Format_RGB32);
    QScrollBar* v = w.scroll->verticalScrollBar();
    for (int step = 0; step < 6; ++step) {
      v->setValue(v->value() + 37);
      QCoreApplication::processEvents();
    }
    const QRect visible(-w.box->pos(), w.scroll->viewport()->size());
    const QImage shown =
        w.scroll->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, page.copy(visible));
  }

  // Paints of the system copy the kept page; anything the page is composed from that changes
  // without a direct repaint still shows at the next such paint.
  void systemPaintShowsWhatChangedSince_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("line space typed") << int(kLineSpace);
    QTest::newRow("texture reloaded at the same size") << int(kTextureReloaded);
    QTest::newRow("calibration set") << int(kCalibration);
    QTest::newRow("logo loaded") << int(kLogoLoaded);
  }
  void systemPaintShowsWhatChangedSince() {
    QFETCH(int, change);
    static const zw::FixedCalibration narrow(zw::TCalibration{0, 0, 80, 100});
    Window w;
    QVERIFY(ShowScrolledTexturePage(w));
    const QImage unchanged = ComposedPage(w);
    QCOMPARE(ShownInViewport(w), InViewport(w, unchanged));
    const int directPaints = w.form.HandlerRuns().PaintBox1Paint;

    switch (Change(change)) {
      case kLineSpace: {
        auto* lineSpace = w.form.findChild<RealSpinEdit*>("LineSpaceEd");
        lineSpace->SetValue(lineSpace->Value() + 3);
        break;
      }
      case kTextureReloaded:
        w.form.TextureDib = Picture(64, 48, 1);
        break;
      case kCalibration:
        w.services.SetCalibrationSource(&narrow);
        break;
      case kLogoLoaded:
        w.form.LogoDib = Picture(300, 200, 2);
        break;
    }
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, directPaints);  // nothing repainted yet

    // Back to the top, where the logo sits.
    w.scroll->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    const QImage shown = ShownInViewport(w);
    QVERIFY(shown != InViewport(w, unchanged));
    QCOMPARE(shown, ComposedForViewport(w));
    w.services.SetCalibrationSource(nullptr);
  }

  // The kept page is known by the picture's storage, not its pixels: pixels changed in place
  // show only after a direct repaint, which composes the page anew.
  void directRepaintComposesTheKeptPageAnew() {
    Window w;
    QVERIFY(ShowScrolledTexturePage(w));
    const QImage before = ShownInViewport(w);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) zw::setpixel(w.form.TextureDib, x, y, 0x00FF00);
    QCOMPARE(ShownInViewport(w), before);  // the kept page still shows

    w.form.PaintBox1Paint();
    const QImage after = ShownInViewport(w);
    QVERIFY(after != before);
    QCOMPARE(after, ComposedForViewport(w));
  }

  // The kept page gives the same pixels as composing each area, on screens of any density,
  // for areas on pixel boundaries and off them, at the page's edges and beyond.
  void keptPageDrawsWhatCompositionDraws_data() {
    QTest::addColumn<double>("dpr");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 1.25") << 1.25;
    QTest::newRow("ratio 1.5") << 1.5;
    QTest::newRow("ratio 2") << 2.0;
  }
  void keptPageDrawsWhatCompositionDraws() {
    QFETCH(double, dpr);
    const zw::PrinterPage page{4758, 6817, 600, 600};
    const zw::TCalibration calibration{0, 0, 99, 101};
    const int zoom = 40;
    const zw::TPageScale scale = zw::ScreenPageScale(page, 96, zoom, calibration);
    const zw::TPageScale deviceScale =
        dpr > 1 ? zw::ScreenPageScale(page, qRound(96 * dpr), zoom, calibration) : scale;
    zw::TPaperDesign design = zw::NewDesign();
    design.LineMerge = zw::TLineMerge::lmCombine;
    const zw::TDibImage texture = Picture(160, 120, 3);
    const zw::TDibImage logo = Picture(90, 40, 4);

    const QRect areas[] = {QRect(0, 0, scale.PageWidth, scale.PageHeight), QRect(17, 33, 101, 7),
                           QRect(scale.PageWidth - 13, 91, 40, 3),
                           QRect(5, scale.PageHeight - 9, 77, 20), QRect(-10, -10, 30, 30)};
    zw::PreviewPageCache cache;
    const QSize device(int(std::ceil((scale.PageWidth + 20) * dpr)),
                       int(std::ceil((scale.PageHeight + 20) * dpr)));
    for (const QRect& area : areas) {
      QImage composed(device, QImage::Format_RGB32);
      composed.setDevicePixelRatio(dpr);
      composed.fill(qRgb(1, 2, 3));
      QImage kept = composed;
      {
        QPainter p(&composed);
        zw::PaintPreviewArea(p, area, scale, deviceScale, dpr, design, logo, texture);
      }
      {
        QPainter p(&kept);
        cache.Paint(p, area, scale, deviceScale, dpr, design, logo, texture);
      }
      QVERIFY(cache.Holds());
      QVERIFY2(kept == composed, qPrintable(QStringLiteral("area %1,%2 %3x%4")
                                                .arg(area.x())
                                                .arg(area.y())
                                                .arg(area.width())
                                                .arg(area.height())));
    }
  }

  // A page above the memory bound is not kept; its areas are composed.
  void largePageIsNotKept() {
    const zw::PrinterPage page{4758, 6817, 600, 600};
    const zw::TPageScale scale = zw::ScreenPageScale(page, 96, 500, zw::TCalibration{});
    QVERIFY(std::int64_t(scale.PageWidth) * scale.PageHeight * 4 > zw::PreviewPageCache::kMaxBytes);
    const zw::TPaperDesign design = zw::NewDesign();
    const QRect area(1000, 2000, 300, 40);
    QImage composed(area.size(), QImage::Format_RGB32);
    composed.fill(qRgb(1, 2, 3));
    QImage kept = composed;
    zw::PreviewPageCache cache;
    {
      QPainter p(&composed);
      p.translate(-area.topLeft());
      zw::PaintPreviewArea(p, area, scale, scale, 1.0, design, {}, {});
    }
    {
      QPainter p(&kept);
      p.translate(-area.topLeft());
      cache.Paint(p, area, scale, scale, 1.0, design, {}, {});
    }
    QVERIFY(!cache.Holds());
    QCOMPARE(kept, composed);
  }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
