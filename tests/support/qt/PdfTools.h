// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What poppler's command-line tools tell about a PDF: its pages rasterised, the pictures it
// embeds, and where each page uses which of them.

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace zw::test {

// Whether pdfinfo, pdftoppm and pdfimages can be run.
bool HavePdfTools();

// The page count pdfinfo reads; nothing when it cannot read the file.
std::optional<int> PdfPageCount(const QString& pdf);

// Every page rasterised by pdftoppm at `dpi`, as RGB32 images; empty when it fails. The
// images go to files starting with `prefix`.
std::vector<QImage> PdfPageImages(const QString& pdf, int dpi, const QString& prefix);

// One use of an embedded image on a page, as `pdfimages -list` tells it.
struct PdfImageUse {
  int Page = 0;
  int Object = 0;        // the image object; pages that show the same image share it
  std::string Encoding;  // "image" for stored pixels, "jpeg" for DCT, ...
  QSize Size;
};
std::vector<PdfImageUse> PdfImageUses(const QString& pdf);

// The embedded images in the order of their uses, as pdfimages -png extracts them (pixels as
// stored, RGB32); empty when it fails.
std::vector<QImage> PdfEmbeddedImages(const QString& pdf, const QString& prefix);

}  // namespace zw::test
