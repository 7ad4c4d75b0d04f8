// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterChoice.h"

PrinterChoice PrinterChoice::Of(const QPrinter& printer) {
  return {printer.outputFormat(), printer.printerName(), printer.outputFileName(),
          printer.pageLayout()};
}

void PrinterChoice::ApplyTo(QPrinter& printer) const {
  if (Format == QPrinter::NativeFormat) {
    // Without a file name, which a print queue would write into instead.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(PrinterName);
  } else {
    // An empty file name switches the printer to a queue where there is one; the format
    // follows it.
    printer.setOutputFileName(FileName);
    printer.setOutputFormat(QPrinter::PdfFormat);
  }
  printer.setPageLayout(Layout);
}
