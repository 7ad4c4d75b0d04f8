// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PageRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "calibration/FixedCalibration.h"
#include "qt/PrintProgress.h"
#include "render/ComposePage.h"
#include "tests/e2e/E2eApp.h"

namespace zw {
namespace {

// Width and height in device pixels, then the dots per inch across and down. A4 is 210 by 297 mm:
// 210 / 25.4 × 600 = 4960.6 and 297 / 25.4 × 600 = 7015.7, both cut to whole pixels.
const PrinterPage kA4At600{4960, 7015, 600, 600};
const PrinterPage kSmallAt300{1200, 1500, 300, 300};

// Three different channel values, so that a swap of red and blue changes the pixel and fails the
// comparison.
const TColor kTexture = Rgb(100, 150, 200);

// One colour throughout makes the expected pixel independent of how the texture's tiles fall on
// the page.
TDibImage Uniform(int w, int h, TColor c) {
  TDibImage dib = newdib(w, h, 24, nullptr, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) setpixel(dib, x, y, c);
  }
  return dib;
}

// Rebuilds the colour channel by channel, because QRgb keeps red and blue in the opposite order to
// TColor and adds an opaque alpha. The name can stand beside the Qt namespace, since lookup before
// `::` ignores functions.
QRgb Qt(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
// XOR works on each channel alone: (100, 150, 200) with grey 192 gives (164, 86, 8). A second XOR
// with the same colour brings the first value back.
QRgb Xor(TColor a, TColor b) { return Qt(a ^ b); }
// The mask clears the top byte that `~` sets, leaving only the three channels: (100, 150, 200)
// becomes (155, 105, 55).
QRgb Inverted(TColor c) { return Qt(~c & 0x00FFFFFFu); }

class PageRendererTest : public ::testing::Test {
 protected:
  // Drawing text needs a live QGuiApplication, so it has to exist before the first test of the
  // suite renders a page.
  static void SetUpTestSuite() { test::E2eApp(); }
};

TEST_F(PageRendererTest, DefaultLinedPageAt600Dpi) {
  const QImage page = RenderPageToImage(PrinterPageScale(kA4At600, {}), NewDesign(), {}, {});
  ASSERT_EQ(page.size(), QSize(4960, 7015));
  EXPECT_FALSE(page.hasAlphaChannel());
  const QRgb white = qRgb(255, 255, 255);
  const QRgb line = qRgb(192, 192, 192);
  const QRgb margin = qRgb(128, 128, 128);
  // The 6-pixel pen covers y − 3 … y + 2 around the first lines at 437 and 649.
  for (int y : {437, 649}) {
    SCOPED_TRACE(y);
    for (int dy = -3; dy <= 2; ++dy) EXPECT_EQ(page.pixel(2000, y + dy), line);
    EXPECT_EQ(page.pixel(2000, y - 4), white);
    EXPECT_EQ(page.pixel(2000, y + 3), white);
  }
  EXPECT_EQ(page.pixel(2000, 11), white);  // the omitted first line
  // The margin lines lie 25 mm from either edge: 25 / 25.4 × 600 = 590.55, cut to 590. Row 3000
  // falls between two horizontal lines, so only the margin's colour can show there.
  EXPECT_EQ(page.pixel(590, 3000), margin);
  EXPECT_EQ(page.pixel(4960 - 590, 3000), margin);
  EXPECT_EQ(page.pixel(2000, 3000), white);
}

struct MergeCase {
  const char* Name;
  TLineMerge Merge;
  bool WithTexture;
  TColor LineColor;
  QRgb OnLine;      // a line over the texture (or the white page)
  QRgb OnCrossing;  // where a horizontal and a vertical grid line cross
};

TEST_F(PageRendererTest, LinesMergeWithTheTexture) {
  const TColor grey = Rgb(192, 192, 192);
  const TColor red = Rgb(255, 0, 0);
  // Two merged lines cancel where they cross: XOR with the same colour twice, or inversion twice,
  // gives the texture back. Inversion ignores the line colour, hence the same result for grey and
  // red. Without a merge or a texture the lines are opaque, and a crossing looks like any other
  // part of a line.
  const MergeCase cases[] = {
      {"combine", TLineMerge::lmCombine, true, grey, Xor(kTexture, grey), Qt(kTexture)},
      {"invert, grey lines", TLineMerge::lmInvert, true, grey, Inverted(kTexture), Qt(kTexture)},
      {"invert, red lines", TLineMerge::lmInvert, true, red, Inverted(kTexture), Qt(kTexture)},
      {"no merge", TLineMerge::lmNone, true, red, Qt(red), Qt(red)},
      {"combine without texture", TLineMerge::lmCombine, false, red, Qt(red), Qt(red)},
      {"invert without texture", TLineMerge::lmInvert, false, grey, Qt(grey), Qt(grey)},
  };
  const TDibImage texture = Uniform(8, 8, kTexture);
  const TPageScale scale = PrinterPageScale(kSmallAt300, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPaperDesign d = NewDesign();
    d.PaperType = TPaperType::ptCheckered;
    d.LineColorCombo = c.LineColor;
    d.LineMerge = c.Merge;
    const QImage page = RenderPageToImage(scale, d, {}, c.WithTexture ? texture : TDibImage{});
    // At 300 dpi 42.5 mm is about 502 pixels, well inside the small page. The 20-pixel steps below
    // are about 1.7 mm, enough to leave the pen's width without reaching the next grid line.
    const int x = HorzPixels(scale, 42.5);  // a grid line right of the snapped margin
    const int y = VertPixels(scale, 42.5);
    EXPECT_EQ(page.pixel(x, y), c.OnCrossing);
    EXPECT_EQ(page.pixel(x, y + 20), c.OnLine);  // vertical line only
    EXPECT_EQ(page.pixel(x + 20, y), c.OnLine);  // horizontal line only
    EXPECT_EQ(page.pixel(x + 20, y + 20), c.WithTexture ? Qt(kTexture) : qRgb(255, 255, 255));
  }
}

TEST_F(PageRendererTest, MarginLineCrossingAHorizontalLineCombinesTwice) {
  TPaperDesign d = NewDesign();
  d.LineMerge = TLineMerge::lmCombine;
  const TColor line = d.LineColorCombo;
  const TColor margin = d.BorderLineColorCombo;
  const TPageScale scale = PrinterPageScale(kSmallAt300, {});
  const QImage page = RenderPageToImage(scale, d, {}, Uniform(4, 4, kTexture));
  // 25 mm is the margin line and 18.5 mm the first horizontal line drawn, the one found at row 437
  // on the 600 dpi page.
  const int x = HorzPixels(scale, 25);
  const int y = VertPixels(scale, 18.5L);
  // Each line is XORed onto what lies beneath it. With the default greys 192 and 128 the texture
  // (100, 150, 200) ends as (36, 214, 136), whichever line is drawn first.
  EXPECT_EQ(page.pixel(x, y), Qt(kTexture ^ line ^ margin));
  EXPECT_EQ(page.pixel(x, y + 40), Xor(kTexture, margin));
  // Equal colours restore the texture where they cross.
  d.BorderLineColorCombo = line;
  EXPECT_EQ(RenderPageToImage(scale, d, {}, Uniform(4, 4, kTexture)).pixel(x, y), Qt(kTexture));
}

TEST_F(PageRendererTest, PreviewImageHasTheScreenPageSize) {
  // A 96 dpi screen at 150 percent: 4760 × 96 / 600 × 1.5 = 1142.4 and 6814 × 96 / 600 × 1.5 =
  // 1635.4, which gives the 1142 by 1635 expected below.
  const TPageScale scale = ScreenPageScale(PrinterPage{4760, 6814, 600, 600}, 96, 150, {});
  const QImage page = RenderPageToImage(scale, NewDesign(), {}, {});
  EXPECT_EQ(page.size(), QSize(1142, 1635));
  TPageScale empty = scale;
  // A page without width has nothing to draw on, and the caller gets a null image to test for.
  empty.PageWidth = 0;
  EXPECT_TRUE(RenderPageToImage(empty, NewDesign(), {}, {}).isNull());
}

// A paint device that counts what reaches it: pictures, and shapes drawn as vectors.
class CountingEngine : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating missing ones with other primitives, which
  // would distort the counts.
  CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++Images; }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    ++Images;
    // Only drawImage records its target rectangle; a pixmap raises the count alone. The band
    // checks index this list, so they rely on bands arriving as QImages.
    ImageRects.push_back(r.toRect());
  }
  // Batches count by their content, not by the call: one call with five rectangles adds five.
  // Paths and polygons add one however many points they have.
  void drawRects(const QRect*, int n) override { Shapes += n; }
  void drawRects(const QRectF*, int n) override { Shapes += n; }
  void drawLines(const QLine*, int n) override { Shapes += n; }
  void drawLines(const QLineF*, int n) override { Shapes += n; }
  void drawPath(const QPainterPath&) override { ++Shapes; }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++Shapes; }
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++Shapes; }
  void drawTextItem(const QPointF&, const QTextItem&) override { ++Texts; }
  Type type() const override { return QPaintEngine::User; }

  int Images = 0;
  int Shapes = 0;
  int Texts = 0;
  std::vector<QRect> ImageRects;
};

