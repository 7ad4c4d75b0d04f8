// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// zeilwerk-cli render: a design's page as PNG (one page, or the preview at a zoom), PDF
// (one page per copy) or SVG (one page), composed exactly as the program prints it.

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calibration/FixedCalibration.h"
#include "cli/CalibrationOption.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/DesignInput.h"
#include "cli/DesignLoading.h"
#include "cli/ErrorTexts.h"
#include "cli/Messages.h"
#include "codec/DibImage.h"
#include "document/PageSetup.h"
#include "document/SafeFileWrite.h"
#include "qt/DesignPageLayout.h"
#include "qt/PageRenderer.h"
#include "qt/PdfPageBoxes.h"
#include "qt/PdfSharedObjects.h"
#include "qt/PrintTarget.h"
#include "qt/SvgExport.h"

namespace zw::cli {
namespace {

constexpr const char* kSynopsis = "render a design's page to PNG, PDF or SVG";

constexpr int kMaxDpi = 9600;
constexpr int kMaxPagePixels = 1000000;

constexpr int kDefaultDpi = 600;
constexpr int kDefaultScreenDpi = 96;

const std::vector<OptionSpec>& RenderOptions() {
  static const std::vector<OptionSpec> options{
      {{"new"}, "", "the design New makes, instead of a design file"},
      {{"o", "output"},
       "FILE",
       "OUT.png: one page, 24-bit; OUT.pdf: one page per copy; OUT.svg: one page, vectors"},
      {{"dpi"}, "N", "printer resolution (default " + std::to_string(kDefaultDpi) + ")"},
      {{"page"}, "WxH", "printable area in device pixels"},
      {{"paper"},
       "NAME",
       "the whole sheet of a paper a design can hold, one of Papers below in any case, at that "
       "resolution (default: the design's paper, else the full A4 sheet)"},
      {{"calibration"},
       "FILE",
       "a 32-byte calibration file (default: the calibration of --printer, else the program's "
       "options.dat, else 0, 0, 100, 100)"},
      {{"printer"},
       "NAME",
       "use the calibration the window keeps for this print queue (default: the system's "
       "default queue, else the PDF file printer)"},
      {{"preview"},
       "ZOOM[@DPI]",
       "PNG only: the preview page at ZOOM per cent (10..1000) on a screen of DPI (default " +
           std::to_string(kDefaultScreenDpi) + ")"},
      {{"thumbnail"},
       "N",
       "PNG only: the preview of the whole page fitted into N x N pixels (1 to 4096), as a "
       "file manager shows it"},
      {{"copies"}, "N", "PDF only: number of copies (default 1)"},
      {{"format"}, "png|pdf|svg", "the form of the output where its name does not say it (-o -)"},
  };
  return options;
}

// The names --paper takes, on one line of their own that the bash completion reads.
std::string PaperNames() {
  std::string names;
  for (const NamedPaper& p : NamedPapers())
    names += (names.empty() ? "" : " ") + std::string(p.Name);
  return names;
}

void PrintRenderHelp(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli render (DESIGN | --new) -o OUT.png|OUT.pdf|OUT.svg [options]\n"
               "Composes the page of a design as the program prints it. DESIGN is a design file\n"
               "(.zwk), JSON, or - for standard input; -o - with --format writes to standard\n"
               "output.\n"
               "An SVG is as large as the page in millimetres; a page whose lines merge with\n"
               "its texture is one embedded image there, composed at --dpi.\n\n"
               "%s\n"
               "Papers: %s\n\n"
               "A picture that cannot be read is left out, and a design file whose extension\n"
               "block is damaged or comes from a newer program version is drawn by its classic\n"
               "fields alone; each with a warning on stderr, and the page is rendered.\n"
               "Exit status: 0 done (with or without a warning), 1 design, picture or output\n"
               "failed, 2 usage.\n",
               OptionList(RenderOptions()).c_str(), PaperNames().c_str());
}

struct Options {
  std::string DesignPath;
  bool NewDesign = false;
  std::string Output;
  int Dpi = kDefaultDpi;
  std::optional<std::pair<int, int>> Page;
  std::string Paper;
  std::string CalibrationPath;
  std::string Printer;
  std::optional<double> PreviewZoom;
  int ScreenDpi = kDefaultScreenDpi;
  std::optional<int> Thumbnail;
  std::optional<int> Copies;
  std::string Format;
  bool Help = false;
};

bool ParseInt(const std::string& text, int min, int max, int& out) {
  if (text.empty()) return false;
  std::size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(text, &used, 10);
  } catch (...) {
    return false;
  }
  if (used != text.size() || v < min || v > max) return false;
  out = int(v);
  return true;
}

