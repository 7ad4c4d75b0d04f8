// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Print jobs written to PDF files, read back with poppler's tools: copies of raster pages
// drawn again from the first copy, pictures stored as their pixels, a cancelled job.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calibration/FixedCalibration.h"
#include "qt/DibBlit.h"
#include "qt/PageRenderer.h"
#include "qt/PrintTarget.h"
#include "tests/e2e/E2eApp.h"
#include "tests/support/qt/PdfTools.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

using test::PdfEmbeddedImages;
using test::PdfImageUses;
using test::PdfPageCount;
using test::PdfPageImages;
using test::RandomDib;
using test::Where;

// 877 rows in bands of 100: eight whole bands and a short one.
const PrinterPage kPage{620, 877, 75, 75};
constexpr int kBandRows = 100;
constexpr int kBands = 9;

// Smooth colours, the kind of picture Qt's PDF engine would store as JPEG.
TDibImage Gradient(int w, int h) {
  TDibImage dib = newdib(w, h, 24, nullptr, 0);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t(y) * dib.BytesPerLine;
    for (int x = 0; x < w; ++x) {
      row[3 * x] = std::uint8_t(x * 255 / w);
      row[3 * x + 1] = std::uint8_t(y * 255 / h);
      row[3 * x + 2] = std::uint8_t((x + y) * 127 / (w + h) + 64);
    }
  }
  return dib;
}

// The picture as it is converted for drawing.
QImage PictureImage(const TDibImage& dib) {
  return DibRowsToImage(dib.Bits, *dib.Info, dib.Info->bmiHeader.biHeight)
      .convertToFormat(QImage::Format_RGB32);
}

TPaperDesign Design(TLineMerge merge) {
  TPaperDesign d = NewDesign();
  d.PaperType = TPaperType::ptCheckered;
  d.LineMerge = merge;
  d.Edit1 = "Zeilwerk";
  return d;
}

// A job on a PDF file whose pages are `page`, as zeilwerk-cli render makes it.
struct PdfJob {
  PdfJob(const QString& path, const PrinterPage& page) : Writer(path), Target(Writer, "Test") {
    SetPdfPage(Writer, page);
    Target.SetPage(page);
  }
  QPdfWriter Writer;
  PagedDevicePrintTarget Target;
};

// A job whose pages are recorded as QPictures and played into a PDF file at its end. Its
// engine is not the PDF engine, as a Windows printer's is not, so every copy is composed
// afresh: the PDF it leaves is what the plain path makes.
class RecordedPdfTarget : public PrintTarget {
 public:
  RecordedPdfTarget(const QString& path, const PrinterPage& page) : writer_(path), page_(page) {
    SetPdfPage(writer_, page);
  }
  bool Begin() override { return painter_.begin(&picture_); }
  bool NewPage() override {
    Finish();
    return painter_.begin(&picture_);
  }
  bool End() override {
    Finish();
    QPainter pdf(&writer_);
    pdf.setRenderHint(QPainter::LosslessImageRendering);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (i > 0) writer_.newPage();
      // A picture plays at its own resolution; the pages were drawn in device pixels.
      pdf.save();
      pdf.scale(qreal(pages_[i].logicalDpiX()) / writer_.logicalDpiX(),
                qreal(pages_[i].logicalDpiY()) / writer_.logicalDpiY());
      pdf.drawPicture(0, 0, pages_[i]);
      pdf.restore();
    }
    return pdf.end();
  }
  QPainter& Painter() override { return painter_; }
  PrinterPage Page() const override { return page_; }

 private:
  void Finish() {
    painter_.end();
    pages_.push_back(picture_);
    picture_ = QPicture();
  }

  QPdfWriter writer_;
  PrinterPage page_;
  QPainter painter_;
  QPicture picture_;
  std::vector<QPicture> pages_;
};

qint64 FileSize(const QString& path) { return QFileInfo(path).size(); }

int DistinctObjects(const std::vector<test::PdfImageUse>& uses) {
  std::set<int> objects;
  for (const auto& u : uses) objects.insert(u.Object);
  return int(objects.size());
}

class PrintedPdfTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::E2eApp(); }
  void SetUp() override {
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler's pdfinfo, pdftoppm or pdfimages missing";
    ASSERT_TRUE(dir_.isValid());
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  const TDibImage texture_ = RandomDib(37, 23, 24, 5);
  const TDibImage logo_ = RandomDib(30, 20, 24, 6);

 private:
  QTemporaryDir dir_;
};

