#pragma once

#include <QDialog>

// The picture print dialog. The instance made at start-up is never shown; each print request
// makes its own.
class TPrintForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPrintForm(QWidget* parent = nullptr);
};
