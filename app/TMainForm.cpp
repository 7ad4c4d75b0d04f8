// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QProxyStyle>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <variant>

#include "AppMessages.h"
#include "AppPictures.h"
#include "FontColorDialog.h"
#include "TAboutBox.h"
#include "TAppServices.h"
#include "TViewPicForm.h"
#include "TextBlocksEditor.h"
#include "codec/reader/DibOpenFilter.h"
#include "document/DesignExtensions.h"
#include "document/DesignFields.h"
#include "qt/DibFilterToQt.h"
#include "qt/OptionsLocation.h"
#include "qt/Presets.h"
#include "ui_TMainForm.h"

namespace {

// Wide enough for the four paper types with the list of rulings in one row, high enough for
// the ruling settings below the classic ones; a window frame of up to 30 pixels included.
constexpr QSize kOuterSize(830, 580);
const QColor kPanelColor(240, 202, 166);
const QColor kColumnColor(192, 220, 192);
const QColor kSideTitleColor(128, 0, 0);  // maroon
const QColor kProgressColor(0, 0, 128);   // navy

// Narrower tab padding, so that the six captions with their icons fit the window's width.
class TTabBarStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 12;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

void FillWith(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The bar for `percent` in `rect`: (right − left) × percent ÷ 100 pixels wide, multiplied
// first and truncated, filled navy from the left edge over the full height.
void DrawProgressBar(QPainter& canvas, const QRect& rect, int percent) {
  const int width = rect.width() * percent / 100;
  if (width <= 0 || rect.height() <= 0) return;
  canvas.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), kProgressColor);
}

QRect ProgressBarRect(const QRect& rect, int percent) {
  return QRect(rect.left(), rect.top(), rect.width() * percent / 100, rect.height());
}

}  // namespace

TMainForm::TMainForm(TAppServices& services, QWidget* parent)
    : QWidget(parent), services_(services), ui(std::make_unique<Ui::TMainForm>()) {
  ui->setupUi(this);
  SetUpLook();
  SetUpFields();
  ConnectHandlers();
  SetUpUndo();     // TMainForm_Undo.cpp; after the handlers, which run before a step is taken
  SetUpPreview();  // TMainForm_Preview.cpp
  SetUpKeys();     // TMainForm_Keys.cpp
  services_.SetPrintActivity(this);
  FormCreate();
}

TMainForm::~TMainForm() {
  if (services_.PrintActivity() == this) services_.SetPrintActivity(nullptr);
  FormDestroy();
}

void TMainForm::SetSecondaryForms(TKalForm* kalForm, TPrintForm* printForm,
                                  TViewPicForm* viewPicForm) {
  kalForm_ = kalForm;
  printForm_ = printForm;
  viewPicForm_ = viewPicForm;
}

// --- Look