class CountingDevice : public QPaintDevice {
 public:
  explicit CountingDevice(const PrinterPage& page) : page_(page) {}
  // QPaintDevice declares this const yet wants a modifiable engine, which is why `engine_` is
  // mutable.
  QPaintEngine* paintEngine() const override { return &engine_; }
  CountingEngine& Engine() { return engine_; }

 protected:
  // QPainter and the font code take page size and resolution from here, so the values must agree
  // with the PrinterPage that the target reports.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return page_.Width;
      case PdmHeight:
        return page_.Height;
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return page_.LogPixelsX;
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return page_.LogPixelsY;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt reads this ratio as a fixed-point number, so a ratio of 1 is returned as the scale
        // factor itself.
        return int(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(m);
    }
  }

 private:
  PrinterPage page_;
  mutable CountingEngine engine_;
};

// A print job whose pages are images, or a counting device, with every call counted.
class FakeTarget : public PrintTarget {
 public:
  explicit FakeTarget(PrinterPage page, bool counting = false)
      : page_(page), counting_(counting), device_(page) {}

  bool Begin() override {
    ++Begins;
    // A refused begin leaves no painter behind, so Painter() must not be called and there is no
    // page to finish.
    if (RefuseBegin) return false;
    StartPage();
    return true;
  }
  // The next page is opened even when the call then reports a refusal, so a painter exists until
  // End(). A refused job therefore stores one more image than it printed, and tests of refusals go
  // by the result's page count.
  bool NewPage() override {
    ++NewPages;
    FinishPage();
    StartPage();
    return !RefuseNewPage;
  }
  bool End() override {
    ++Ends;
    FinishPage();
    return !RefuseEnd;
  }
  // Valid only between a successful Begin() and End(); outside that span the pointer is null.
  QPainter& Painter() override { return *painter_; }
  PrinterPage Page() const override {
    ++PageReads;
    return page_;
  }
  CountingEngine& Engine() { return device_.Engine(); }

