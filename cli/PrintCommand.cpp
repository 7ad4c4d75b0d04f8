// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// zeilwerk-cli print: a design on a print queue, one job titled "Zeilwerk" of one sheet per
// copy (the page once with copies=N where the queue makes copies, else one composed page per
// copy), through the same printing code as the window's Print button.

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "calibration/FixedCalibration.h"
#include "cli/CalibrationOption.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/DesignLoading.h"
#include "cli/ErrorTexts.h"
#include "cli/Messages.h"
#include "qt/DesignPageLayout.h"
#include "qt/PageRenderer.h"
#include "qt/PrintJob.h"
#include "qt/PrintQueues.h"
#include "qt/PrintTarget.h"

namespace zw::cli {
namespace {

// Turns the arguments into an Options value, settles the queue, the calibration, the design and
// the page layout in that order, and then hands a composing callback to the shared printing code.
// RunPrintJob comes last, so a bad argument, an unknown queue or a paper the queue does not take
// ends the command before a job is begun. Errors and the note about a paused queue go to stderr,
// while the summary of a printed job goes to stdout. The static object at the end ties it to the
// command name.
constexpr const char* kSynopsis = "print a design on a print queue";
// Bounds ParseCopies and is also spelled out in the option's help and its error message, so
// changing it here changes all three.
constexpr int kMaxCopies = 10000;

// Built once on first use and shared by the parser and the help text, so the two cannot disagree
// about which options exist.
const std::vector<OptionSpec>& PrintOptions() {
  static const std::vector<OptionSpec> options{
      {{"new"}, "", "the design New makes, instead of a design file"},
      {{"printer"}, "NAME", "the print queue (default: the system's default queue)"},
      {{"copies"}, "N", "number of copies, 1 to " + std::to_string(kMaxCopies) + " (default 1)"},
      {{"calibration"},
       "FILE",
       "a 32-byte calibration file (default: the queue's calibration from the window, else the "
       "program's options.dat, else 0, 0, 100, 100)"},
  };
  return options;
}

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli print (DESIGN | --new) [options]\n"
               "Prints a design as the program's Print button does: one job titled\n"
               "\"Zeilwerk\", one page per copy. DESIGN is a design file (.zwk), JSON, or -\n"
               "for standard input.\n\n"
               "%s\n"
               "On success (once the scheduler has taken the job) it tells the queue, the pages,\n"
               "the printable area it printed on and the job id. A design with a paper of its\n"
               "own prints on that paper, which the queue must take; a classic design on the\n"
               "queue's page. A paused queue keeps the job until it is enabled; that is said\n"
               "on stderr. A picture that cannot be read is left out, and a design file whose\n"
               "extension block is damaged or comes from a newer program version is printed\n"
               "by its classic fields alone; each with a warning on stderr, and the job is\n"
               "printed.\n"
               "Exit status: 0 printed (with or without a warning), 1 design, queue or printing\n"
               "failed, 2 usage.\n",
               OptionList(PrintOptions()).c_str());
}

// The defaults are what stays when an option is absent; an empty string means "not given", and
// RunPrint relies on that for the queue and the calibration.
struct Options {
  std::string DesignPath;
  bool NewDesign = false;
  std::string Printer;
  int Copies = 1;
  std::string CalibrationPath;
  bool Help = false;
};

// Accepts plain digits only, so a sign, a space or a decimal point is refused. `out` is written
// only on success, which leaves the caller's default in place otherwise.
bool ParseCopies(const std::string& text, int& out) {
  // Six digits keep the sum at 999999 or less, well inside an int, so the loop cannot overflow.
  // Leading zeros count towards the length: "000250" gives 250, but "0000250" is refused.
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
  CommandLine line(PrintOptions());
  if (std::string error = line.Parse(args); !error.empty()) return error;
  o.NewDesign = line.IsSet("new");
  o.CalibrationPath = line.Value("calibration").value_or("");
  if (const auto v = line.Value("printer")) {
    // An explicit empty name is an error here because RunPrint takes an empty Printer as the wish
    // for the default queue.
    if (v->empty()) return "--printer needs a queue name";
    o.Printer = *v;
  }
  if (const auto v = line.Value("copies"); v && !ParseCopies(*v, o.Copies)) {
    return "--copies needs a number from 1 to " + std::to_string(kMaxCopies);
  }
  const auto designs = line.Positional();
  if (designs.size() > 1) return "more than one design given";
  if (!designs.empty()) o.DesignPath = designs.front();

  o.Help = line.HelpAsked();
  // Help needs no design, so it returns before the check below; a malformed option value has
  // already been reported by then, even beside the help option.
  if (o.Help) return {};
  // Equal sides mean both or neither was given: --new with a file compares true to true, no design
  // at all compares false to false. An empty positional argument counts as no file.
  if (o.NewDesign == !o.DesignPath.empty()) return "give either a design file or --new";
  return {};
}

// The print system's own words, when it gave any and the text does not say it already.
std::string ReasonOf(const PrintError& error) {
  // Both conditions must hold: ENOSPC or EDQUOT under another error code still gets its reason
  // appended.
  const bool fullDisk = error.Code == PrintErrc::SpoolFailed &&
                        (error.SystemCode == ENOSPC || error.SystemCode == EDQUOT);
  if (error.Reason.empty() || fullDisk) return {};
  // A file that could not be written: the system's reason, in the tool's language.
  if (error.SystemCode != 0 && !error.File.empty())
    return " (" + SystemReason(error.SystemCode) + ")";
  return " (" + error.Reason + ")";
}