bool ParseReal(const std::string& text, double min, double max, double& out) {
  // Plain decimals only: no hexadecimal ("0x64"), exponents or "inf".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
      text.find_first_of("0123456789") == std::string::npos) {
    return false;
  }
  // from_chars, not stod: the C library's locale is the environment's once Qt runs, and under
  // de_DE stod would stop at the point.
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < min ||
      v > max) {
    return false;
  }
  out = v;
  return true;
}

// An empty result when the arguments are usable, else what is wrong with them.
std::string Parse(const std::vector<std::string>& args, Options& o) {
  CommandLine line(RenderOptions());
  if (std::string error = line.Parse(args); !error.empty()) return error;
  o.NewDesign = line.IsSet("new");
  o.Output = line.Value("output").value_or("");
  o.Paper = line.Value("paper").value_or("");
  o.CalibrationPath = line.Value("calibration").value_or("");
  if (const auto v = line.Value("printer")) {
    if (v->empty()) return "--printer needs a queue name";
    if (!o.CalibrationPath.empty()) return "--printer and --calibration exclude each other";
    o.Printer = *v;
  }
  if (const auto v = line.Value("dpi"); v && !ParseInt(*v, 1, kMaxDpi, o.Dpi)) {
    return "--dpi needs a resolution from 1 to " + std::to_string(kMaxDpi);
  }
  if (const auto v = line.Value("page")) {
    const auto x = v->find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseInt(v->substr(0, x), 1, kMaxPagePixels, w) ||
        !ParseInt(v->substr(x + 1), 1, kMaxPagePixels, h)) {
      return "--page needs WIDTHxHEIGHT in device pixels";
    }
    o.Page = {w, h};
  }
  if (const auto v = line.Value("preview")) {
    const auto at = v->find('@');
    double zoom = 0;
    if (!ParseReal(v->substr(0, at), 10, 1000, zoom) ||
        (at != std::string::npos && !ParseInt(v->substr(at + 1), 1, kMaxDpi, o.ScreenDpi))) {
      return "--preview needs a zoom from 10 to 1000, optionally @SCREENDPI";
    }
    o.PreviewZoom = zoom;
  }
  if (const auto v = line.Value("thumbnail")) {
    int n = 0;
    if (!ParseInt(*v, 1, 4096, n)) return "--thumbnail needs a size from 1 to 4096 pixels";
    if (o.PreviewZoom) return "give either --preview or --thumbnail";
    o.Thumbnail = n;
  }
  o.Format = line.Value("format").value_or("");
  if (!o.Format.empty() && o.Format != "png" && o.Format != "pdf" && o.Format != "svg") {
    return "--format takes png, pdf or svg";
  }
  if (const auto v = line.Value("copies")) {
    int n = 0;
    if (!ParseInt(*v, 1, 10000, n)) return "--copies needs a number from 1 to 10000";
    o.Copies = n;
  }
  const auto designs = line.Positional();
  if (designs.size() > 1) return "more than one design given";
  if (!designs.empty()) o.DesignPath = designs.front();

  o.Help = line.HelpAsked();
  if (o.Help) return {};
  if (o.NewDesign == !o.DesignPath.empty()) {
    return "give either a design file or --new";
  }
  if (o.Output.empty()) return "no output file given (-o OUT.png, OUT.pdf or OUT.svg)";
  if (o.Page && !o.Paper.empty()) return "give either --page or --paper";
  return {};
}

