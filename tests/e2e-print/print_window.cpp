// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints through the windows' own print code on a real queue, and says what it printed on
// (as zeilwerk-cli print does); exit 1 when the queue is missing or an error box came up
// (a note, e.g. of a paused queue, is told on stderr but is no failure).
//   e2e_print_window QUEUE COPIES       the New design; the Print dialog answered "OK, COPIES"
//                                       after a page range had been chosen in it
//   e2e_print_window QUEUE design FILE  the design FILE opened as "Öffnen..." opens it, then
//                                       printed once through the Print dialog
//   e2e_print_window QUEUE test-square  the calibration dialog's test print
//   e2e_print_window QUEUE picture      a 1000 x 500 red picture from the viewer, whole page
//   e2e_print_window QUEUE noise OUT    a 300 x 200 picture of random colours from the viewer,
//                                       whole page; the picture is also written to OUT (PNG)
//   e2e_print_window QUEUE all-three [PROGRAM ARGS...]
//                                       QUEUE chosen, then PROGRAM run (e.g. to delete the
//                                       queue), then design, test and picture print one after
//                                       the other; prints the text of each error box
//                                       ("box: TEXT") and exits 0 whatever the boxes said
//   e2e_print_window QUEUE all-three-composing PROGRAM [ARGS...]
//                                       as all-three, with PROGRAM run once right after the
//                                       first print's queue was checked, while its page is
//                                       composed (e.g. to delete the queue)
//   e2e_print_window QUEUE calibrated FILE OTHER OUT-PREFIX
//                                       an installed program with a calibration for each
//                                       printer: OTHER current at start, its preview saved to
//                                       OUT-PREFIX-OTHER.png; the design FILE printed on QUEUE
//                                       through the Print dialog, then QUEUE's preview saved
//                                       to OUT-PREFIX-QUEUE.png
//   e2e_print_window QUEUE fail-then-print
//                                       a design print into a PDF file that cannot be
//                                       written (must fail with a box), then one on QUEUE
//                                       (must succeed) in the same program run
// A print that reached the queue ends its line with ", job N", the scheduler's job id.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "TAppServices.h"
#include "TKalForm.h"
#include "TMainForm.h"
#include "TPaintBox.h"
#include "TViewPicForm.h"
#include "codec/DibImage.h"
#include "image/DrawDib.h"
#include "qt/DesignPageLayout.h"
#include "qt/PrintJob.h"
#include "qt/PrintQueues.h"

namespace {

zw::TDibImage Filled(int w, int h, bool noise) {
  zw::TDibImage dib = zw::newdib(w, h, 24, nullptr, 0);
  QRandomGenerator random(4711);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      zw::setpixel(dib, x, y, noise ? (random.generate() & 0x00FFFFFFu) : 0x000000FFu);
    }
  }
  return dib;
}

QImage ToImage(const zw::TDibImage& dib) {
  const int w = zw::DibWidth(dib);
  const int h = zw::DibHeight(dib);
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = zw::getpixel(dib, x, h - 1 - y);  // bottom row first; 0x00BBGGRR
      image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  }
  return image;
}

// The system's scheduler as the windows use it, noting the last job id it gave, and running a
// program once right after the first check a queue passed (before the page is composed).
class WatchedQueues : public zw::PrintQueues {
 public:
  int LastJob = 0;
  QString Program;  // empty: none
  QStringList Arguments;

  zw::Result<std::string, zw::PrintError> DefaultQueue() override { return cups_.DefaultQueue(); }
  zw::Result<QueueState, zw::PrintError> Check(const std::string& queue) override {
    auto state = cups_.Check(queue);
    if (state && !Program.isEmpty()) {
      QProcess::execute(Program, Arguments);
      Program.clear();
    }
    return state;
  }
  zw::Result<int, zw::PrintError> Submit(const std::string& queue, const std::string& file,
                                         const std::string& title,
                                         const zw::JobOptions& options) override {
    auto id = cups_.Submit(queue, file, title, options);
    if (id) LastJob = id.value();
    return id;
  }

 private:
  zw::CupsPrintQueues cups_;
};

