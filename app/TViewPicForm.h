#pragma once

#include <QDialog>
#include <QString>

#include "codec/DibImage.h"

// The picture viewer. It shows a borrowed copy of one of the main window's pictures; the copy
// shares the main window's pixels and is never freed here.
class TViewPicForm : public QDialog {
  Q_OBJECT

 public:
  explicit TViewPicForm(QWidget* parent = nullptr);

  zw::TDibImage PicDib;
  // The picture's file, for opening it in its associated program.
  QString PicFileName;
};
