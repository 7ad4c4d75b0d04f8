// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QPrintDialog;
class QPrinter;
class QWidget;

// The program prints whole designs, one composed page per copy: its print dialog chooses the
// printer and the number of copies, nothing about pages.

// Qt's print dialog on `printer` with the printer and the copies only. A printer that writes
// a PDF file has that choice in front; while it has no file yet, `pdfSuggestion` is offered.
// Qt asks before its OK replaces an existing file. After OK the printer prints every page;
// Cancel puts the printer back as it was. True on OK.
bool RunPrinterAndCopiesDialog(QPrinter& printer, const QString& pdfSuggestion, QWidget* parent);

// Hides the page choices of Qt's print dialog: pages from/to, the page list, odd/even pages,
// current page and selection, and sets them back to "all pages". Qt's dialog shows them
// again each time it is shown (on a CUPS queue even when its options do not ask for them),
// so this runs after showing.
void HidePageChoices(QPrintDialog& dialog);

// Makes `printer` print every page: no print range, no page ranges, and none of the page
// options of the CUPS job (page ranges, odd/even) that Qt's dialog may have left on it.
void ClearPageChoices(QPrinter& printer);

// `cupsOptions`, name/value pairs in a row, without the page range and page set options.
QStringList WithoutPageChoices(const QStringList& cupsOptions);

// Chooses printing into a PDF file in Qt's print dialog, offering `file` unless empty (Qt
// offers its own name in the home or current folder).
void SelectPrintToFile(QPrintDialog& dialog, const QString& file);
