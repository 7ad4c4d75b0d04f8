// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TViewPicForm.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>

#include "AppMessages.h"
#include "IntSpinEdit.h"
#include "PdfFileChoice.h"
#include "PrintRunner.h"
#include "TAppServices.h"
#include "TPaintBox.h"
#include "TPrintForm.h"
#include "canvas/CullingCanvas.h"
#include "image/DrawDib.h"
#include "qt/PrintJob.h"
#include "qt/PrintTarget.h"
#include "qt/QtCanvas.h"
#include "viewer/ViewerZoom.h"

namespace {

// The picture print's job; a PDF file of it is named after it.
constexpr char kPictureJobTitle[] = "Bildschatz Bild";

// The largest side Qt gives a widget.
constexpr int kMaxWidgetSide = QWIDGETSIZE_MAX;

QFont WindowFont(QFont font) {
  // "MS Sans Serif" 8 points where it exists; a metric-compatible sans elsewhere.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial")});
  font.setPixelSize(11);
  return font;
}

}  // namespace

TViewPicForm::TViewPicForm(TAppServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
  setWindowTitle(tr("Bild betrachten..."));
  setFont(WindowFont(font()));
  setSizeGripEnabled(false);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  resize(532, 420);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel5 = new QWidget(this);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  Panel5->setFixedHeight(41);
  auto* row = new QHBoxLayout(Panel5);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(8);
  ReadyBtn = new QPushButton(tr("Zurück..."), Panel5);
  ReadyBtn->setObjectName(QStringLiteral("ReadyBtn"));
  PrintBrn = new QPushButton(tr("&Drucken"), Panel5);
  PrintBrn->setObjectName(QStringLiteral("PrintBrn"));
  OpenBtn = new QPushButton(tr("Öffnen..."), Panel5);
  OpenBtn->setObjectName(QStringLiteral("OpenBtn"));
  Label1 = new QLabel(tr("Zoom:"), Panel5);
  Label1->setObjectName(QStringLiteral("Label1"));
  ZoomEd = new IntSpinEdit(Panel5);
  ZoomEd->setObjectName(QStringLiteral("ZoomEd"));
  ZoomEd->SetRange(zw::kMinViewerZoom, zw::kMaxViewerZoom);
  ZoomEd->SetStep(10);
  ZoomEd->SetValue(100);
  Label1->setBuddy(ZoomEd);
  for (QPushButton* b : {ReadyBtn, PrintBrn, OpenBtn}) {
    b->setFixedSize(90, 25);
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addSpacing(8);
  row->addWidget(Label1);
  row->addWidget(ZoomEd);
  row->addStretch(1);
  layout->addWidget(Panel5);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Qt has no application-workspace colour; the palette's Dark shade plays its part, as in
  // the main window.
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  ScrollBox1->viewport()->setBackgroundRole(QPalette::Dark);
  ScrollBox1->viewport()->setAutoFillBackground(true);
  PaintBox1 = new TPaintBox;
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->resize(0, 0);
  PaintBox1->installEventFilter(this);
  ScrollBox1->setWidget(PaintBox1);
  layout->addWidget(ScrollBox1, 1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(true);
  layout->addWidget(StatusBar1);

  connect(ReadyBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(PrintBrn, &QPushButton::clicked, this, [this] { PrintBrnClick(); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
  connect(ZoomEd, &IntSpinEdit::Changed, this, [this] { ZoomEdChange(); });
  connect(PaintBox1, &TPaintBox::Paint, this, [this](QPainter* p) { PaintBox1Paint(p); });
  connect(PaintBox1, &TPaintBox::MouseDown, this,
          [this](QMouseEvent* e) { PaintBox1MouseDown(e); });
  connect(PaintBox1, &TPaintBox::MouseMove, this,
          [this](QMouseEvent* e) { PaintBox1MouseMove(e); });
  connect(PaintBox1, &TPaintBox::MouseUp, this, [this](QMouseEvent* e) { PaintBox1MouseUp(e); });
}

TViewPicForm::~TViewPicForm() = default;

void TViewPicForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  // A new picture brings the paint box to its size at the current zoom.
  RefreshPicture();
}

bool TViewPicForm::eventFilter(QObject* watched, QEvent* event) {
  // The paint box draws only what its paint event covers: at thousands of per cent the
  // picture is far larger than the view.
  if (watched == PaintBox1 && event->type() == QEvent::Paint) {
    exposed_ = static_cast<QPaintEvent*>(event)->rect();
  }
  return QDialog::eventFilter(watched, event);
}

void TViewPicForm::ZoomEdChange() { RefreshPicture(); }

void TViewPicForm::RefreshPicture() {
  if (PaintBox1->width() > 0 && PaintBox1->height() > 0) {
    if (PaintBox1->isVisible()) PaintBox1->repaint();
    return;
  }
  // A box without area gets no paint: run the size steps here, one dimension each.
  PaintBox1Paint(nullptr);
  PaintBox1Paint(nullptr);
}

void TViewPicForm::PaintBox1Paint(QPainter* canvas) {
  const int w = zw::DibWidth(PicDib);
  const int h = zw::DibHeight(PicDib);
  const zw::ZoomedSize z = zw::ZoomPicture(w, h, ZoomEd->Value(), kMaxWidgetSide);
  // One dimension per paint; the resize brings the next paint, so the picture is drawn
  // only at its final size. A box left without area gets no paint, so its height follows at
  // once.
  if (z.Width != PaintBox1->width()) {
    PaintBox1->resize(z.Width, PaintBox1->height());
    if (z.Width > 0 && PaintBox1->height() > 0) return;
  }
  if (z.Height != PaintBox1->height()) {
    PaintBox1->resize(PaintBox1->width(), z.Height);
    return;
  }
  if (!canvas || z.Width <= 0 || z.Height <= 0 || !zw::HasPicture(PicDib)) return;

  zw::QtCanvas device(*canvas);
  const QRect clip = exposed_.isValid() ? exposed_ : PaintBox1->rect();
  // A picture zoomed far is drawn row by row; only the visible rows are worth converting.
  zw::CullingCanvas visible(device, clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1,
                            zw::CullingCanvas::kSetDIBitsToDevice);
  if (zw::DibBitCount(PicDib) == 32) {
    // Transparent pixels show the paper they print on, not the window behind them.
    visible.SetPenColor(0x00FFFFFF);
    visible.SetBrushColor(0x00FFFFFF);
    visible.Rectangle(0, 0, z.Width, z.Height);
  }
  zw::DrawDib(visible, 0, 0, z.Width, z.Height, PicDib, 0, 0, w, h, true, zw::SRCCOPY, false,
              nullptr);
}

void TViewPicForm::PaintBox1MouseDown(QMouseEvent* event) {
  Dragging = true;
  const QPoint p = event->position().toPoint();
  DragStartX = p.x();
  DragStartY = p.y();
}

void TViewPicForm::PaintBox1MouseMove(QMouseEvent* event) {
  if (!Dragging) return;
  const QPoint p = event->position().toPoint();
  QScrollBar* horz = ScrollBox1->horizontalScrollBar();
  QScrollBar* vert = ScrollBox1->verticalScrollBar();
  // The scroll range is the paint box's extent; the scroll bar limits further to its
  // largest offset. The start is kept: the paint box moves with the content, so the point
  // grabbed stays under the pointer.
  const int hPos = zw::DragScrollPosition(horz->value(), DragStartX, p.x(), PaintBox1->width());
  const int vPos = zw::DragScrollPosition(vert->value(), DragStartY, p.y(), PaintBox1->height());
  horz->setValue(hPos);
  vert->setValue(vPos);
}

void TViewPicForm::PaintBox1MouseUp(QMouseEvent*) { Dragging = false; }

void TViewPicForm::OpenBtnClick() {
  // The file is handed over as a file address, never as a command; a failure is not told.
  const QUrl url = QUrl::fromLocalFile(PicFileName);
  if (UrlOpener) {
    UrlOpener(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

void TViewPicForm::PrintBrnClick() {
  QPrinter& printer = services_.CurrentPrinter();
  // A dialog of its own for each request, gone after OK and Cancel alike.
  auto form = std::make_unique<TPrintForm>(services_, this);
  form->PicDib = PicDib;
  form->SetPrinter(&printer);
  if (form->exec() != QDialog::Accepted) return;
  if (!ChoosePdfFile(printer, QString::fromUtf8(kPictureJobTitle), this)) return;
  PrintPicture(printer, form->Options());
}

void TViewPicForm::PrintPicture(QPrinter& printer, const zw::PlacementOptions& options) {
  const QString title = QString::fromUtf8(kPictureJobTitle);
  printer.setDocName(title);
  const zw::TDibImage picture = PicDib;
  const zw::ComposeJob compose = zw::OnePageJob([picture, options](zw::PrintTarget& target) {
    zw::QtCanvas canvas(target.Painter());
    canvas.OnNewPage();
    const zw::PrinterPage page = target.Page();
    const int w = zw::DibWidth(picture);
    const int h = zw::DibHeight(picture);
    const zw::PlacementRect r = zw::PlacePicture(page.Width, page.Height, 0, 0, w, h, options);
    if (r.Width > 0 && r.Height > 0) {
      zw::DrawDib(canvas, r.X, r.Y, r.Width, r.Height, picture, 0, 0, w, h, false, zw::SRCCOPY,
                  true, nullptr);
    }
  });
  ReportPrintResult(
      RunPrintInBackground(services_, this, zw::PrintJobSpecOf(printer, title), compose), this);
}
