// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperSizeDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "RealSpinEdit.h"
#include "WindowTitleFit.h"
#include "document/PageSetup.h"

// Lets the user edit the two sides of a custom sheet. The constructor fills the fields from the
// given settings, and OK or Cancel only ends the dialog. Page builds fresh settings from the
// fields whichever way it ended, so the caller has to check the result first.
PaperSizeDialog::PaperSizeDialog(const zw::PageSettings& page, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Benutzerdefiniertes Papierformat"));
  width_ = new RealSpinEdit(this);
  width_->setObjectName(QStringLiteral("PaperWidthEd"));
  width_->SetSpec(zw::kPaperWidthSpec);
  height_ = new RealSpinEdit(this);
  height_->setObjectName(QStringLiteral("PaperHeightEd"));
  height_->SetSpec(zw::kPaperHeightSpec);
  // Without a sheet for these settings, the fields keep what SetSpec left in them.
  if (const auto sheet = zw::PortraitSheetMm(page)) {
    width_->SetValue(sheet->Width);
    height_->SetValue(sheet->Height);
  }

  auto* grid = new QGridLayout;
  const auto row = [&](int r, const QString& label, RealSpinEdit* field) {
    auto* l = new QLabel(label, this);
    // The buddy makes the label's access key move the focus to the field.
    l->setBuddy(field);
    grid->addWidget(l, r, 0);
    grid->addWidget(field, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), this), r, 2);
  };
  row(0, tr("B&reite:"), width_);
  row(1, tr("&Höhe:"), height_);
  auto* hint = new QLabel(tr("Im Hochformat, von 50 bis 1000 mm."), this);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("A&bbrechen"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(hint);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  KeepTitleWhole(this);
}

// Size and orientation are fixed here, so nothing but the two lengths comes from the dialog, and
// LimitPageSetup has the last word on them.
zw::PageSettings PaperSizeDialog::Page() const {
  return zw::LimitPageSetup(
      {zw::PaperSize::Custom, zw::PageOrientation::Portrait, width_->Value(), height_->Value()});
}
