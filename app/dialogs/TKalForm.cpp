// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TKalForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "AppMessages.h"
#include "ErrorTexts.h"
#include "PdfFileChoice.h"
#include "PrintRunner.h"
#include "PrinterSetupDialog.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "calibration/TestSquare.h"
#include "document/FieldLimits.h"
#include "qt/OptionsLocation.h"
#include "qt/PrintJob.h"
#include "qt/PrintTarget.h"
#include "qt/QtCanvas.h"

namespace {

// Shows, loads, saves and hands out the calibration of the current printer, and prints the test
// rectangle it is measured from. The four fields and shown_ belong together: shown_ says whose
// values the fields hold, and a save goes to that printer's file. Loading can be put off at the
// start; Current, ShowCurrentPrinter, SaveOptions and setVisible therefore run the pending load
// before they touch the fields. Which file applies is left to the PrinterCalibrations object, kept
// for one program folder at a time.
constexpr QSize kClientSize(393, 296);
constexpr char kTestJobTitle[] = "Trelmo Testdruck";

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TKalForm::TKalForm(TAppServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      services_(services) {
  setWindowTitle(tr("Drucker kalibrieren..."));
  CreateControls();
  setFixedSize(kClientSize);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

TKalForm::~TKalForm() = default;

void TKalForm::CreateControls() {
  RxLabel1 = WrappedLabel(tr("Durch diese Funktion, werden die Ausdrucke sehr genau, "
                             "führen Sie diesen Test für jeden neuen Drucker durch."),
                          this);
  BitBtn1 = new QPushButton(tr("Testrechteck drucken..."), this);
  // Enter in a field closes the dialog with OK; it never starts a print.
  BitBtn1->setAutoDefault(false);
  RxLabel2 = WrappedLabel(tr("Messen Sie auf dem Ausdruck die folgenden Werte ab und "
                             "korrigieren Sie die aktuellen Einstellungen "
                             "entsprechend."),
                          this);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->setColumnStretch(0, 1);
  // Takes the member pointers by reference, so each call both creates a row and fills the members
  // the other methods use. The spec is set before the start value, so that the value meets the
  // field's own limits.
  const auto addRow = [&](int row, QLabel*& label, const QString& text, RealSpinEdit*& field,
                          const zw::RealFieldSpec& spec, QLabel*& unit, zw::Real start) {
    label = WrappedLabel(text, this);
    field = new RealSpinEdit(this);
    field->setObjectName(QString::fromLatin1(spec.Name.data(), qsizetype(spec.Name.size())));
    field->SetSpec(spec);
    field->SetValue(start);
    label->setBuddy(field);
    unit = new QLabel(QStringLiteral("mm"), this);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(unit, row, 2);
  };
  // These start values stay in the fields until a calibration is loaded, and remain there when
  // FormCreate cannot read the options file.
  const zw::TCalibration defaults;
  addRow(0, RxLabel3, tr("Abstand des Rechtecks zum linken Seitenrand:"), LinksEd,
         zw::fields::LinksEd, Label1, defaults.LeftOffset);
  addRow(1, RxLabel4, tr("Abstand des Rechtecks zum oberen Seitenrand:"), ObenEd,
         zw::fields::ObenEd, Label2, defaults.TopOffset);
  addRow(2, RxLabel5, tr("Breite des Rechtecks:"), BreitEd, zw::fields::KalBreitEd, Label3,
         defaults.MeasuredWidth);
  addRow(3, RxLabel6, tr("Höhe des Rechtecks:"), HochEd, zw::fields::KalHochEd, Label4,
         defaults.MeasuredHeight);

  // The OK icon comes from the icon theme when the dialog first shows (setVisible): looking it
  // up takes long for a dialog that most starts never show.
  BitBtn2 = new QPushButton(tr("OK"), this);
  BitBtn2->setDefault(true);

  auto* printRow = new QHBoxLayout;
  printRow->addWidget(BitBtn1);
  printRow->addStretch(1);
  // Beside OK, where the dialog has room for it at its classic size.
  PrinterLabel = new QLabel(this);
  PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
  // A printer's name is foreign text; as plain text, characters such as "<" in it show as they are
  // and are not taken for markup.
  PrinterLabel->setTextFormat(Qt::PlainText);
  PrinterLabel->setMinimumWidth(0);
  // With its width ignored by the layout, a long printer name is cut off at the room left of OK;
  // it cannot claim more than the fixed dialog has.
  PrinterLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* okRow = new QHBoxLayout;
  okRow->addWidget(PrinterLabel, 1);
  okRow->addWidget(BitBtn2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(8);
  layout->addWidget(RxLabel1);
  layout->addLayout(printRow);
  layout->addWidget(RxLabel2);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(okRow);
}

zw::TCalibration TKalForm::Fields() const {
  return zw::TCalibration{LinksEd->Value(), ObenEd->Value(), BreitEd->Value(), HochEd->Value()};
}

// Follows the current printer even before the dialog does: when another printer has become
// current, its calibration comes from calibrations_ while the fields still show the previous one.
// Before any load, and with one calibration for all printers, the fields answer, and the current
// printer is not asked for.
zw::TCalibration TKalForm::Current() const {
  // Loading the fields changes no value anyone has read yet.
  if (pendingDir_) const_cast<TKalForm*>(this)->FormCreateIfPending();
  if (!calibrations_ || !calibrations_->PerPrinter()) return Fields();
  const zw::PrinterId current = zw::PrinterIdOf(services_.CurrentPrinter());
  return current == shown_ ? Fields() : calibrations_->Of(current);
}

void TKalForm::SetCalibration(const zw::TCalibration& calibration) {
  LinksEd->SetValue(calibration.LeftOffset);
  ObenEd->SetValue(calibration.TopOffset);
  BreitEd->SetValue(calibration.MeasuredWidth);
  HochEd->SetValue(calibration.MeasuredHeight);
}

// The reference points into calibrations_, so a later call with another folder changes what it
// refers to; use it at once and do not keep it.
zw::PrinterCalibrations& TKalForm::Calibrations(const QString& programDir) {
  if (!calibrations_ || calibrationsDir_ != programDir) {
    calibrations_ = zw::PrinterCalibrations::OfProgram(programDir);
    calibrationsDir_ = programDir;
  }
  return *calibrations_;
}

// perPrinter is looked at first, so with one calibration for all printers the id does not matter
// and may still be the initial shown_.
QString TKalForm::PrinterTitle(const zw::PrinterId& printer, bool perPrinter) {
  const QString name = !perPrinter       ? tr("alle Drucker")
                       : printer.PdfFile ? PrinterSetupDialog::PdfEntry()
                                         : printer.Queue;
  return tr("Kalibrierung für: %1").arg(name);
}

void TKalForm::FormCreate(const QString& programDir) {
  // This load replaces one put off earlier, which would otherwise run at the next use and
  // overwrite the fields.
  pendingDir_.reset();
  zw::PrinterCalibrations& calibrations = Calibrations(programDir);
  if (calibrations.PerPrinter()) {
    shown_ = zw::PrinterIdOf(services_.CurrentPrinter());
    PrinterLabel->setText(PrinterTitle(shown_, true));
    SetCalibration(calibrations.Of(shown_));
    return;
  }
  // One calibration for every printer: which one is current matters to neither the fields nor
  // the file.
  PrinterLabel->setText(PrinterTitle(shown_, false));
  const zw::OptionsFileResult read = zw::LoadOptionsFile(calibrations.OptionsPath());
  if (!read.ok()) return;  // first start or no access: the defaults stand, nothing is said
  SetCalibration(read.value());
}

// Only a calibration per printer is put off. The single one needs no printer, so it is read at
// once.
void TKalForm::FormCreateOnFirstUse(const QString& programDir) {
  if (Calibrations(programDir).PerPrinter())
    pendingDir_ = programDir;
  else
    FormCreate(programDir);
}

void TKalForm::FormCreateIfPending() {
  // The folder is moved out into a local first. FormCreate resets pendingDir_ while it still needs
  // its argument, so passing the member's own string would leave it a dead reference; and a nested
  // call finds nothing pending and does not load twice.
  if (const std::optional<QString> dir = std::exchange(pendingDir_, std::nullopt)) FormCreate(*dir);
}

void TKalForm::ShowCurrentPrinter(const QString& programDir) {
  FormCreateIfPending();
  zw::PrinterCalibrations& calibrations = Calibrations(programDir);
  const zw::PrinterId current = zw::PrinterIdOf(services_.CurrentPrinter());
  PrinterLabel->setText(PrinterTitle(current, calibrations.PerPrinter()));
  if (!calibrations.PerPrinter()) return;  // the fields are the one calibration
  // The fields already hold this printer's values, perhaps edited since the last save; loading
  // them again would overwrite the edits.
  if (current == shown_) return;
  // The printer shown so far keeps what its fields said.
  shown_ = current;
  SetCalibration(calibrations.Of(current));
}

bool TKalForm::SaveOptions(const QString& programDir) {
  // Without the pending load, shown_ would not yet name the printer and the fields would hold the
  // start values, which would then be written as its calibration.
  FormCreateIfPending();
  zw::PrinterCalibrations& calibrations = Calibrations(programDir);
  const QString path = calibrations.FileOf(shown_);
  const auto saved = calibrations.Save(shown_, Fields());
  if (!saved) ShowApplicationError(OptionsFileErrorText(saved.error(), path));
  return saved.ok();
}

void TKalForm::BitBtn1Click() {
  QPrinter& printer = services_.CurrentPrinter();
  if (!ChoosePdfFile(printer, QString::fromUtf8(kTestJobTitle), this)) return;
  PrintTestPage(printer, {});
}

void TKalForm::PrintTestPage(QPrinter& printer, const zw::QtCanvasOptions& options) {
  const QString title = QString::fromUtf8(kTestJobTitle);
  printer.setDocName(title);
  // The page function keeps its own copy of the options, so it does not depend on the caller's
  // object. The resolutions they can fix reach the square through the canvas.
  const zw::ComposeJob compose = zw::OnePageJob([options](zw::PrintTarget& target) {
    zw::QtCanvas canvas(target.Painter(), options);
    zw::DrawTestSquare(canvas);
  });
  ReportPrintResult(
      RunPrintInBackground(services_, this, zw::PrintJobSpecOf(printer, title), compose), this);
}

void TKalForm::setVisible(bool visible) {
  // Both steps come before the base class shows the window, so it appears with the loaded values
  // and its icon. The null check spares the icon lookup on later shows.
  if (visible) {
    FormCreateIfPending();
    if (BitBtn2->icon().isNull())
      BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  }
  QDialog::setVisible(visible);
}

void TKalForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the desktop rather than over the main window.
  if (QScreen* s = screen()) {
    // Both frameGeometry and move count the window frame, so the whole window is centred. A 400 x
    // 330 frame on a free area of 1920 x 1040 starting at 0,0 lands at 760,355.
    QRect outer = frameGeometry();
    outer.moveCenter(s->availableGeometry().center());
    move(outer.topLeft());
  }
}