// The copies of a merged page drawn again from the bands of the first show the pixels of
// copies composed afresh, page for page, in a file the size of one copy.
TEST_F(PrintedPdfTest, RasterCopiesDrawnAgainAreThePlainPathsPages) {
  const TPaperDesign d = Design(TLineMerge::lmCombine);
  const FixedCalibration calibration(TCalibration{});
  const QString once = Path("once.pdf");
  const QString again = Path("again.pdf");
  const QString plain = Path("plain.pdf");
  {
    PdfJob job(once, kPage);
    ASSERT_TRUE(PrintPages(job.Target, 1, calibration, d, logo_, texture_, kBandRows).ok());
  }
  {
    PdfJob job(again, kPage);
    ASSERT_TRUE(PrintPages(job.Target, 3, calibration, d, logo_, texture_, kBandRows).ok());
  }
  {
    RecordedPdfTarget target(plain, kPage);
    ASSERT_TRUE(PrintPages(target, 3, calibration, d, logo_, texture_, kBandRows).ok());
  }
  EXPECT_EQ(PdfPageCount(again), 3);
  EXPECT_EQ(PdfPageCount(plain), 3);
  const std::vector<QImage> got = PdfPageImages(again, kPage.LogPixelsX, Path("again"));
  const std::vector<QImage> want = PdfPageImages(plain, kPage.LogPixelsX, Path("plain"));
  ASSERT_EQ(got.size(), 3u);
  ASSERT_EQ(want.size(), 3u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_EQ(got[i].size(), want[i].size());
    EXPECT_TRUE(got[i] == want[i]) << Where(got[i], want[i]);
  }
  // Every page uses the first copy's bands; the plain path stores each copy's own.
  const auto uses = PdfImageUses(again);
  EXPECT_EQ(uses.size(), std::size_t(3 * kBands));
  EXPECT_EQ(DistinctObjects(uses), kBands);
  EXPECT_EQ(DistinctObjects(PdfImageUses(plain)), 3 * kBands);
  // The random texture does not compress: each stored copy is most of a file.
  EXPECT_LT(FileSize(again), FileSize(once) * 3 / 2);
  EXPECT_GT(FileSize(plain), FileSize(once) * 5 / 2);
}

// Stacked, the bands in the file are the page composed on an image, pixel for pixel.
TEST_F(PrintedPdfTest, MergedPageBandsAreTheComposedPixels) {
  TCalibration cal;
  cal.LeftOffset = 2;
  for (TLineMerge merge : {TLineMerge::lmCombine, TLineMerge::lmInvert}) {
    SCOPED_TRACE(int(merge));
    const TPaperDesign d = Design(merge);
    const QString pdf = Path(QString("merged%1.pdf").arg(int(merge)));
    {
      PdfJob job(pdf, kPage);
      ASSERT_TRUE(
          PrintPages(job.Target, 2, FixedCalibration(cal), d, logo_, texture_, kBandRows).ok());
    }
    const auto uses = PdfImageUses(pdf);
    ASSERT_EQ(uses.size(), std::size_t(2 * kBands));
    for (const auto& u : uses) EXPECT_EQ(u.Encoding, "image") << "page " << u.Page;
    const std::vector<QImage> bands =
        PdfEmbeddedImages(pdf, Path(QString("band%1").arg(int(merge))));
    ASSERT_EQ(bands.size(), std::size_t(2 * kBands));
    const QImage want = RenderPageToImage(PrinterPageScale(kPage, cal), d, logo_, texture_);
    // Each page's bands, the second page's being the first's again.
    for (int page = 0; page < 2; ++page) {
      SCOPED_TRACE(page + 1);
      QImage stacked(kPage.Width, kPage.Height, QImage::Format_RGB32);
      stacked.fill(Qt::black);
      QPainter p(&stacked);
      int top = 0;
      for (int b = 0; b < kBands; ++b) {
        const QImage& band = bands[std::size_t(page * kBands + b)];
        EXPECT_EQ(band.width(), kPage.Width);
        p.drawImage(0, top, band);
        top += band.height();
      }
      p.end();
      EXPECT_EQ(top, kPage.Height);
      EXPECT_TRUE(stacked == want) << Where(stacked, want);
    }
  }
}

