// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "codec/DibImage.h"
#include "viewer/PrintPlacement.h"

class IntSpinEdit;
class QLabel;
class QMouseEvent;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QStatusBar;
class QWidget;
class TAppServices;
class TPaintBox;

// The picture viewer. It shows a borrowed copy of one of the main window's pictures; the copy
// shares the main window's pixels and is never freed here. Made once and reused, so the zoom,
// the window's size and the scroll positions stay from one opening to the next.
class TViewPicForm : public QDialog {
  Q_OBJECT

 public:
  // Pictures print on the current printer of `services`, which outlive the viewer.
  explicit TViewPicForm(TAppServices& services, QWidget* parent = nullptr);
  ~TViewPicForm() override;

  zw::TDibImage PicDib;
  // The picture's file, for opening it in its associated program.
  QString PicFileName;

  // Drag scrolling: a button went down on the picture at DragStartX, DragStartY (picture
  // coordinates) and has not come up.
  bool Dragging = false;
  int DragStartX = 0;
  int DragStartY = 0;

  // --- Controls.
  QWidget* Panel5 = nullptr;
  QPushButton* ReadyBtn = nullptr;
  QPushButton* PrintBrn = nullptr;
  QPushButton* OpenBtn = nullptr;
  QLabel* Label1 = nullptr;
  IntSpinEdit* ZoomEd = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  TPaintBox* PaintBox1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  // --- Handlers.
  void ZoomEdChange();
  // `canvas` is the paint box's painter in its paint event; without one only the size
  // steps run.
  void PaintBox1Paint(QPainter* canvas);
  void PaintBox1MouseDown(QMouseEvent* event);
  void PaintBox1MouseMove(QMouseEvent* event);
  void PaintBox1MouseUp(QMouseEvent* event);
  void OpenBtnClick();
  // The picture print dialog, then (on a printer that writes a PDF file) the file, then the
  // print; Cancel in either prints nothing.
  void PrintBrnClick();

  // Prints the picture on one page of `printer` as the print dialog's choices place it.
  // Failures of the printing system go to the application's error box.
  void PrintPicture(QPrinter& printer, const zw::PlacementOptions& options);

  // Hands a file to the program associated with its type; tests record the address.
  std::function<bool(const QUrl&)> UrlOpener;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Brings the paint box to the zoomed size and draws it, or does the size steps directly
  // when the box has no area and so gets no paint.
  void RefreshPicture();

  TAppServices& services_;
  QRect exposed_;  // the part of the paint box its current paint event covers
};
