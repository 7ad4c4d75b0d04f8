// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TAboutBox.h"

#include <QDate>
#include <QDesktopServices>
#include <QUrl>

#include "AppPictures.h"
#include "TAppServices.h"
#include "ui_TAboutBox.h"

TAboutBox::TAboutBox(TAppServices& services, QWidget* parent)
    : QDialog(parent), services_(services), ui(std::make_unique<Ui::TAboutBox>()) {
  ui->setupUi(this);
  QPalette p = ui->Panel1->palette();
  p.setColor(QPalette::Window, QColor(240, 202, 166));
  ui->Panel1->setPalette(p);
  ui->Panel1->setAutoFillBackground(true);
  ui->ProgramIcon->setPixmap(zw::RenderPicture(QStringLiteral(":/icons/about.svg"), QSize(72, 72)));
  ui->BitBtnXP1->setIcon(zw::PictureIcon(QStringLiteral(":/icons/www.svg")));
  ui->BitBtnXP1->setText(services_.WebPageAddress());
  connect(ui->BitBtnXP1, &QPushButton::clicked, this, [this] { BitBtnXP1Click(); });
  connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  FormCreate();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FormCreate() {
  ui->Copyright->setText(InsertYear(ui->Copyright->text(), QDate::currentDate().year()));
}

void TAboutBox::BitBtnXP1Click() { QDesktopServices::openUrl(QUrl(services_.WebPageAddress())); }

// Searches once and works on its own copy of the text: "1999-XXXX" with 2026 finds the placeholder
// at 5, removes its four characters there and inserts the digits, giving "1999-2026". Text without
// the placeholder comes back unchanged.
QString TAboutBox::InsertYear(QString text, int year) {
  const QString placeholder = QStringLiteral("XXXX");
  const qsizetype at = text.indexOf(placeholder);
  if (at < 0) return text;
  text.remove(at, placeholder.size());
  text.insert(at, QString::number(year));
  return text;
}