  int Begins = 0, NewPages = 0, Ends = 0;
  mutable int PageReads = 0;
  bool RefuseBegin = false, RefuseNewPage = false, RefuseEnd = false;
  std::vector<QImage> Pages;

 private:
  void StartPage() {
    // A fresh painter for every page, so no pen, clip or transform carries over from the page
    // before.
    painter_ = std::make_unique<QPainter>();
    if (counting_) {
      painter_->begin(&device_);
    } else {
      image_ = QImage(page_.Width, page_.Height, QImage::Format_RGB32);
      // Black, not white: an area the job fails to paint then differs from the expected page.
      image_.fill(Qt::black);
      painter_->begin(&image_);
    }
  }
  void FinishPage() {
    if (!painter_) return;
    // Painting has to end before the image is stored. StartPage() assigns a new QImage afterwards,
    // so the stored page keeps its own pixels.
    painter_->end();
    painter_.reset();
    if (!counting_) Pages.push_back(image_);
  }

  PrinterPage page_;
  bool counting_;
  CountingDevice device_;
  QImage image_;
  // Declared after the device and the image, so that it is destroyed before them if a job stops
  // halfway; an active painter must not outlive what it paints on.
  std::unique_ptr<QPainter> painter_;
};

struct CopiesCase {
  int Copies;
  int NewPages;
  int Pages;
};

