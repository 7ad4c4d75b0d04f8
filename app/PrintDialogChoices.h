// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QPrintDialog;
class QPrinter;
class QWidget;

// The program prints whole designs, one composed page per copy at true size: its print dialog
// chooses the printer and the number of copies, nothing about pages.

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

// Hides the pages per sheet and their order in Qt's printer properties dialog `properties`
// and sets them to one page per sheet. Qt makes that dialog anew, so the print dialog hides
// them each time it shows.
void HidePagesPerSheet(QWidget& properties);

// Makes `printer` print every page, each at true size on a sheet of its own: no print range,
// no page ranges, and none of the page options of the CUPS job (page ranges, odd/even, pages
// per sheet, fit to page, scaling: zw::IsPageSizingOption) that Qt's dialog may have left on
// it.
void ClearPageChoices(QPrinter& printer);

// `cupsOptions`, name/value pairs in a row, without the page range and page set options and
// the page sizing options.
QStringList WithoutPageChoices(const QStringList& cupsOptions);

// Chooses printing into a PDF file in Qt's print dialog, offering `file` unless empty (Qt
// offers its own name in the home or current folder).
void SelectPrintToFile(QPrintDialog& dialog, const QString& file);
