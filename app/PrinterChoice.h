// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

// What a printer dialog may change on a printer: where the output goes (a print queue or a
// PDF file) and the page. Kept when a dialog opens, to put back when it is cancelled, and
// how a choice is made: Qt carries a file name over to a queue, which would then write the
// file instead of printing.
struct PrinterChoice {
  QPrinter::OutputFormat Format = QPrinter::NativeFormat;
  QString PrinterName;
  QString FileName;
  QPageLayout Layout;

  static PrinterChoice Of(const QPrinter& printer);
  void ApplyTo(QPrinter& printer) const;
};