TEST_F(PageRendererTest, OnePagePerCopyAndNoNewPageAfterTheLast) {
  // Copies, then the expected NewPage() calls and pages. The first page comes with Begin(), so
  // three copies need two new pages. Zero copies still begin and end the job, and succeed with no
  // pages.
  const CopiesCase cases[] = {{3, 2, 3}, {1, 0, 1}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Copies);
    FakeTarget target(PrinterPage{400, 560, 96, 96});
    struct Counting : CalibrationSource {
      mutable int Reads = 0;
      TCalibration Current() const override {
        ++Reads;
        return {};
      }
    } calibration;
    const PrintResult r = PrintPages(target, c.Copies, calibration, NewDesign(), {}, {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), c.Pages);
    EXPECT_EQ(target.Begins, 1);
    EXPECT_EQ(target.NewPages, c.NewPages);
    EXPECT_EQ(target.Ends, 1);
    // Resolution, page size and calibration are read again for every copy.
    EXPECT_EQ(calibration.Reads, c.Copies);
    EXPECT_EQ(target.PageReads, c.Copies);
  }
}

TEST_F(PageRendererTest, RefusalsEndTheJobWithTheirError) {
  struct Case {
    const char* Name;
    bool RefuseBegin, RefuseNewPage, RefuseEnd;
    PrintErrc Code;
    // Pages counts finished copies. When the first NewPage() is refused, one copy is done and
    // End() still runs once to close the job. When Begin() is refused, End() is not called.
    int Pages, NewPages, Ends;
  } cases[] = {
      {"begin", true, false, false, PrintErrc::CannotBegin, 0, 0, 0},
      {"new page", false, true, false, PrintErrc::NewPageRefused, 1, 1, 1},
      {"end", false, false, true, PrintErrc::CannotFinish, 3, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeTarget target(PrinterPage{100, 100, 96, 96});
    target.RefuseBegin = c.RefuseBegin;
    target.RefuseNewPage = c.RefuseNewPage;
    target.RefuseEnd = c.RefuseEnd;
    const PrintResult r = PrintPages(target, 3, DefaultCalibration(), NewDesign(), {}, {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().Code, c.Code);
    EXPECT_EQ(r.error().Pages, c.Pages);
    EXPECT_EQ(target.NewPages, c.NewPages);
    EXPECT_EQ(target.Ends, c.Ends);
  }
}

TEST_F(PageRendererTest, PrintedPagesMatchThePageImage) {
  const PrinterPage page{620, 877, 75, 75};
  TCalibration cal;
  // A shifted page shows that the calibration reaches the printed path as well as the image it is
  // compared with.
  cal.LeftOffset = 3;
  const TDibImage texture = Uniform(30, 20, kTexture);
  const TDibImage logo = Uniform(10, 10, Rgb(0, 0, 255));
  // Unmerged pages are painted straight onto the target and merged ones arrive in bands; both must
  // equal the same image.
  for (TLineMerge merge : {TLineMerge::lmNone, TLineMerge::lmCombine, TLineMerge::lmInvert}) {
    SCOPED_TRACE(int(merge));
    TPaperDesign d = NewDesign();
    d.PaperType = TPaperType::ptCheckered;
    d.LineMerge = merge;
    d.Edit1 = "Zeilwerk";
    d.BreitEd2 = 2.3L;
    FakeTarget target(page);
    // Bands of 100 rows: the last one is short.
    ASSERT_TRUE(PrintPages(target, 2, FixedCalibration(cal), d, logo, texture, 100).ok());
    const QImage expected = RenderPageToImage(PrinterPageScale(page, cal), d, logo, texture);
    ASSERT_EQ(target.Pages.size(), 2u);
    // Compares every pixel, so a seam, a gap or a shift at a band's edge fails here.
    for (const QImage& printed : target.Pages) EXPECT_TRUE(printed == expected);
  }
}

TEST_F(PageRendererTest, OnlyMergedPagesGoAsRasterBands) {
  const PrinterPage page{620, 877, 75, 75};
  const TDibImage texture = Uniform(30, 20, kTexture);
  struct Row {
    const char* Name;
    TLineMerge Merge;
    bool WithTexture;
    // Raster needs both a merge mode and a texture; with either missing the page stays vectors.
    bool Raster;
  } rows[] = {
      {"combine over texture", TLineMerge::lmCombine, true, true},
      {"invert over texture", TLineMerge::lmInvert, true, true},
      {"texture without merge", TLineMerge::lmNone, true, false},
      {"merge without texture", TLineMerge::lmCombine, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    TPaperDesign d = NewDesign();
    d.LineMerge = r.Merge;
    d.Edit1 = "Zeilwerk";
    FakeTarget target(page, /*counting=*/true);
    ASSERT_TRUE(PrintPages(target, 1, DefaultCalibration(), d, {},
                           r.WithTexture ? texture : TDibImage{}, 256)
                    .ok());
    const CountingEngine& e = target.Engine();
    if (r.Raster) {
      // Lines and text are already composed into the bands, so none may reach the device
      // separately.
      EXPECT_EQ(e.Shapes, 0);
      EXPECT_EQ(e.Texts, 0);
      ASSERT_EQ(e.Images, 4);  // 877 rows in bands of 256
      EXPECT_EQ(e.ImageRects[0], QRect(0, 0, 620, 256));
      // The last band starts at 3 × 256 = 768 and holds the 877 − 768 = 109 rows left.
      EXPECT_EQ(e.ImageRects[3], QRect(0, 768, 620, 109));
    } else {
      EXPECT_GT(e.Shapes, 0);  // lines, margins and the page as vectors
      EXPECT_EQ(e.Texts, 1);
    }
  }
}

// What a job reported, and a cancel set after the `CancelAfter`-th report (0: before it began).
struct Listener {
  // With the default of -1 the number of reports never matches, and the job is not cancelled.
  explicit Listener(int cancelAfter = -1) : CancelAfter(cancelAfter) {
    // Progress points at this object's own flag, and the callback captures `this`, so a Listener
    // has to stay where it was built until the job is over.
    Progress.Cancel = &Cancel;
    Progress.Report = [this](int permille) {
      Reports.push_back(permille);
      if (int(Reports.size()) == CancelAfter) Cancel = true;
    };
    if (CancelAfter == 0) Cancel = true;
  }
  int CancelAfter;
  std::atomic<bool> Cancel{false};
  std::vector<int> Reports;
  PrintProgress Progress;
};

// Equal neighbours fail too, so a repeated value counts as an error. An empty or single-entry list
// passes.
bool StrictlyRising(const std::vector<int>& v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] <= v[i - 1]) return false;
  }
  return true;
}