// Logo and texture of a vector page are stored as their pixels, once for all copies.
TEST_F(PrintedPdfTest, VectorPagePicturesAreTheirPixelsOncePerJob) {
  const TDibImage logo = RandomDib(40, 30, 24, 9);
  const TDibImage texture = Gradient(64, 48);
  const QString pdf = Path("vector.pdf");
  {
    PdfJob job(pdf, kPage);
    ASSERT_TRUE(
        PrintPages(job.Target, 3, DefaultCalibration(), Design(TLineMerge::lmNone), logo, texture)
            .ok());
  }
  EXPECT_EQ(PdfPageCount(pdf), 3);
  const auto uses = PdfImageUses(pdf);
  ASSERT_FALSE(uses.empty());
  for (const auto& u : uses) EXPECT_EQ(u.Encoding, "image") << "page " << u.Page;
  EXPECT_EQ(DistinctObjects(uses), 2);  // the texture's tiles and the logo
  const QImage wantLogo = PictureImage(logo);
  const QImage wantTexture = PictureImage(texture);
  int logos = 0;
  int textures = 0;
  std::string differences;
  for (const QImage& image : PdfEmbeddedImages(pdf, Path("vector"))) {
    const bool isLogo = image.size() == wantLogo.size();
    const QImage& want = isLogo ? wantLogo : wantTexture;
    ++(isLogo ? logos : textures);
    if (image.size() != want.size()) {
      differences += "an image of another size; ";
    } else if (image != want) {
      differences += (isLogo ? "logo: " : "texture: ") + Where(image, want) + "; ";
    }
  }
  EXPECT_EQ(differences, "");
  EXPECT_EQ(logos, 3);
  EXPECT_GE(textures, 3);
}

// Printers and PDF writers store pictures as their pixels on every page of a job: the hint
// set when the job begins holds after a new page.
TEST_F(PrintedPdfTest, PagesAfterTheFirstStorePicturesAsTheirPixels) {
  const QImage first = PictureImage(RandomDib(48, 32, 24, 1));
  const QImage second = PictureImage(Gradient(48, 32));
  const std::function<void(const QString&, const std::function<void(PrintTarget&)>&)> devices[] = {
      [](const QString& pdf, const std::function<void(PrintTarget&)>& job) {
        QPdfWriter writer(pdf);
        PagedDevicePrintTarget target(writer, "Test");
        job(target);
      },
      [](const QString& pdf, const std::function<void(PrintTarget&)>& job) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PagedDevicePrintTarget target(printer, "Test");
        job(target);
      },
  };
  int n = 0;
  for (const auto& device : devices) {
    SCOPED_TRACE(n);
    const QString pdf = Path(QString("device%1.pdf").arg(n++));
    device(pdf, [&](PrintTarget& target) {
      ASSERT_TRUE(target.Begin());
      target.Painter().drawImage(QPoint(10, 10), first);
      ASSERT_TRUE(target.NewPage());
      target.Painter().drawImage(QPoint(10, 10), second);
      ASSERT_TRUE(target.End());
    });
    const auto uses = PdfImageUses(pdf);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].Encoding, "image");
    EXPECT_EQ(uses[1].Encoding, "image");
    const std::vector<QImage> images = PdfEmbeddedImages(pdf, Path(QString("dev%1").arg(n)));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(images[0] == first) << Where(images[0], first);
    EXPECT_TRUE(images[1] == second) << Where(images[1], second);
  }
}

// A job cancelled after its first copy leaves a whole file of that copy.
TEST_F(PrintedPdfTest, CancelledJobEndsTheFileWithTheFinishedPages) {
  const QString pdf = Path("cancelled.pdf");
  std::atomic<bool> cancel{false};
  PrintProgress progress;
  progress.Cancel = &cancel;
  int reports = 0;
  progress.Report = [&](int) {
    // A report per band of the first copy: stop once the last is drawn.
    if (++reports == kBands) cancel = true;
  };
  {
    PdfJob job(pdf, kPage);
    const PrintResult r =
        PrintPages(job.Target, 3, DefaultCalibration(), Design(TLineMerge::lmCombine), {}, texture_,
                   kBandRows, &progress);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().Code, PrintErrc::Cancelled);
    EXPECT_EQ(r.error().Pages, 1);
  }
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

}  // namespace
}  // namespace zw