enum class Format { Png, Pdf, Svg };

std::optional<Format> FormatOf(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "png") return Format::Png;
  if (suffix == "pdf") return Format::Pdf;
  if (suffix == "svg") return Format::Svg;
  return std::nullopt;
}

// The paper --paper names: one a design can hold, by its JSON name in any case.
const NamedPaper* PaperNamed(const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  for (const NamedPaper& p : NamedPapers()) {
    if (QString::fromUtf8(p.Name.data(), qsizetype(p.Name.size()))
            .compare(wanted, Qt::CaseInsensitive) == 0) {
      return &p;
    }
  }
  return nullptr;
}

// The whole sheet in device pixels at `dpi`, truncated, from the unit the size is defined
// in so that inch papers come out whole; landscape turns it.
std::pair<int, int> SheetPixels(const QPageSize& page, int dpi, bool landscape = false) {
  const bool inches = page.definitionUnits() == QPageSize::Inch;
  const QSizeF size = page.definitionSize();
  const double perUnit = inches ? dpi : dpi / 25.4;
  // A hair over, so that a size meant to be whole does not truncate to one pixel less.
  const int w = int(size.width() * perUnit + 1e-6);
  const int h = int(size.height() * perUnit + 1e-6);
  return landscape ? std::pair{h, w} : std::pair{w, h};
}

// The whole sheet in millimetres, exactly as the paper is defined; landscape turns it.
QSizeF SheetMm(const QPageSize& page, bool landscape = false) {
  QSizeF size = page.size(QPageSize::Millimeter);
  if (page.definitionUnits() == QPageSize::Millimeter) size = page.definitionSize();
  if (page.definitionUnits() == QPageSize::Inch) size = page.definitionSize() * 25.4;
  return landscape ? size.transposed() : size;
}

void Warn(const std::string& text) { Tell(stderr, "zeilwerk-cli render: " + text); }

// The output as messages name it.
std::string Shown(const std::string& output) {
  return output == kStandardStream ? std::string("standard output") : output;
}

int Fail(const std::string& text) {
  Warn(text);
  return kExitFailure;
}

// Writes the finished output: the bytes go to a temporary file beside it, which replaces an
// earlier output only once every write and the flush to disk succeeded. Fails with the
// system's reason.
int WriteOutput(const std::string& path, const QByteArray& bytes) {
  if (path == kStandardStream) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    return StandardOutputWritten() ? kExitOk : kExitFailure;
  }
  const auto written =
      WriteFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      std::size_t(bytes.size())));
  if (!written) {
    return Fail(path + ": cannot write: " + WriteFailureReason(written.error().SystemCode));
  }
  return kExitOk;
}

// A printed page is encoded row by row as it is composed: to standard output as it comes, to
// a file through memory, which then replaces an earlier output as every output does. The page
// is composed whole, as zeilwerk-cli always has: bands of a merged page can differ from it by
// a grey level where the texture's tiles meet.
int RenderPrintedPng(const Options& o, const PrinterPage& page, const TCalibration& calibration,
                     const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture) {
  const bool toStandardOutput = o.Output == kStandardStream;
  QByteArray png;
  int outputError = 0;
  const auto out = [&](const std::uint8_t* bytes, std::size_t size) {
    if (!toStandardOutput) {
      png.append(reinterpret_cast<const char*>(bytes), qsizetype(size));
      return true;
    }
    errno = 0;
    if (std::fwrite(bytes, 1, size, stdout) == size) return true;
    outputError = errno != 0 ? errno : EIO;
    return false;
  };
  const auto written = WriteSheetPng(SheetOfPage(page), FixedCalibration(calibration), design, logo,
                                     texture, out, nullptr, page.Height);
  // A failed standard output is told as every one is.
  if (!written && outputError == 0)
    return Fail(Shown(o.Output) + ": cannot compose: " + PrintErrorText(written.error()));
  if (toStandardOutput) return StandardOutputWritten(outputError) ? kExitOk : kExitFailure;
  return WriteOutput(o.Output, png);
}