TEST_F(PageRendererTest, ProgressRisesOncePerBandOrCopyToAThousand) {
  const PrinterPage page{620, 877, 75, 75};  // 9 bands of 100 rows
  const TDibImage texture = Uniform(30, 20, kTexture);
  QTemporaryDir dir;
  struct Row {
    const char* Name;
    TLineMerge Merge;
    bool Pdf;
    // Composing each copy gives 3 × 9 = 27 band reports. On a PDF only the first copy's 9 bands
    // are composed, and the two redrawn copies may add up to 2 more. Vector pages report once per
    // copy.
    std::size_t MinReports;  // besides the final 1000
    std::size_t MaxReports;
  } rows[] = {
      {"raster bands composed for every copy", TLineMerge::lmCombine, false, 27, 27},
      {"raster bands drawn again on a PDF", TLineMerge::lmCombine, true, 9, 11},
      {"vector pages", TLineMerge::lmNone, false, 3, 3},
      {"vector pages on a PDF", TLineMerge::lmNone, true, 3, 3},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    TPaperDesign d = NewDesign();
    d.LineMerge = r.Merge;
    Listener listener;
    // A placeholder success with zero pages; both branches below replace it.
    PrintResult result = 0;
    if (r.Pdf) {
      QPdfWriter writer(dir.filePath("progress.pdf"));
      PagedDevicePrintTarget target(writer, "Test");
      SetPdfPage(writer, page);
      target.SetPage(page);
      result = PrintPages(target, 3, DefaultCalibration(), d, {}, texture, 100, &listener.Progress);
    } else {
      FakeTarget target(page);
      result = PrintPages(target, 3, DefaultCalibration(), d, {}, texture, 100, &listener.Progress);
    }
    ASSERT_TRUE(result.ok());
    const std::vector<int>& v = listener.Reports;
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(StrictlyRising(v)) << ::testing::PrintToString(v);
    EXPECT_GT(v.front(), 0);
    EXPECT_EQ(v.back(), 1000);
    EXPECT_GE(v.size() - 1, r.MinReports) << ::testing::PrintToString(v);
    EXPECT_LE(v.size() - 1, r.MaxReports) << ::testing::PrintToString(v);
    if (r.Pdf && r.Merge != TLineMerge::lmNone) {
      // Composing the first copy is nearly all of the job.
      EXPECT_GE(v[8], 900) << ::testing::PrintToString(v);
    }
  }
}

