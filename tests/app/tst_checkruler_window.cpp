// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The check ruler on the print tab: its box, New, the design file and the preview.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "TAppServices.h"
#include "TMainForm.h"
#include "TPaintBox.h"
#include "TemporaryHome.h"
#include "document/PaperDesign.h"
#include "qt/PageRenderer.h"
#include "render/PageScale.h"

namespace {

// A4 with 12-point margins as a 600-dpi PDF printer.
void UseTestPrinter(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  // 12 points at 600 dpi are 12 / 72 * 600 = 100 pixels, so the paint rectangle that Composed()
  // reads begins 100 pixels in from the left and the top.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Point));
}

// The order of the members matters: the form is built with the services, and the two pointers are
// looked up in the finished form. The form owns those controls, so the pointers hold for as long
// as the Window does.
struct Window {
  TAppServices services;
  TMainForm form{services};
  QCheckBox* ruler = form.findChild<QCheckBox*>("CheckRulerCheck");
  TPaintBox* box = form.findChild<TPaintBox*>("PaintBox1");

  Window() { UseTestPrinter(services.CurrentPrinter()); }
  bool ShowPrintTab() {
    form.resize(830, 580);
    // The tab is chosen by its index from 0, so a page put in before the sixth one needs a new
    // number here.
    form.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(5);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return false;
    // Runs the paint handler directly and then the events still pending, so that what a test grabs
    // or measures comes after both.
    form.PaintBox1Paint();
    QCoreApplication::processEvents();
    return true;
  }
  // The page as the preview composes it for the window's present design.
  QImage Composed() {
    // Reads the design, the pictures and the calibration anew on each call, so the result matches
    // a Shown() taken in the same state of the window, not an earlier one.
    QPrinter& printer = services.CurrentPrinter();
    const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    const zw::TPageScale scale =
        zw::ScreenPageScale({r.width(), r.height(), printer.resolution(), printer.resolution()}, 96,
                            100, services.Calibration());
    return zw::RenderPageToImage(scale, form.ReadDesign(), form.LogoDib, form.TextureDib)
        .convertToFormat(QImage::Format_RGB32);
  }
  // The same format as Composed() gives, since QImage takes two images of different formats as
  // unequal whatever their pixels.
  QImage Shown() const { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

}  // namespace

class TestCheckRulerWindow : public QObject {
  Q_OBJECT

 private slots:
  void boxAndNew() {
    Window w;
    QVERIFY(w.ruler);
    // The & in a button's text only marks its shortcut letter.
    QCOMPARE(w.ruler->text().remove('&'),
             QStringLiteral("Prüflineal drucken (Millimeter oben und links)"));
    QVERIFY(!w.ruler->isChecked());
    QVERIFY(!w.form.ReadDesign().CheckRuler);

    w.ruler->click();
    QVERIFY(w.form.ReadDesign().CheckRuler);
    zw::TPaperDesign d = zw::NewDesign();
    // Set outright in both directions, so that the checks don't lean on what NewDesign() puts
    // there.
    d.CheckRuler = false;
    w.form.ApplyDesign(d);
    QVERIFY(!w.ruler->isChecked());
    d.CheckRuler = true;
    w.form.ApplyDesign(d);
    QVERIFY(w.ruler->isChecked());
    // The box is ticked at this point, so New has to clear it and can't pass by leaving it alone.
    w.form.NewBtnClick();
    QVERIFY(!w.ruler->isChecked());
    QVERIFY(!w.form.ReadDesign().CheckRuler);
  }

  // Its own row between the print tab's row of buttons, which keeps its controls where they
  // are, and the preview; the window needs no more width for it.
  void placedBetweenTheRowAndThePreview() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    // Both helpers map into the form, as heights within different parents could not be compared.
    const auto top = [&w](const char* name) {
      return w.form.findChild<QWidget*>(name)->mapTo(&w.form, QPoint(0, 0)).y();
    };
    // The row just below the control: one 20 high at 100 gives 120, and the next may start at 120
    // without sharing a row with it.
    const auto bottom = [&w](const char* name) {
      QWidget* c = w.form.findChild<QWidget*>(name);
      return c->mapTo(&w.form, QPoint(0, c->height())).y();
    };
    QVERIFY(w.ruler->isVisible());
    QVERIFY(bottom("PrintStrip") <= top("CheckRulerCheck"));
    QVERIFY(bottom("CheckRulerCheck") <= top("ScrollBox1"));
    QVERIFY(w.ruler->width() >= w.ruler->sizeHint().width());
    // 830 is the width ShowPrintTab() gives the form; a wider minimum would mean that the new row
    // pushes the window out.
    QVERIFY2(w.form.minimumSizeHint().width() <= 830,
             qPrintable(QString::number(w.form.minimumSizeHint().width())));
  }

  // Ticking the box repaints the preview at once, with the ruler; unticking takes it away.
  void previewFollowsAtOnce() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    const QImage without = w.Shown();
    QCOMPARE(without, w.Composed());

    const int runs = w.form.HandlerRuns().PaintBox1Paint;
    w.ruler->click();
    // Compared before any events are processed, so the paint handler must have run within the
    // click itself.
    QVERIFY(w.form.HandlerRuns().PaintBox1Paint > runs);
    QCoreApplication::processEvents();
    const QImage with = w.Shown();
    QCOMPARE(with.size(), without.size());
    // Without this the next comparison would also pass if the ruler were drawn neither in the
    // preview nor in the composed page.
    QVERIFY(with != without);
    QCOMPARE(with, w.Composed());

    w.ruler->click();
    QCoreApplication::processEvents();
    QCOMPARE(w.Shown(), without);
  }

  void designFileCarriesTheBox() {
    TemporaryHome home;
    QVERIFY(home.IsValid());
    const QString on = QDir(home.Path()).filePath("ruler.zwk");
    const QString off = QDir(home.Path()).filePath("plain.zwk");
    {
      // This window is gone before the files are opened, so the tick below can only come from the
      // file. The plain file is saved before the click, the other after it.
      Window w;
      w.form.SaveFile(off);
      w.ruler->click();
      w.form.SaveFile(on);
      QVERIFY(QFile::exists(on) && QFile::exists(off));
    }
    QVERIFY(QFile(on).size() > QFile(off).size());
    Window w;
    w.form.OpenFile(on);
    QVERIFY(w.ruler->isChecked());
    QVERIFY(w.form.ReadDesign().CheckRuler);
    // Opened while the box is still ticked from the first file, so a design without the ruler has
    // to untick it.
    w.form.OpenFile(off);
    QVERIFY(!w.ruler->isChecked());
  }
};

QTEST_MAIN(TestCheckRulerWindow)
#include "tst_checkruler_window.moc"