// Returns the exit status so that a caller can report and leave in one statement. Tell makes the
// text terminal-safe, so queue names and paths may be put in as they are.
int Fail(const std::string& text) {
  Tell(stderr, "zeilwerk-cli print: " + text);
  return kExitFailure;
}

int RunPrint(const std::vector<std::string>& args) {
  Options o;
  if (const std::string error = Parse(args, o); !error.empty()) {
    return UsageError("print", error);
  }
  if (o.Help) {
    PrintHelp(stdout);
    return kExitOk;
  }

  CupsPrintQueues queues;
  std::string queueName = o.Printer;
  if (queueName.empty()) {
    const auto found = queues.DefaultQueue();
    if (!found) return Fail(PrintErrorText(found.error()) + ReasonOf(found.error()));
    queueName = found.value();
  }
  // Asked of the scheduler first, so that a missing, refusing or unreachable queue is told
  // as what it is.
  if (const auto state = queues.Check(queueName); !state) {
    return Fail("'" + queueName + "': " + PrintErrorText(state.error()) + ReasonOf(state.error()));
  }
  const QPrinterInfo queue = QPrinterInfo::printerInfo(QString::fromStdString(queueName));
  if (queue.isNull()) return Fail("there is no print queue named '" + queueName + "'");

  // Comes after the queue is settled because, without --calibration, the path is empty and the
  // queue's identity is what the choice rests on.
  const CalibrationChoice calibration = ChooseCalibration(
      o.CalibrationPath,
      PrinterId{false, queue.printerName(), QByteArray::fromStdString(queueName)});
  if (!calibration) return Fail(CalibrationOptionErrorText(calibration.error()));

  std::string error;
  // Parse has made sure that exactly one of --new and a path is set; the empty path stands for the
  // new design.
  const auto loaded = LoadDesign(o.NewDesign ? std::string() : o.DesignPath, "print", error);
  if (!loaded) return Fail(error);

  QPrinter printer(queue, QPrinter::HighResolution);
  if (!printer.isValid()) return Fail("the print queue '" + queueName + "' cannot be used");
  // The job says the copies to the queue itself (RunPrintJob); Qt's own count must not
  // multiply them again.
  printer.setCopyCount(1);
  const QString name = printer.printerName();
  // The design's paper, which the queue must take; the printer's page for a classic design.
  const DesignPage page = DesignPageLayout(printer, loaded->Design.PageSetup);
  if (!page.Supported) {
    // The size is that of the upright sheet, so landscape is added in words. The 'g' format drops
    // trailing zeros: 297 shows as "297" and 215.9 as "215.9". A sheet without a size shows as 0 x
    // 0.
    const PageSettings& setup = loaded->Design.PageSetup;
    const auto sheet = PortraitSheetMm(setup);
    const QString paper =
        QStringLiteral("%1 (%2 x %3 mm)%4")
            .arg(QString::fromUtf8(PaperSizeName(setup.Paper).data(),
                                   qsizetype(PaperSizeName(setup.Paper).size())))
            .arg(sheet ? sheet->Width : 0, 0, 'g', 6)
            .arg(sheet ? sheet->Height : 0, 0, 'g', 6)
            .arg(setup.Orientation == PageOrientation::Landscape ? QStringLiteral(" in landscape")
                                                                 : QString());
    return Fail("the print queue '" + name.toStdString() + "' does not take the design's paper " +
                paper.toStdString());
  }
  const PrintJobSpec spec = PrintJobSpecOf(printer, QStringLiteral("Zeilwerk"), page.Layout);
  const FixedCalibration fixed(calibration.value());
  const int copies = o.Copies;
  // The number of pages to compose comes from RunPrintJob and can be smaller than `copies`, namely
  // one where the queue multiplies the page itself. The lambda holds references to locals of this
  // function, so it must not be kept beyond it.
  const ComposeCopies compose = [&](PrintTarget& target, int composed,
                                    const PrintProgress* progress) {
    return PrintPages(target, composed, fixed, loaded->Design, loaded->Logo, loaded->Texture,
                      kPrintBandRows, progress);
  };
  const PrintJobResult result = RunPrintJob(spec, copies, compose, queues);
  if (!result) {
    return Fail("printing on '" + name.toStdString() +
                "' failed: " + PrintErrorText(result.error()) + ReasonOf(result.error()));
  }
  // A paused queue has still taken the job, so this is a notice and the command goes on to report
  // success.
  if (result.value().QueuePaused) {
    const std::string queueText = name.toUtf8().toStdString();
    const std::string why = result.value().QueueMessage.empty()
                                ? std::string()
                                : " (" + result.value().QueueMessage + ")";
    Tell(stderr, "zeilwerk-cli print: the queue '" + queueText + "' is paused" + why +
                     "; the job waits until it is enabled (cupsenable " + queueText + ")");
  }

  const int resolution = spec.Resolution;
  // Device pixels at the job's resolution, with left and top measured from the sheet's corner: a 5
  // mm margin at 600 dpi is about 118 px.
  const QRect printable = spec.Layout.paintRectPixels(resolution);
  // This line bypasses Tell, so the queue name has to be made terminal-safe on its own; the other
  // values are numbers.
  std::printf(
      "%s: %d page%s, printable area %dx%d px at %d dpi, at %d,%d px on the sheet, job %d\n",
      TerminalSafe(name.toUtf8().toStdString()).c_str(), result.value().Pages,
      result.value().Pages == 1 ? "" : "s", printable.width(), printable.height(), resolution,
      printable.left(), printable.top(), result.value().JobId);
  return kExitOk;
}

// Constructing this object during static initialisation registers RunPrint under "print"; nothing
// else here refers to it.
const CommandRegistration kPrint{Command{"print", kSynopsis, RunPrint}};

}  // namespace
}  // namespace zw::cli
