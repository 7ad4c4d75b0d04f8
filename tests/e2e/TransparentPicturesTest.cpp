// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures with transparent pixels, read from real PNG files, in every output: the page as
// PNG, in the preview, as SVG and PDF, and a picture drawn alone. Transparent pixels show what lies
// beneath (the paper under the texture, the page under the logo), half-transparent ones a mix of
// both.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "calibration/FixedCalibration.h"
#include "codec/reader/OpenDib.h"
#include "document/DesignFields.h"
#include "image/DibTreatments.h"
#include "image/DrawDib.h"
#include "qt/PageRenderer.h"
#include "qt/PreviewPainter.h"
#include "qt/PrintTarget.h"
#include "qt/QtCanvas.h"
#include "qt/SheetExport.h"
#include "qt/SvgExport.h"
#include "tests/e2e/E2eApp.h"
#include "tests/support/qt/PdfTools.h"

namespace zw {
namespace {

const FixedCalibration kIdentity{TCalibration{}};
constexpr int kDpi = 75;
const PrinterPage kPage{600, 400, kDpi, kDpi};

// Three bands of 20 pixels: red at 0, 50 and 100 % alpha. The clear band is black, as most
// programs store transparent pixels.
QImage Bands() {
  QImage image(60, 20, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int band = x / 20;
      image.setPixel(x, y, band == 0 ? qRgba(0, 0, 0, 0) : qRgba(255, 0, 0, band == 1 ? 128 : 255));
    }
  }
  return image;
}

QImage OnWhite(QImage image) {
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter(&out).drawImage(0, 0, image);
  return out;
}

class TransparentPicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::E2eApp(); }
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  TDibImage Read(const QImage& image, const char* name) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    auto dib = OpenDib(path.toStdString());
    EXPECT_TRUE(dib.ok());
    return std::move(dib).value_or({});
  }

  // The page in every output, as pixels at kDpi: PNG, SVG rasterised by Qt's renderer, PDF
  // rasterised by pdftoppm.
  std::vector<std::pair<std::string, QImage>> Outputs(const TPaperDesign& d, const TDibImage& logo,
                                                      const TDibImage& texture) {
    std::vector<std::pair<std::string, QImage>> out;
    const ExportSheet sheet = SheetOfPage(kPage);
    const auto png = SheetPng(sheet, kIdentity, d, logo, texture);
    EXPECT_TRUE(png.ok());
    if (png) out.emplace_back("png", OnWhite(QImage::fromData(png.value(), "PNG")));
    {
      // The window's preview composes the page through the same canvas, on the screen's image.
      const TPageScale scale = PrinterPageScale(kPage, kIdentity.Current());
      QImage preview(kPage.Width, kPage.Height, QImage::Format_RGB32);
      preview.fill(Qt::black);
      QPainter painter(&preview);
      PaintPreviewArea(painter, preview.rect(), scale, scale, 1.0, d, logo, texture);
      painter.end();
      out.emplace_back("preview", preview);
    }
    const auto svg = SheetSvg(sheet, kIdentity, d, logo, texture);
    EXPECT_TRUE(svg.ok());
    if (svg) {
      QSvgRenderer renderer(svg.value());
      QImage image(kPage.Width, kPage.Height, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size() * kDpi / 25.4));
      painter.end();
      out.emplace_back("svg", image);
    }
    if (test::HavePdfTools()) {
      const QString pdf = dir_.filePath("page.pdf");
      {
        QPdfWriter writer(pdf);
        PagedDevicePrintTarget target(writer, "Test");
        SetPdfPage(writer, kPage);
        target.SetPage(kPage);
        EXPECT_TRUE(PrintPages(target, 1, kIdentity, d, logo, texture).ok());
      }
      const auto pages = test::PdfPageImages(pdf, kDpi, dir_.filePath("page"));
      EXPECT_EQ(pages.size(), 1u);
      if (!pages.empty()) out.emplace_back("pdf", pages.front());
    } else {
      ADD_FAILURE() << "poppler's tools missing: the PDF goes unchecked";
    }
    return out;
  }

  QTemporaryDir dir_;
};

bool Near(QRgb got, QRgb want, int levels) {
  return std::abs(qRed(got) - qRed(want)) <= levels &&
         std::abs(qGreen(got) - qGreen(want)) <= levels &&
         std::abs(qBlue(got) - qBlue(want)) <= levels;
}

std::string Text(QRgb c) {
  return std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c));
}

