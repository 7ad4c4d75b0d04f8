// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class TAppServices;

namespace Ui {
class TAboutBox;
}

// The information box: product, year, maker and a button to the maker's web page.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // `services` give the web page's address; they outlive the box.
  explicit TAboutBox(TAppServices& services, QWidget* parent = nullptr);
  ~TAboutBox() override;

  void FormCreate();
  void BitBtnXP1Click();

  // `text` with its first "XXXX" replaced by `year` in decimal digits.
  static QString InsertYear(QString text, int year);

 private:
  TAppServices& services_;
  std::unique_ptr<Ui::TAboutBox> ui;
};
