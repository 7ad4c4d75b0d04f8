// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPrintForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <algorithm>
#include <optional>
#include <string>

#include "AppMessages.h"
#include "IntSpinEdit.h"
#include "PrinterSetupDialog.h"
#include "TAppServices.h"
#include "TPaintBox.h"
#include "image/DrawDib.h"
#include "qt/QtCanvas.h"

namespace {

// Lets the user size and place a picture on the printed page, with a preview, and remembers the
// two percentages between runs. A change in one field runs its coupling, which recalculates the
// other while the proportions are kept and then repaints. The paint handler in turn ends with the
// width's coupling, so a new page size or option reaches the fields through a mere repaint. Two
// flags hold this circle together: Busy stops one coupling from starting another, and painting_
// keeps a coupling inside a paint from painting at once.
constexpr char kSettingsGroup[] = "TPrintForm";
constexpr char kWidthKey[] = "BreitEdit_Value";
constexpr char kHeightKey[] = "HochEdit_Value";
// The panel is 2 pixels larger each way, for its line of 1 pixel on every side; the paint box
// starts at 1,1 inside it.
constexpr int kPreviewSide = 190;

QFont WindowFont(QFont font) {
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial")});
  font.setPixelSize(11);
  return font;
}

IntSpinEdit* MakePercentField(QWidget* parent, const char* name) {
  auto* field = new IntSpinEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->SetRange(zw::kMinPrintPercent, zw::kMaxPrintPercent);
  field->SetStep(1);
  // A first value for when nothing is stored. The Changed signals are connected only after all
  // controls exist, so setting it here starts no coupling.
  field->SetValue(50);
  return field;
}

}  // namespace

TPrintForm::TPrintForm(TAppServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
  setWindowTitle(tr("Bild drucken..."));
  setFont(WindowFont(font()));
  // A fixed dialog with the system menu only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(427, 328);

  Label1 = new QLabel(tr("Vorschau:"), this);
  Label1->setGeometry(8, 8, 120, 16);

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setGeometry(8, 26, kPreviewSide + 2, kPreviewSide + 2);
  Panel1 = panel;
  PrintPaintBox = new TPaintBox(panel);
  PrintPaintBox->setObjectName(QStringLiteral("PrintPaintBox"));
  PrintPaintBox->unsetCursor();
  PrintPaintBox->setGeometry(1, 1, kPreviewSide, kPreviewSide);
  PrintPaintBox->setBackgroundRole(QPalette::Button);
  PrintPaintBox->setAutoFillBackground(true);

  GroupBox1 = new QGroupBox(tr("Druckgröße"), this);
  GroupBox1->setGeometry(214, 8, 205, 122);
  UseFullCheck = new QRadioButton(tr("Seite voll nutzen"), GroupBox1);
  UseFullCheck->setObjectName(QStringLiteral("UseFullCheck"));
  UseFullCheck->setGeometry(10, 20, 185, 18);
  UseFullCheck->setChecked(true);
  UserdefCheck = new QRadioButton(tr("Benutzerdefiniert"), GroupBox1);
  UserdefCheck->setObjectName(QStringLiteral("UserdefCheck"));
  UserdefCheck->setGeometry(10, 40, 185, 18);
  Label2 = new QLabel(tr("Breite in %:"), GroupBox1);
  Label2->setGeometry(26, 66, 80, 20);
  BreitEdit = MakePercentField(GroupBox1, "BreitEdit");
  BreitEdit->setGeometry(110, 64, 70, 22);
  Label2->setBuddy(BreitEdit);
  Label3 = new QLabel(tr("Höhe in %:"), GroupBox1);
  Label3->setGeometry(26, 94, 80, 20);
  HochEdit = MakePercentField(GroupBox1, "HochEdit");
  HochEdit->setGeometry(110, 92, 70, 22);
  Label3->setBuddy(HochEdit);

  GroupBox2 = new QGroupBox(tr("Druckoptionen"), this);
  GroupBox2->setGeometry(214, 138, 205, 72);
  SverhCheck = new QCheckBox(tr("Seitenverhältnis beibehalten"), GroupBox2);
  SverhCheck->setObjectName(QStringLiteral("SverhCheck"));
  SverhCheck->setGeometry(10, 20, 190, 18);
  SverhCheck->setChecked(true);
  ZentrCheck = new QCheckBox(tr("Zentrierte Ausgabe"), GroupBox2);
  ZentrCheck->setObjectName(QStringLiteral("ZentrCheck"));
  ZentrCheck->setGeometry(10, 44, 190, 18);
  ZentrCheck->setChecked(true);

  auto* separator = new QFrame(this);
  separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  separator->setGeometry(8, 280, 411, 2);

  OkBitBtn1 = new QPushButton(tr("&OK"), this);
  OkBitBtn1->setObjectName(QStringLiteral("OkBitBtn1"));
  OkBitBtn1->setGeometry(8, 292, 100, 27);
  OkBitBtn1->setDefault(true);
  PrintSetupBtn = new QPushButton(tr("Drucker &einrichten..."), this);
  PrintSetupBtn->setObjectName(QStringLiteral("PrintSetupBtn"));
  PrintSetupBtn->setGeometry(146, 292, 135, 27);
  PrintSetupBtn->setAutoDefault(false);
  CancelBitBtn2 = new QPushButton(tr("A&bbrechen"), this);
  CancelBitBtn2->setObjectName(QStringLiteral("CancelBitBtn2"));
  CancelBitBtn2->setGeometry(319, 292, 100, 27);
  CancelBitBtn2->setAutoDefault(false);

  connect(OkBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(PrintSetupBtn, &QPushButton::clicked, this, [this] { PrintSetupBtnClick(); });
  connect(PrintPaintBox, &TPaintBox::Paint, this, [this](QPainter* p) { PrintPaintBoxPaint(p); });
  connect(BreitEdit, &IntSpinEdit::Changed, this, [this] { BreitEditChange(); });
  connect(HochEdit, &IntSpinEdit::Changed, this, [this] { HochEditChange(); });
  // clicked, unlike toggled, is not sent by setChecked, so switching the buttons from code starts
  // no coupling.
  connect(UserdefCheck, &QRadioButton::clicked, this, [this] { UserdefCheckClick(); });
  for (QAbstractButton* b :
       {static_cast<QAbstractButton*>(UseFullCheck), static_cast<QAbstractButton*>(SverhCheck),
        static_cast<QAbstractButton*>(ZentrCheck)}) {
    // For the proportions box too a repaint is enough, since PrintPaintBoxPaint ends with
    // BreitEditChange and so fits the height to the width again.
    connect(b, &QAbstractButton::clicked, PrintPaintBox, [this] { PrintPaintBox->repaint(); });
  }
}

TPrintForm::~TPrintForm() = default;

// PageSizeSource, when set, goes before the printer. With neither, the result is the default QSize
// of -1 x -1, which the preview's check for sizes above 0 turns away.
QSize TPrintForm::PrinterPageSize() const {
  if (PageSizeSource) return PageSizeSource();
  if (!printer_) return {};
  return {printer_->width(), printer_->height()};
}

zw::PlacementOptions TPrintForm::Options() const {
  zw::PlacementOptions o;
  o.UseFull = UseFullCheck->isChecked();
  o.WidthPercent = BreitEdit->Value();
  o.HeightPercent = HochEdit->Value();
  o.KeepProportions = SverhCheck->isChecked();
  o.Centred = ZentrCheck->isChecked();
  return o;
}

// A spontaneous event comes from the window system, for instance when a minimized window returns.
// Stopping there keeps the window where the user moved it and the percentages as typed, instead of
// bringing back the stored ones.
void TPrintForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  RestorePercentages();
  FormShow();
}