void TMainForm::SetUpLook() {
  // "MS Sans Serif" 8 points where it exists; a metric-compatible sans elsewhere.
  QFont windowFont = font();
  windowFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arial")});
  windowFont.setPixelSize(11);
  setFont(windowFont);
  // Where start-up has given the application its icon, the window shows that one already.
  if (QGuiApplication::windowIcon().isNull()) setWindowIcon(zw::ApplicationIcon());

  for (int i = 0; i < 6; ++i)
    TaBImages.append(zw::PictureIcon(QStringLiteral(":/icons/tab%1.svg").arg(i)));
  // Tab order and image-list order differ: the print tab was added before the texture and
  // free-text tabs.
  constexpr int kTabIcon[6] = {0, 1, 2, 4, 5, 3};
  for (int tab = 0; tab < ui->PageControl2->count(); ++tab)
    ui->PageControl2->setTabIcon(tab, TaBImages.value(kTabIcon[tab]));
  auto* tabStyle = new TTabBarStyle;
  tabStyle->setParent(this);
  ui->PageControl2->tabBar()->setStyle(tabStyle);

  // "Arial Black" where it exists; elsewhere the heaviest Arial-wide face at hand.
  QFont sideFont;
  sideFont.setFamilies(
      {QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  sideFont.setPixelSize(19);
  sideFont.setWeight(QFont::Black);
  for (int n = 1; n <= 6; ++n) {
    FillWith(findChild<QWidget*>(QStringLiteral("HeaderPanel%1").arg(n)), kPanelColor);
    FillWith(findChild<QWidget*>(QStringLiteral("SideTitlePanel%1").arg(n)), kPanelColor);
    FillWith(findChild<QWidget*>(QStringLiteral("SideColumn%1").arg(n)), kColumnColor);
    auto* title = findChild<QLabel*>(QStringLiteral("SideTitle%1").arg(n));
    title->setFont(sideFont);
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, kSideTitleColor);
    title->setPalette(p);
    auto* picture = findChild<QLabel*>(QStringLiteral("SidePicture%1").arg(n));
    // The picture never holds the window open: a short window shows its upper part.
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Drawn when its tab first shows: a start shows one of the six.
    zw::SetPictureWhenShown(picture, QStringLiteral(":/icons/side%1.svg").arg(n - 1),
                            QSize(193, 300));
  }

  ui->NewBtn->setIcon(zw::PictureIcon(QStringLiteral(":/icons/new.svg")));
  ui->OpenBtn->setIcon(zw::PictureIcon(QStringLiteral(":/icons/open.svg")));
  ui->SaveAsBtn->setIcon(zw::PictureIcon(QStringLiteral(":/icons/saveas.svg")));
  ui->PresetsBtn->setIcon(zw::PictureIcon(QStringLiteral(":/icons/presets.svg")));
  ui->DefaultNewBtn->setIcon(zw::PictureIcon(QStringLiteral(":/icons/defaultnew.svg")));
  ui->ExportBtn->setIcon(zw::PictureIcon(QStringLiteral(":/icons/export.svg")));

  const QUrl web(services_.WebPageAddress());
  ui->wwwBtn->setIcon(zw::PictureIcon(QStringLiteral(":/icons/www.svg")));
  ui->wwwBtn->setText(web.toString(QUrl::RemoveScheme).mid(2));  // drop the "//" too

  struct Face {
    TImageBtn* button;
    const char* svg;
    QSize size;
    const char* caption;
  };
  const Face faces[] = {
      {ui->PrintBtn, "print", QSize(80, 56), QT_TR_NOOP("Drucken")},
      {ui->SetupBtn, "setup", QSize(80, 56), QT_TR_NOOP("Einrichten")},
      {ui->ueberbtn, "info", QSize(101, 30), QT_TR_NOOP("Info")},
      {ui->endebtn, "exit", QSize(101, 30), QT_TR_NOOP("Beenden")},
  };
  for (const Face& f : faces) {
    const QString base = QStringLiteral(":/icons/btn_%1").arg(QLatin1String(f.svg));
    const QString caption = tr(f.caption);
    f.button->SetPicture(zw::RenderButtonFace(base + ".svg", f.size, caption, false));
    f.button->SetPicture2(zw::RenderButtonFace(base + "_down.svg", f.size, caption, true));
    f.button->setAccessibleName(caption);
  }

  // Qt has no application-workspace colour; the palette's Dark shade plays its part.
  ui->ScrollBox1->setBackgroundRole(QPalette::Dark);
  ui->ScrollBox1->viewport()->setBackgroundRole(QPalette::Dark);
  ui->ScrollBox1->viewport()->setAutoFillBackground(true);
}

void TMainForm::SetUpFields() {
  FindFieldControls();
  ui->ZoomEd->SetRange(10, 1000);
  ui->ZoomEd->SetStep(10);
  ui->ZoomEd->SetValue(100);
  SetUpRuling();  // TMainForm_Ruling.cpp
  SetUpPage();    // TMainForm_Page.cpp
  textBlocks_ = new TextBlocksEditor(ui->WorkArea5);
  textBlocks_->setObjectName(QStringLiteral("TextBlocksEditor"));
  // Below the classic text and its font button, above the box for the lines through the
  // blocks and the space that fills the tab; that box follows the editor's controls on Tab.
  ui->WorkAreaLayout5->insertWidget(ui->WorkAreaLayout5->indexOf(ui->Edit1) + 2, textBlocks_);
  QWidget* lastOfEditor = nullptr;
  for (QWidget* w = textBlocks_->nextInFocusChain(); textBlocks_->isAncestorOf(w);
       w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) lastOfEditor = w;
  }
  if (lastOfEditor != nullptr) QWidget::setTabOrder(lastOfEditor, ui->LinesThroughTextBlocksCheck);
  // Before the handlers are connected: the start values run nothing.
  ApplyDesign(zw::StartDesign(logicalDpiY()));
}

