// zeilwerk-cli print: a design on a print queue, one job titled "Zeilwerk" with one composed
// page per copy, through the same printing code as the window's Print button.

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "calibration/FixedCalibration.h"
#include "cli/CalibrationOption.h"
#include "cli/Command.h"
#include "cli/DesignLoading.h"
#include "cli/ErrorTexts.h"
#include "qt/PageRenderer.h"
#include "qt/PrintTarget.h"

namespace zw::cli {
namespace {

constexpr const char* kSynopsis = "print a design on a print queue";
constexpr int kMaxCopies = 10000;

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli print (DESIGN.zwk | --new) [options]\n"
               "Prints a design as the program's Print button does: one job titled\n"
               "\"Zeilwerk\", one page per copy.\n\n"
               "  --new                  the design New makes, instead of a design file\n"
               "  --printer NAME         the print queue (default: the system's default queue)\n"
               "  --copies N             number of copies, 1 to %d (default 1)\n"
               "  --calibration FILE     a 32-byte calibration file (default: the program's\n"
               "                         options.dat, else 0, 0, 100, 100)\n"
               "  -h, --help             this help\n\n"
               "On success it tells the queue, the pages and the printable area it printed on.\n"
               "Exit status: 0 printed, 1 design, queue or printing failed, 2 usage.\n",
               kMaxCopies);
}

struct Options {
  std::string DesignPath;
  bool NewDesign = false;
  std::string Printer;
  int Copies = 1;
  std::string CalibrationPath;
  bool Help = false;
};

bool ParseCopies(const std::string& text, int& out) {
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > kMaxCopies) return false;
  out = v;
  return true;
}

// An empty result when the arguments are usable, else what is wrong with them.
std::string Parse(const std::vector<std::string>& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "-h" || a == "--help") {
      o.Help = true;
    } else if (a == "--new") {
      o.NewDesign = true;
    } else if (a == "--printer") {
      if (!hasValue || args[i + 1].empty()) return "--printer needs a queue name";
      o.Printer = args[++i];
    } else if (a == "--copies") {
      if (!hasValue || !ParseCopies(args[++i], o.Copies)) {
        return "--copies needs a number from 1 to " + std::to_string(kMaxCopies);
      }
    } else if (a == "--calibration") {
      if (!hasValue) return "--calibration needs a file name";
      o.CalibrationPath = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return "unknown option '" + a + "'";
    } else if (o.DesignPath.empty()) {
      o.DesignPath = a;
    } else {
      return "more than one design given";
    }
  }
  if (o.Help) return {};
  if (o.NewDesign == !o.DesignPath.empty()) return "give either a design file or --new";
  return {};
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "zeilwerk-cli print: %s\n", text.c_str());
  return kExitFailure;
}

int RunPrint(const std::vector<std::string>& args) {
  Options o;
  if (const std::string error = Parse(args, o); !error.empty()) {
    std::fprintf(stderr, "zeilwerk-cli print: %s\n\n", error.c_str());
    PrintHelp(stderr);
    return kExitUsage;
  }
  if (o.Help) {
    PrintHelp(stdout);
    return kExitOk;
  }

  QPrinterInfo queue;
  if (o.Printer.empty()) {
    queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull()) {
      return Fail("there is no default print queue; name one with --printer (queues: lpstat -p)");
    }
  } else {
    queue = QPrinterInfo::printerInfo(QString::fromStdString(o.Printer));
    if (queue.isNull()) return Fail("there is no print queue named '" + o.Printer + "'");
  }

  const CalibrationChoice calibration = ChooseCalibration(o.CalibrationPath);
  if (!calibration) return Fail(CalibrationOptionErrorText(calibration.error()));

  std::string error;
  const auto loaded = LoadDesign(o.NewDesign ? std::string() : o.DesignPath, "print", error);
  if (!loaded) return Fail(error);

  QPrinter printer(queue, QPrinter::HighResolution);
  if (!printer.isValid()) return Fail("the print queue '" + o.Printer + "' cannot be used");
  // The copies are composed pages of their own; the queue must not multiply them.
  printer.setCopyCount(1);
  const QString name = printer.printerName();
  PagedDevicePrintTarget target(printer, QStringLiteral("Zeilwerk"));
  const PrinterPage page = target.Page();
  const PrintResult result = PrintPages(target, o.Copies, FixedCalibration(calibration.value()),
                                        loaded->Design, loaded->Logo, loaded->Texture);
  if (!result) {
    return Fail("printing on '" + name.toStdString() +
                "' failed: " + PrintErrorText(result.error()));
  }

  const int resolution = printer.resolution();
  const QRect printable = printer.pageLayout().paintRectPixels(resolution);
  std::printf("%s: %d page%s, printable area %dx%d px at %d dpi, at %d,%d px on the sheet\n",
              name.toUtf8().constData(), result.value(), result.value() == 1 ? "" : "s", page.Width,
              page.Height, resolution, printable.left(), printable.top());
  return kExitOk;
}

const CommandRegistration kPrint{Command{"print", kSynopsis, RunPrint}};

}  // namespace
}  // namespace zw::cli
