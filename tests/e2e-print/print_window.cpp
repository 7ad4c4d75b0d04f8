// Prints the New design through the main window's Print button handler, with the print
// dialog answered "OK, N copies, printer QUEUE". Prints what it printed on, as zeilwerk-cli
// print does; exit 1 when the queue is missing or an error box came up.
//   e2e_print_window QUEUE COPIES

#include <QApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <cstdio>

#include "TMainForm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_print_window QUEUE COPIES\n");
    return 2;
  }
  const QString queue = QString::fromLocal8Bit(argv[1]);
  const int copies = QString::fromLocal8Bit(argv[2]).toInt();
  if (QPrinterInfo::printerInfo(queue).isNull()) {
    std::fprintf(stderr, "e2e_print_window: no print queue '%s'\n", argv[1]);
    return 1;
  }

  TMainForm form;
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
  form.PrintBtnClick();
  if (failed) return 1;

  QPrinter& printer = form.CurrentPrinter();
  const int resolution = printer.resolution();
  const QRect printable = printer.pageLayout().paintRectPixels(resolution);
  std::printf("%s: %d pages, printable area %dx%d px at %d dpi, at %d,%d px on the sheet\n",
              qPrintable(printer.printerName()), copies, printable.width(), printable.height(),
              resolution, printable.left(), printable.top());
  return 0;
}