void TMainForm::ConnectHandlers() {
  connect(ui->NewBtn, &QToolButton::clicked, this, [this] { NewBtnClick(); });
  connect(ui->endebtn, &TImageBtn::Click, this, [this] { EndeBtnClick(); });
  connect(ui->ueberbtn, &TImageBtn::Click, this, [this] { ueberbtnClick(); });
  connect(ui->wwwBtn, &QToolButton::clicked, this, [this] { wwwBtnClick(); });
  connect(ui->SetupBtn, &TImageBtn::Click, this, [this] { SetupBtnClick(); });
  connect(ui->FontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(); });
  connect(ui->FilenameEdit1, &FilenameEdit::Changed, this, [this] { FilenameEdit1Change(); });
  connect(ui->FilenameEdit2, &FilenameEdit::Changed, this, [this] { FilenameEdit2Change(); });
  // Ticked or cleared by the user or by the program alike.
  connect(ui->GrayScaleCheck, &QCheckBox::toggled, this, [this] { GrayScaleCheckClick(); });
  connect(ui->LightenCheck, &QCheckBox::toggled, this, [this] { LightenCheckClick(); });
  connect(ui->StrongLightCheck, &QCheckBox::toggled, this, [this] { LightenCheckClick(); });
  connect(ui->PreViewBtn, &QPushButton::clicked, this, [this] { PreViewBtnClick(); });
  connect(ui->PreViewBtn2, &QPushButton::clicked, this, [this] { PreViewBtn2Click(); });
  connect(ui->SaveAsBtn, &QToolButton::clicked, this, [this] { SaveAsBtnClick(); });
  connect(ui->OpenBtn, &QToolButton::clicked, this, [this] { OpenBtnClick(); });
  connect(ui->PresetsBtn, &QToolButton::clicked, this, [this] { PresetsBtnClick(); });
  connect(ui->DefaultNewBtn, &QToolButton::clicked, this, [this] { DefaultNewBtnClick(); });
  connect(ui->ExportBtn, &QToolButton::clicked, this, [this] { ExportBtnClick(); });
  connect(ui->KalBtn, &QPushButton::clicked, this, [this] { KalBtnClick(); });
  // The parts that are one flag (the check ruler) have their boxes above the preview, which
  // shows them at once.
  for (const zw::ExtensionPart& part : zw::ExtensionParts()) {
    if (part.Flag != nullptr)
      connect(findChild<QCheckBox*>(FlagPartControlName(part)), &QCheckBox::toggled, this,
              [this] { PaintBox1Paint(); });
  }
  // The preview shows on the print tab; it composes the blocks when it is shown next.
  connect(textBlocks_, &TextBlocksEditor::Changed, this, [this] {
    if (ui->PaintBox1->isVisible()) PaintBox1Paint();
  });
  connect(ui->PaintBox1, &TPaintBox::Paint, this,
          [this](QPainter* canvas) { PaintBox1Paint(canvas); });
  connect(ui->StatusBar1, &TStatusBar::DrawPanel, this,
          [this](QPainter* canvas, int panel, const QRect& rect) {
            StatusBar1DrawPanel(canvas, panel, rect);
          });
}

// --- Showing and closing

void TMainForm::ShowAtStart() {
  ui->PageControl2->setCurrentIndex(0);
  resize(kOuterSize);
  if (QScreen* s = screen())
    move(s->availableGeometry().center() - QPoint(kOuterSize.width() / 2, kOuterSize.height() / 2));
  show();
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The frame's size is known only once the window manager has framed the window.
  QTimer::singleShot(0, this, [this] { FitOuterSize(); });
}

