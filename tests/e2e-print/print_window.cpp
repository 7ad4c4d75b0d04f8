// Prints through the windows' own print code on a real queue, and says what it printed on
// (as zeilwerk-cli print does); exit 1 when the queue is missing or an error box came up.
//   e2e_print_window QUEUE COPIES       the New design, Print dialog answered "OK, COPIES"
//   e2e_print_window QUEUE test-square  the calibration dialog's test print
//   e2e_print_window QUEUE picture      a 1000 x 500 red picture from the viewer, whole page

#include <QApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <cstdio>

#include "TAppServices.h"
#include "TKalForm.h"
#include "TMainForm.h"
#include "TViewPicForm.h"
#include "codec/DibImage.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_print_window QUEUE COPIES|test-square|picture\n");
    return 2;
  }
  const QString queue = QString::fromLocal8Bit(argv[1]);
  const QString mode = QString::fromLocal8Bit(argv[2]);
  const int copies = mode.toInt();
  if (QPrinterInfo::printerInfo(queue).isNull()) {
    std::fprintf(stderr, "e2e_print_window: no print queue '%s'\n", argv[1]);
    return 1;
  }

  TAppServices services;
  TMainForm form(services);
  form.NewBtnClick();
  form.PrintDialog1 = [&queue, copies](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    printer.setCopyCount(copies);
    return TMainForm::TPrintDialogResult{true, copies};
  };

  // An error box would wait for a user: report it and fail instead.
  bool failed = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&failed] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::fprintf(stderr, "e2e_print_window: error box: %s\n", qPrintable(box->text()));
      failed = true;
      box->accept();
    }
  });
  watch.start(50);
  QPrinter& printer = services.CurrentPrinter();
  if (mode == QStringLiteral("test-square")) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    TKalForm kal(services, &form);
    kal.BitBtn1Click();
  } else if (mode == QStringLiteral("picture")) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    zw::TDibImage red = zw::newdib(1000, 500, 24, nullptr, 0);
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 1000; ++x) zw::setpixel(red, x, y, 0x000000FFu);
    TViewPicForm viewer(services, &form);
    viewer.PicDib = red;
    viewer.PrintPicture(printer, zw::PlacementOptions{});
    zw::deldib(red);
  } else {
    form.PrintBtnClick();
  }
  if (failed) return 1;

  const int resolution = printer.resolution();
  const QRect printable = printer.pageLayout().paintRectPixels(resolution);
  std::printf("%s: %d pages, printable area %dx%d px at %d dpi, at %d,%d px on the sheet\n",
              qPrintable(printer.printerName()), copies > 0 ? copies : 1, printable.width(),
              printable.height(), resolution, printable.left(), printable.top());
  return 0;
}