int RenderPng(const Options& o, const PrinterPage& page, const TCalibration& calibration,
              const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture) {
  if (!o.PreviewZoom && !o.Thumbnail)
    return RenderPrintedPng(o, page, calibration, design, logo, texture);
  TPageScale scale = o.PreviewZoom ? ScreenPageScale(page, o.ScreenDpi, *o.PreviewZoom, calibration)
                                   : PrinterPageScale(page, calibration);
  if (o.Thumbnail) {
    // The preview's zoom at which the page's longer side is the size asked for; a hair over
    // so that the truncation to whole pixels does not lose one.
    const double longer =
        double(std::max(page.Width, page.Height)) * kDefaultScreenDpi / page.LogPixelsX;
    scale = ScreenPageScale(page, kDefaultScreenDpi, 100 * *o.Thumbnail / longer * (1 + 1e-9),
                            calibration);
  }
  const QImage image = RenderPageToImage(scale, design, logo, texture);
  if (image.isNull()) return Fail(Shown(o.Output) + ": cannot render: the page is too large");
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return Fail(Shown(o.Output) + ": cannot encode the page as PNG");
  }
  return WriteOutput(o.Output, png);
}

int RenderPdf(const Options& o, const PrinterPage& page, QSizeF sheetMm,
              const TCalibration& calibration, const TPaperDesign& design, const TDibImage& logo,
              const TDibImage& texture) {
  // Composed in memory: the file is written only once the whole document is there.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator("Zeilwerk");
    SetPdfPage(writer, page);
    PagedDevicePrintTarget target(writer, "Zeilwerk");
    target.SetPage(page);
    PrintResult result = PrintError{PrintErrc::CannotBegin};
    try {
      result = PrintPages(target, o.Copies.value_or(1), FixedCalibration(calibration), design, logo,
                          texture);
    } catch (const std::bad_alloc&) {
      // The painter and the writer end the document in their destructors, allocating again;
      // failing there, where no exception may pass, would abort. Nothing is written yet, so
      // leaving at once keeps an earlier output as it was.
      Warn(Shown(o.Output) + ": cannot compose: not enough memory");
      std::fflush(stderr);
      std::_Exit(kExitFailure);
    }
    if (!result)
      return Fail(Shown(o.Output) + ": cannot compose: " + PrintErrorText(result.error()));
  }
  // The copies of a vector page are written once, each copy's page referring to it.
  if (o.Copies.value_or(1) > 1) ShareIdenticalObjects(pdf);
  // The page holds the sheet's whole pixels; the file states the sheet's own size.
  SetExactPageBoxes(pdf, sheetMm);
  return WriteOutput(o.Output, pdf);
}

int RenderSvg(const Options& o, const PrinterPage& page, QSizeF sheetMm,
              const TCalibration& calibration, const TPaperDesign& design, const TDibImage& logo,
              const TDibImage& texture) {
  // The page is the whole sheet here: --page and --paper name the printable area.
  const ExportResult svg =
      SheetSvg(SheetOfPage(page, sheetMm), FixedCalibration(calibration), design, logo, texture);
  if (!svg) return Fail(Shown(o.Output) + ": cannot compose: " + PrintErrorText(svg.error()));
  return WriteOutput(o.Output, svg.value());
}