void TMainForm::FitOuterSize() {
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() <= 0 && frame.height() <= 0) return;  // no frame: the size is right
  resize(kOuterSize - frame);
  if (QScreen* s = screen()) {
    QRect outer(QPoint(0, 0), kOuterSize);
    outer.moveCenter(s->availableGeometry().center());
    move(outer.topLeft());
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The print's own window offers to cancel it; the program ends after it.
  if (printing_) {
    event->ignore();
    return;
  }
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

bool TMainForm::FormCloseQuery() {
  QMessageBox box(QMessageBox::Information, tr("Programm beenden"),
                  tr("Hiermit beenden Sie das Programm! Alle nicht gespeicherten "
                     "Daten gehen verloren!"),
                  QMessageBox::Ok | QMessageBox::Cancel, this);
  return box.exec() == QMessageBox::Ok;
}

// --- Handlers

void TMainForm::FormCreate() {
  UseProgramDir(QCoreApplication::applicationDirPath());
  // Asked once per field, as each field keeps its own copy, when its file dialog first opens:
  // the list loads every picture format's plugin.
  for (FilenameEdit* field : {ui->FilenameEdit1, ui->FilenameEdit2})
    field->SetFilter([] { return zw::DibFilterToQt(zw::GetDIBOpenFilter()); });
}

void TMainForm::UseProgramDir(const QString& dir, const QStringList& installPrefixes) {
  ProgramDir = WithTrailingSeparator(QDir::toNativeSeparators(dir));
  // A portable copy keeps its designs beside it; an installed program starts the dialogs in
  // the user's documents, never in the system's program folder.
  const QString designDir =
      zw::IsPortableCopy(ProgramDir, installPrefixes)
          ? ProgramDir
          : WithTrailingSeparator(QDir::toNativeSeparators(zw::DocumentsFolder()));
  OpenDialog1Dir = designDir;
  SaveDialog1Dir = designDir;
  PresetsDir = zw::PresetsFolder(ProgramDir);
  UserNewPath = zw::UserNewDesignPath(ProgramDir, installPrefixes);
}

void TMainForm::FormDestroy() {
  if (zw::HasPicture(LogoDib)) {
    zw::deldib(LogoDib);
    FreedPictures << QStringLiteral("LogoDib");
  }
  if (zw::HasPicture(TextureDib)) {
    zw::deldib(TextureDib);
    FreedPictures << QStringLiteral("TextureDib");
  }
}

void TMainForm::EndeBtnClick() { close(); }

void TMainForm::ueberbtnClick() {
  TAboutBox box(services_, this);
  box.exec();
}

void TMainForm::wwwBtnClick() { QDesktopServices::openUrl(QUrl(services_.WebPageAddress())); }

void TMainForm::FontBtnClick() {
  // Face, style, size, underline, strike-out and colour; Cancel keeps the font as it was.
  FontColorDialog dialog(FontDialog1Font, this);
  if (dialog.exec() != QDialog::Accepted) return;
  FontDialog1Font = dialog.ChosenFont();
  TakeChange(ui->FontBtn, /*mayJoin=*/false);
}

void TMainForm::NewBtnClick() { ApplyNew(/*atStart=*/false); }

void TMainForm::PreViewBtnClick() { ShowPicture(LogoDib, ui->FilenameEdit1->FileName()); }

void TMainForm::PreViewBtn2Click() { ShowPicture(TextureDib, ui->FilenameEdit2->FileName()); }

void TMainForm::ShowPicture(const zw::TDibImage& dib, const QString& fileName) {
  if (!zw::HasPicture(dib)) {
    ShowUntitledMessage(this, QMessageBox::Critical, tr("Es wurde kein Bild geladen!"));
    return;
  }
  if (!viewPicForm_) return;
  // The copy shares the pixels; the viewer is modal, so they cannot change meanwhile.
  viewPicForm_->PicDib = dib;
  viewPicForm_->PicFileName = fileName;
  viewPicForm_->exec();
}

// --- Progress

void TMainForm::PrintStarted() {
  printing_ = true;
  disabledForPrint_.clear();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Windows of their own (the print's progress window among them) stay usable.
    if (child == ui->StatusBar1 || child->isWindow() || !child->isEnabled()) continue;
    child->setEnabled(false);
    disabledForPrint_.push_back(child);
  }
  SetProStatus(0);
}

void TMainForm::PrintProgressed(int permille) { SetProStatus(permille / 10); }

void TMainForm::PrintEnded() {
  for (QWidget* child : disabledForPrint_) child->setEnabled(true);
  disabledForPrint_.clear();
  SetProStatus(0);
  printing_ = false;
}

void TMainForm::WMUser(int wParam) { SetProStatus(wParam); }

void TMainForm::SetProStatus(int percent) {
  // A bar never reaches past its panel nor to its left.
  percent = std::clamp(percent, 0, 100);
  if (percent < ProgressPercent) {
    ProgressPercent = percent;
    ui->StatusBar1->repaint();  // erases the panel; StatusBar1DrawPanel draws the shorter bar
  } else {
    ProgressPercent = percent;
    SBarPaintMore();
  }
}

void TMainForm::SBarPaintMore() {
  ui->StatusBar1->PaintOver(
      ProgressBarRect(ProgressPanelRect, ProgressPercent),
      [this](QPainter& canvas) { DrawProgressBar(canvas, ProgressPanelRect, ProgressPercent); });
}

void TMainForm::StatusBar1DrawPanel(QPainter* canvas, int panel, const QRect& rect) {
  if (panel != 1) return;
  DrawProgressBar(*canvas, rect, ProgressPercent);
  ProgressPanelRect = rect;
}

// --- The design

namespace {

// The radio buttons of the window's choices, in code order.
QStringList RadioButtonNames(std::string_view choice) {
  if (choice == "PaperType") return {"KariertCheck", "LiniertCheck", "NoLinesCheck"};
  if (choice == "LogoCorner") return {"obenlinks", "obenrechts", "untenlinks", "untenrechts"};
  if (choice == "LineMerge") return {"NOMergeCheck", "Merge1Check", "Merge2Check"};
  return {};
}

// A part of the design that is one flag, as a row of its own for the binder.
struct FlagPartRow {
  bool zw::TPaperDesign::*Member;
};

}  // namespace

QString TMainForm::FlagPartControlName(const zw::ExtensionPart& part) {
  return QString::fromUtf8(part.Key.data(), qsizetype(part.Key.size())) + QStringLiteral("Check");
}

void TMainForm::FindFieldControls() {
  // The controls bear the fields' names; the font's fields live in FontDialog1Font.
  for (const zw::DesignField& field : zw::DesignFields()) {
    if (std::visit([](const auto& f) { return f.Path.InFont(); }, field)) continue;
    const std::string_view name = zw::FieldName(field);
    designControls_.Bind(field, QString::fromUtf8(name.data(), qsizetype(name.size())),
                         RadioButtonNames(name));
  }
  for (const zw::ExtensionPart& part : zw::ExtensionParts())
    if (part.Flag != nullptr)
      flagPartControls_.Bind(FlagPartRow{part.Flag}, FlagPartControlName(part));
}

zw::TPaperDesign TMainForm::ReadDesign() const {
  zw::TPaperDesign d;
  d.Font = FontDialog1Font;
  designControls_.Read(d);
  d.Ruling = ReadRuling();
  // While a ruling is chosen no classic button is: the paper type is the one the design file
  // stores for it.
  if (d.Ruling.Kind != zw::RulingKind::Classic) d.PaperType = zw::NearestClassicDesign(d).PaperType;
  d.PageSetup = ReadPage();
  flagPartControls_.Read(d);
  d.TextBlocks = textBlocks_->Blocks();
  return d;
}

void TMainForm::ApplyDesign(const zw::TPaperDesign& d) {
  // No control shows the font: FontDialog1Font holds it.
  FontDialog1Font = d.Font;
  designControls_.Apply(d);
  // After the classic fields, as the design file holds it; a ruling then takes the paper
  // type's button from the classic one.
  ApplyRuling(d.Ruling);
  ApplyPage(d.PageSetup);
  flagPartControls_.Apply(d);
  textBlocks_->SetBlocks(d.TextBlocks);
}

// --- Small services

QString TMainForm::WithTrailingSeparator(const QString& dir) {
  const QChar sep = QDir::separator();
  if (dir.endsWith(sep) || dir.endsWith(QLatin1Char('/'))) return dir;
  return dir + sep;
}