// The logo's opaque band is the only pure red on the page: its box gives the band's place.
QRect OpaqueBand(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Near(image.pixel(x, y), qRgb(255, 0, 0), 2)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The logo over the page: over white paper, and over an opaque blue texture that lies beneath
// it. Each band's middle shows the page, the mix, and the logo.
TEST_F(TransparentPicturesTest, LogoIsLaidOverThePageBeneathIt) {
  const TDibImage logo = Read(Bands(), "logo.png");
  ASSERT_TRUE(HasPicture(logo));
  EXPECT_EQ(DibBitCount(logo), 32);
  QImage blue(8, 8, QImage::Format_RGB32);
  blue.fill(qRgb(0, 0, 255));
  struct Case {
    const char* name;
    TDibImage texture;
    QRgb beneath;
    QRgb half;
  };
  TPaperDesign d = NewDesign();
  d.PaperType = TPaperType::ptNoLines;
  d.LeftBorderLineCheck = false;
  d.RightBorderLineCheck = false;
  d.BreitEd = 6;  // cm: 177 pixels, three bands of 59
  d.HochEd = 2;
  d.SVerhCheck = false;
  for (Case c :
       {Case{"white page", {}, qRgb(255, 255, 255), qRgb(255, 127, 127)},
        Case{"blue texture", Read(blue, "blue.png"), qRgb(0, 0, 255), qRgb(128, 0, 127)}}) {
    SCOPED_TRACE(c.name);
    for (const auto& [format, image] : Outputs(d, logo, c.texture)) {
      SCOPED_TRACE(format);
      const QRect band = OpaqueBand(image);
      ASSERT_GT(band.width(), 40);
      ASSERT_LT(band.width(), 80);
      const int y = band.center().y();
      const QRgb clear = image.pixel(band.left() - band.width() * 3 / 2, y);
      const QRgb half = image.pixel(band.left() - band.width() / 2, y);
      EXPECT_TRUE(Near(clear, c.beneath, 2)) << Text(clear);
      EXPECT_TRUE(Near(half, c.half, 3)) << Text(half);
      EXPECT_TRUE(Near(image.pixel(band.center()), qRgb(255, 0, 0), 2));
    }
  }
}

// The texture over the white paper: its clear pixels are white, its half ones pink, none black.
TEST_F(TransparentPicturesTest, TextureIsLaidOverThePaper) {
  TDibImage texture = Read(Bands(), "texture.png");
  PrepareTexture(texture, false, false, false);
  ASSERT_TRUE(HasPicture(texture));
  TPaperDesign d = NewDesign();
  d.PaperType = TPaperType::ptNoLines;
  d.LeftBorderLineCheck = false;
  d.RightBorderLineCheck = false;
  for (const auto& [format, image] : Outputs(d, {}, texture)) {
    SCOPED_TRACE(format);
    int white = 0;
    int half = 0;
    int red = 0;
    int other = 0;
    int dark = 0;  // black where the paper should show
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (Near(p, qRgb(255, 255, 255), 2)) {
          ++white;
        } else if (Near(p, qRgb(255, 127, 127), 3)) {
          ++half;
        } else if (Near(p, qRgb(255, 0, 0), 2)) {
          ++red;
        } else {
          ++other;
        }
        if (qRed(p) < 250) ++dark;
      }
    }
    EXPECT_GT(white, image.width() * image.height() / 4);
    EXPECT_GT(half, image.width() * image.height() / 4);
    EXPECT_GT(red, image.width() * image.height() / 4);
    // Only the scaled tiles' edges mix neighbours (pdftoppm smooths them), and every colour
    // here has full red.
    EXPECT_LT(other, image.width() * image.height() / 20);
    EXPECT_EQ(dark, 0);
  }
}

// A picture drawn alone, as the viewer and the picture print draw it, on an image and into a
// PDF: over the white paper.
TEST_F(TransparentPicturesTest, PictureAloneIsLaidOverThePaper) {
  const TDibImage picture = Read(Bands(), "picture.png");
  ASSERT_TRUE(HasPicture(picture));
  const auto draw = [&](QPainter& painter) {
    QtCanvas canvas(painter);
    DrawDib(canvas, 0, 0, 60, 20, picture, 0, 0, 60, 20, false, SRCCOPY, true, nullptr);
  };
  QImage onImage(60, 20, QImage::Format_RGB32);
  onImage.fill(Qt::white);
  {
    QPainter painter(&onImage);
    draw(painter);
  }
  std::vector<std::pair<std::string, QImage>> outputs{{"image", onImage}};
  if (test::HavePdfTools()) {
    const QString pdf = dir_.filePath("picture.pdf");
    {
      QPdfWriter writer(pdf);
      writer.setResolution(72);
      writer.setPageSize(QPageSize(QSizeF(60, 20), QPageSize::Point));
      writer.setPageMargins(QMarginsF());
      QPainter painter(&writer);
      draw(painter);
    }
    const auto pages = test::PdfPageImages(pdf, 72, dir_.filePath("picture"));
    ASSERT_EQ(pages.size(), 1u);
    outputs.emplace_back("pdf", pages.front());
  }
  for (const auto& [format, image] : outputs) {
    SCOPED_TRACE(format);
    EXPECT_TRUE(Near(image.pixel(10, 10), qRgb(255, 255, 255), 2)) << Text(image.pixel(10, 10));
    EXPECT_TRUE(Near(image.pixel(30, 10), qRgb(255, 127, 127), 3)) << Text(image.pixel(30, 10));
    EXPECT_TRUE(Near(image.pixel(50, 10), qRgb(255, 0, 0), 2)) << Text(image.pixel(50, 10));
  }
}

}  // namespace
}  // namespace zw