int RunRender(const std::vector<std::string>& args) {
  Options o;
  if (const std::string error = Parse(args, o); !error.empty()) {
    return UsageError("render", error);
  }
  if (o.Help) {
    PrintRenderHelp(stdout);
    return kExitOk;
  }
  const auto format = o.Format.empty() ? FormatOf(o.Output) : FormatOf("." + o.Format);
  if (!format) {
    return UsageError("render",
                      o.Output == kStandardStream
                          ? "-o - needs --format png, pdf or svg"
                          : "the output must end in .png, .pdf or .svg, or give --format");
  }
  if (*format != Format::Png && o.Thumbnail) {
    return UsageError("render", "--thumbnail renders PNG only");
  }
  if (*format != Format::Png && o.PreviewZoom) {
    return UsageError("render", "--preview renders PNG only");
  }
  if (*format != Format::Pdf && o.Copies) {
    return UsageError("render", "--copies applies to PDF only");
  }

  const NamedPaper* paper = nullptr;
  if (!o.Paper.empty()) {
    paper = PaperNamed(o.Paper);
    if (!paper) {
      return UsageError("render", "unknown paper '" + o.Paper + "'");
    }
  }

  PrinterId printer;
  if (o.CalibrationPath.empty()) {
    const auto chosenPrinter = ChooseRenderPrinter(o.Printer);
    if (!chosenPrinter) return Fail(CalibrationOptionErrorText(chosenPrinter.error()));
    printer = chosenPrinter.value();
  }
  const CalibrationChoice chosen = ChooseCalibration(o.CalibrationPath, printer);
  if (!chosen) return Fail(CalibrationOptionErrorText(chosen.error()));
  const TCalibration calibration = chosen.value();

  std::string error;
  const auto loaded = LoadDesign(o.NewDesign ? std::string() : o.DesignPath, "render", error);
  if (!loaded) return Fail(error);

  const auto& [design, logo, texture] = *loaded;
  // --page and --paper before the design's own paper; the printer's page renders on A4.
  PrinterPage page{0, 0, o.Dpi, o.Dpi};
  QSizeF sheetMm;
  if (o.Page) {
    std::tie(page.Width, page.Height) = *o.Page;
    sheetMm = QSizeF(page.Width * 25.4 / o.Dpi, page.Height * 25.4 / o.Dpi);
  } else if (paper) {
    const QPageSize sheet = DesignPageSize({paper->Paper});
    std::tie(page.Width, page.Height) = SheetPixels(sheet, o.Dpi);
    sheetMm = SheetMm(sheet);
  } else if (const QPageSize sheet = DesignPageSize(design.PageSetup); sheet.isValid()) {
    const bool landscape = design.PageSetup.Orientation == PageOrientation::Landscape;
    std::tie(page.Width, page.Height) = SheetPixels(sheet, o.Dpi, landscape);
    sheetMm = SheetMm(sheet, landscape);
  } else {
    const QPageSize a4(QPageSize::A4);
    std::tie(page.Width, page.Height) = SheetPixels(a4, o.Dpi);
    sheetMm = SheetMm(a4);
  }
  // The page's image is held to the bound a picture is held to, before anything is allocated.
  if (std::int64_t{page.Width} * page.Height * 4 > kMaxDibBytes) {
    return UsageError("render", "the page of " + std::to_string(page.Width) + " x " +
                                    std::to_string(page.Height) +
                                    " pixels is too large (its image would exceed 1 GiB); "
                                    "choose a lower --dpi or a smaller page");
  }
  switch (*format) {
    case Format::Png:
      return RenderPng(o, page, calibration, design, logo, texture);
    case Format::Pdf:
      return RenderPdf(o, page, sheetMm, calibration, design, logo, texture);
    case Format::Svg:
      return RenderSvg(o, page, sheetMm, calibration, design, logo, texture);
  }
  return kExitFailure;
}

const CommandRegistration kRender{Command{"render", kSynopsis, RunRender}};

}  // namespace
}  // namespace zw::cli