void TPrintForm::FormShow() { BreitEditChange(); }

// accept, reject and the close button all come through here, so the percentages are stored after
// Cancel as well. SetValue with the field's own value brings text and number into line: a typed
// 250 becomes 100. It can also run the coupling, so the pair is stored only after both fields are
// done.
void TPrintForm::done(int result) {
  // A value still being typed counts as the field makes it when it is left, so the print
  // and the stored pair never hold a percentage outside 1 … 100.
  for (IntSpinEdit* field : {BreitEdit, HochEdit}) {
    if (field->lineEdit()->text().trimmed() != QString::number(field->Value()) ||
        field->Value() < field->Minimum() || field->Value() > field->Maximum()) {
      field->SetValue(field->Value());
    }
  }
  StorePercentages();
  QDialog::done(result);
}

// Where RestoredPercent gives no number, the field keeps the value it has. Each SetPercent can
// send Changed and so move the other field as well.
void TPrintForm::RestorePercentages() {
  const std::unique_ptr<QSettings> open = services_.UserSettings();
  QSettings& settings = *open;
  settings.beginGroup(QString::fromLatin1(kSettingsGroup));
  const auto stored = [&settings](const char* key) -> std::optional<std::string> {
    const QString name = QString::fromLatin1(key);
    if (!settings.contains(name)) return std::nullopt;
    return settings.value(name).toString().toStdString();
  };
  // Width first, then height; each change runs its field's coupling.
  if (const std::optional<int> w = zw::RestoredPercent(stored(kWidthKey))) {
    SetPercent(BreitEdit, *w);
  }
  // While the proportions are kept, this can set the width anew from the height, so the stored
  // height has the later word. FormShow then couples once more, starting from the width that
  // results.
  if (const std::optional<int> h = zw::RestoredPercent(stored(kHeightKey))) {
    SetPercent(HochEdit, *h);
  }
}

void TPrintForm::StorePercentages() {
  const std::unique_ptr<QSettings> store = services_.UserSettings();
  QSettings& settings = *store;
  settings.beginGroup(QString::fromLatin1(kSettingsGroup));
  settings.setValue(QString::fromLatin1(kWidthKey), QString::number(BreitEdit->Value()));
  settings.setValue(QString::fromLatin1(kHeightKey), QString::number(HochEdit->Value()));
  settings.endGroup();
  // Writes at once, so that the status checked next covers the writing and a failure can still be
  // reported while the dialog closes.
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    ShowApplicationError(tr("Die Druckeinstellungen konnten nicht gespeichert werden."));
  }
}