TEST_F(PageRendererTest, CancelStopsAtTheNextBandOrPageAndEndsTheJob) {
  const PrinterPage page{620, 877, 75, 75};  // 9 bands of 100 rows
  const TDibImage texture = Uniform(30, 20, kTexture);
  struct Row {
    const char* Name;
    TLineMerge Merge;
    // Reports run on across copies: 12 is the 9 bands of the first copy and 3 of the second, so
    // one page is finished and one NewPage() was made. At 9 the cancel is seen before NewPage(),
    // hence none.
    int CancelAfter;  // reports
    int Pages;
    int NewPages;
  } rows[] = {
      {"before the job", TLineMerge::lmCombine, 0, 0, 0},
      {"within the first copy's bands", TLineMerge::lmCombine, 2, 0, 0},
      {"after the first copy's last band", TLineMerge::lmCombine, 9, 1, 0},
      {"within the second copy's bands", TLineMerge::lmCombine, 12, 1, 1},
      {"after the first vector copy", TLineMerge::lmNone, 1, 1, 0},
      {"after the second vector copy", TLineMerge::lmNone, 2, 2, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    TPaperDesign d = NewDesign();
    d.LineMerge = r.Merge;
    FakeTarget target(page);
    Listener listener(r.CancelAfter);
    const PrintResult result =
        PrintPages(target, 3, DefaultCalibration(), d, {}, texture, 100, &listener.Progress);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().Code, PrintErrc::Cancelled);
    EXPECT_EQ(result.error().Pages, r.Pages);
    // Even a cancel set beforehand is noticed only after the job has begun, so Begin() and End()
    // stay paired.
    EXPECT_EQ(target.Begins, 1);
    EXPECT_EQ(target.NewPages, r.NewPages);
    EXPECT_EQ(target.Ends, 1);  // the device is released
    // Nothing is composed or reported once the cancel is seen.
    EXPECT_EQ(listener.Reports.size(), std::size_t(r.CancelAfter));
  }
}

// A job composed on another thread than the GUI thread gives the same pages.
TEST_F(PageRendererTest, JobOnAWorkerThreadGivesTheSamePages) {
  const PrinterPage page{620, 877, 75, 75};
  const TDibImage texture = Uniform(30, 20, kTexture);
  const TDibImage logo = Uniform(10, 10, Rgb(0, 0, 255));
  for (TLineMerge merge : {TLineMerge::lmNone, TLineMerge::lmCombine}) {
    SCOPED_TRACE(int(merge));
    TPaperDesign d = NewDesign();
    d.LineMerge = merge;
    d.Edit1 = "Zeilwerk";
    d.Font.Color = 0x80000008;  // the window text colour, from the palette
    FakeTarget here(page);
    ASSERT_TRUE(PrintPages(here, 2, DefaultCalibration(), d, logo, texture, 100).ok());
    FakeTarget there(page);
    bool ok = false;
    std::thread worker(
        [&] { ok = PrintPages(there, 2, DefaultCalibration(), d, logo, texture, 100).ok(); });
    // Joining comes before the assertions: a failed ASSERT returns at once, and destroying a
    // thread that is still joinable terminates the program. It also makes the worker's writes to
    // `ok` and the pages visible here without an atomic.
    worker.join();
    ASSERT_TRUE(ok);
    ASSERT_EQ(there.Pages.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(there.Pages[i] == here.Pages[i]);
  }
}

}  // namespace
}  // namespace zw
