#pragma once

#include <QDialog>

// The calibration dialog. It lives for the whole run and is shown modally on demand.
class TKalForm : public QDialog {
  Q_OBJECT

 public:
  explicit TKalForm(QWidget* parent = nullptr);
};