// The text is compared as well as the value, because a field being typed in can read differently
// from its number; rewriting only the text also counts as a change.
bool TPrintForm::SetPercent(IntSpinEdit* field, int value) {
  const int before = field->Value();
  const QString text = field->lineEdit()->text();
  field->SetValue(value);
  return field->Value() != before || field->lineEdit()->text() != text;
}

// A widget must not be repainted from within its own paint, so there update() asks for a later
// one. It does so only after a change: otherwise each paint would order the next and they would
// never end.
void TPrintForm::RepaintAfterCoupling(bool changed) {
  if (!painting_) {
    PrintPaintBox->repaint();
  } else if (changed) {
    PrintPaintBox->update();
  }
}

// SetPercent on the height sends Changed to HochEditChange, which returns because Busy is set;
// without that the two would call each other. r.Width is present only when the width itself has to
// be corrected to go with the new height.
void TPrintForm::BreitEditChange() {
  if (Busy) return;
  Busy = true;
  bool changed = false;
  const QSize page = PrinterPageSize();
  if (SverhCheck->isChecked()) {
    const zw::WidthToHeight r =
        zw::CoupleWidthToHeight(zw::DibWidth(PicDib), zw::DibHeight(PicDib), page.width(),
                                page.height(), BreitEdit->Value());
    changed |= SetPercent(HochEdit, r.Height);
    if (r.Width) changed |= SetPercent(BreitEdit, *r.Width);
  }
  // Busy is still set here on purpose: repaint() runs the paint handler before it returns, and the
  // BreitEditChange at that handler's end must do nothing.
  RepaintAfterCoupling(changed);
  Busy = false;
}

// The mirror of BreitEditChange, with the height leading. Busy is shared by both, so whichever
// field the user changed leads and the other only follows.
void TPrintForm::HochEditChange() {
  if (Busy) return;
  Busy = true;
  bool changed = false;
  const QSize page = PrinterPageSize();
  if (SverhCheck->isChecked()) {
    const zw::HeightToWidth r =
        zw::CoupleHeightToWidth(zw::DibWidth(PicDib), zw::DibHeight(PicDib), page.width(),
                                page.height(), HochEdit->Value());
    changed |= SetPercent(BreitEdit, r.Width);
    if (r.Height) changed |= SetPercent(HochEdit, *r.Height);
  }
  RepaintAfterCoupling(changed);
  Busy = false;
}

void TPrintForm::UserdefCheckClick() {
  if (!UserdefCheck->isChecked()) return;
  // Fits the height to the width as it stands when the user switches to own sizes.
  BreitEditChange();
  PrintPaintBox->repaint();
}

void TPrintForm::PrintSetupBtnClick() {
  // The program's printer setup: the choice is the current printer for every window.
  RunPrinterSetup(services_, this);
  // Whatever the outcome: another printer or paper shows at once.
  PrintPaintBox->repaint();
}

void TPrintForm::PrintPaintBoxPaint(QPainter* canvas) {
  // The former value is put back at the end rather than false, so a nested paint does not clear
  // the flag for the one around it.
  const bool outerPaint = painting_;
  painting_ = true;
  const QSize page = PrinterPageSize();
  const int w = zw::DibWidth(PicDib);
  const int h = zw::DibHeight(PicDib);
  // Without a painter or a page size nothing is drawn, yet the coupling at the end still runs.
  if (canvas && page.width() > 0 && page.height() > 0) {
    const zw::PlacementRect box = zw::PreviewPageBox(
        page.width(), page.height(), PrintPaintBox->width(), PrintPaintBox->height());
    zw::QtCanvas device(*canvas);
    device.SetPenColor(0x00FFFFFF);
    device.SetBrushColor(0x00FFFFFF);
    device.Rectangle(box.X, box.Y, box.X + box.Width, box.Y + box.Height);

    // A percentage being typed can lie outside 1 … 100 for a moment. Above 100 the preview
    // shows the 100 the field will make of it, so the picture never grows without bound;
    // 0 and less show no picture.
    zw::PlacementOptions options = Options();
    options.WidthPercent = std::clamp(options.WidthPercent, 0, zw::kMaxPrintPercent);
    options.HeightPercent = std::clamp(options.HeightPercent, 0, zw::kMaxPrintPercent);
    // The placement is worked out inside the preview's page box and from its corner, so the result
    // is already in the paint box's coordinates.
    const zw::PlacementRect r =
        zw::PlacePicture(box.Width, box.Height, box.X, box.Y, w, h, options);
    if (r.Width > 0 && r.Height > 0 && zw::HasPicture(PicDib)) {
      zw::DrawDib(device, r.X, r.Y, r.Width, r.Height, PicDib, 0, 0, w, h, true, zw::SRCCOPY, true,
                  nullptr);
    }
  }
  // Has to come before painting_ is put back, so that a changed percentage asks for a later paint
  // and does not start one inside this one. That next paint couples again, and the series ends
  // once nothing changes any more.
  BreitEditChange();
  painting_ = outerPaint;
}
