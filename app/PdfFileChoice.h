// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Where a print into a PDF file goes. A printer in PDF format writes to one file name; each
// print asks for it again, so a print never replaces the last one's file unasked.

// The name offered for a PDF of `jobName`: the job's name with ".pdf", in the folder of the
// file the printer last wrote to, else in the user's documents folder (the home folder while
// that does not exist).
QString PdfFileSuggestion(const QPrinter& printer, const QString& jobName);

// The save dialog for a PDF file, opened at `suggestion`. An existing file is replaced only
// after the dialog's question. Empty when the user cancels.
QString AskPdfFileName(QWidget* parent, const QString& suggestion);

// Before a print on `printer`: a printer that writes a PDF file asks for the file (offering
// PdfFileSuggestion) and takes it as its output file name. False when the user cancels, and
// then nothing may be printed; a print queue needs no file and goes on at once.
bool ChoosePdfFile(QPrinter& printer, const QString& jobName, QWidget* parent);