void UseQueue(QPrinter& printer, const QString& queue) {
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: e2e_print_window QUEUE COPIES|design FILE|test-square|picture|noise OUT|all-three|"
        "fail-then-print\n");
    return 2;
  }
  const QString queue = QString::fromLocal8Bit(argv[1]);
  const QString mode = QString::fromLocal8Bit(argv[2]);
  const int copies = mode.toInt();
  const bool composing = mode == QStringLiteral("all-three-composing");
  const bool collect = mode == QStringLiteral("all-three") || composing;
  if (!collect && QPrinterInfo::printerInfo(queue).isNull()) {
    std::fprintf(stderr, "e2e_print_window: no print queue '%s'\n", argv[1]);
    return 1;
  }

  TAppServices services;
  auto watched = std::make_unique<WatchedQueues>();
  WatchedQueues& queues = *watched;
  services.SetPrintQueues(std::move(watched));
  TMainForm form(services);
  form.NewBtnClick();
  QString pdfFile;  // empty: the queue
  form.PrintDialog1 = [&queue, &pdfFile, copies, collect](QPrinter& printer) {
    if (collect) {
      // The printer chosen before stays, whatever happened to its queue since.
    } else if (pdfFile.isEmpty()) {
      UseQueue(printer, queue);
    } else {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdfFile);
    }
    const int n = std::max(copies, 1);
    printer.setCopyCount(n);
    // What Qt's dialog leaves behind when a page range was typed in: the range on the printer
    // and, for a CUPS queue, as a job option.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(1, 1);
    printer.printEngine()->setProperty(
        zw::kCupsOptionsProperty, QStringList{QStringLiteral("page-ranges"), QStringLiteral("1")});
    return TMainForm::TPrintDialogResult{true, n};
  };

  // An error box would wait for a user: report it and fail (or collect it) instead.
  int boxes = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&boxes, collect] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (collect) {
        std::printf("box: %s\n", qPrintable(box->text().replace('\n', ' ')));
        ++boxes;
      } else {
        std::fprintf(stderr, "e2e_print_window: box: %s\n", qPrintable(box->text()));
        // A note (a paused queue) is no failure.
        if (box->icon() == QMessageBox::Critical) ++boxes;
      }
      box->accept();
    }
  });
  watch.start(50);
  QPrinter& printer = services.CurrentPrinter();
  auto printPicture = [&](const zw::TDibImage& picture) {
    UseQueue(printer, queue);
    TViewPicForm viewer(services, &form);
    viewer.PicDib = picture;
    viewer.PrintPicture(printer, zw::PlacementOptions{});
  };
  // The preview as the window shows it now, saved to PREFIX-NAME.png.
  auto savePreview = [&form](const QString& prefix, const QString& name) {
    form.PaintBox1Paint();
    auto* box = form.findChild<TPaintBox*>(QStringLiteral("PaintBox1"));
    return box && box->grab().toImage().save(prefix + u'-' + name + QStringLiteral(".png"));
  };
  if (mode == QStringLiteral("calibrated")) {
    if (argc < 6) {
      std::fprintf(stderr, "e2e_print_window: calibrated needs FILE OTHER OUT-PREFIX\n");
      return 2;
    }
    const QString other = QString::fromLocal8Bit(argv[4]);
    const QString prefix = QString::fromLocal8Bit(argv[5]);
    // No folder of its own to write to: an installed program, which calibrates each printer.
    form.ProgramDir = QStringLiteral("/nonexistent-zeilwerk-program/");
    auto* kal = new TKalForm(services, &form);
    form.SetSecondaryForms(kal, nullptr, nullptr);
    services.SetCalibrationSource(kal);
    UseQueue(printer, other);
    kal->FormCreate(form.ProgramDir);
    std::printf("calibration dialog: %s\n", qPrintable(kal->PrinterLabel->text()));
    form.OpenFile(QString::fromLocal8Bit(argv[3]));
    if (boxes > 0 || !savePreview(prefix, other)) return 1;
    form.PrintBtnClick();
    if (boxes > 0 || !savePreview(prefix, queue)) return 1;
  } else if (mode == QStringLiteral("design")) {
    if (argc < 4) {
      std::fprintf(stderr, "e2e_print_window: design needs a design file\n");
      return 2;
    }
    form.OpenFile(QString::fromLocal8Bit(argv[3]));
    if (boxes > 0) return 1;
    form.PrintBtnClick();
  } else if (mode == QStringLiteral("test-square")) {
    UseQueue(printer, queue);
    TKalForm kal(services, &form);
    kal.BitBtn1Click();
  } else if (mode == QStringLiteral("picture") || mode == QStringLiteral("noise")) {
    const bool noise = mode == QStringLiteral("noise");
    zw::TDibImage picture = noise ? Filled(300, 200, true) : Filled(1000, 500, false);
    if (noise && (argc < 4 || !ToImage(picture).save(QString::fromLocal8Bit(argv[3])))) {
      std::fprintf(stderr, "e2e_print_window: noise needs a PNG file to write\n");
      return 2;
    }
    printPicture(picture);
    zw::deldib(picture);
  } else if (collect) {
    UseQueue(printer, queue);
    // What happens to the queue or the scheduler after the printer was chosen.
    if (argc > 3) {
      QStringList args;
      for (int i = 4; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
      if (composing) {
        queues.Program = QString::fromLocal8Bit(argv[3]);
        queues.Arguments = args;
      } else {
        QProcess::execute(QString::fromLocal8Bit(argv[3]), args);
      }
    }
    form.PrintBtnClick();
    TKalForm kal(services, &form);
    kal.BitBtn1Click();
    zw::TDibImage red = Filled(100, 50, false);
    TViewPicForm viewer(services, &form);
    viewer.PicDib = red;
    viewer.PrintPicture(printer, zw::PlacementOptions{});
    zw::deldib(red);
    std::printf("boxes: %d\n", boxes);
    return 0;
  } else if (mode == QStringLiteral("fail-then-print")) {
    pdfFile = QStringLiteral("/nonexistent-folder/zeilwerk.pdf");
    form.PrintBtnClick();
    if (boxes != 1) {
      std::fprintf(stderr, "e2e_print_window: the failed print showed %d boxes, not 1\n", boxes);
      return 1;
    }
    boxes = 0;
    pdfFile.clear();
    form.PrintBtnClick();
  } else {
    form.PrintBtnClick();
  }
  if (boxes > 0) return 1;

  const int resolution = printer.resolution();
  // The page the design printed on: its own paper on this printer, else the printer's page.
  const QRect printable =
      zw::DesignPageLayout(printer, form.ReadDesign().PageSetup).Layout.paintRectPixels(resolution);
  std::printf("%s: %d pages, printable area %dx%d px at %d dpi, at %d,%d px on the sheet",
              qPrintable(printer.printerName()), copies > 0 ? copies : 1, printable.width(),
              printable.height(), resolution, printable.left(), printable.top());
  if (queues.LastJob > 0) std::printf(", job %d", queues.LastJob);
  std::printf("\n");
  return 0;
}
