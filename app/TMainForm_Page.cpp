// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The design's paper on the print tab: the paper list ("Vom Drucker" first, the classic
// behaviour), a custom size asked in a dialog, and the orientation.

#include <QComboBox>
#include <QCoreApplication>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "PaperSizeDialog.h"
#include "TMainForm.h"
#include "document/PageSetup.h"
#include "ui_TMainForm.h"

namespace {

using zw::PaperSize;

// Marks "Benutzerdefiniert...", the entry that asks for a size; the custom sheet's own entry,
// its size, follows it once there is one.
constexpr int kAsksForSizeRole = Qt::UserRole + 1;

// A number as the fields show it, with a decimal comma and no trailing zeros.
QString Number(double v) {
  return QString::number(v, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A custom sheet's size as its entry shows it, in the short form paper sizes are given in
// ("210×297 mm"), which keeps it within the paper field of the classic window's width.
QString CustomSheetText(const zw::SheetSizeMm& sheet) {
  return QStringLiteral("%1×%2\u202Fmm").arg(Number(sheet.Width), Number(sheet.Height));
}

// The sheet's size, as the entry's tool tip tells it.
QString NamedPaperSize(const zw::NamedPaper& p) {
  return QStringLiteral("%1 × %2 %3")
      .arg(Number(p.Width), Number(p.Height),
           p.Unit == zw::NamedPaper::Inch ? TMainForm::tr("Zoll") : QStringLiteral("mm"));
}

// Lets the paper's field grow as far as its widest entry needs (QComboBox's own adjusting to
// its entries would resize it past what the row gives it).
void FitPaperField(QComboBox& papers) {
  int text = 0;
  for (int i = 0; i < papers.count(); ++i)
    text = std::max(text, papers.fontMetrics().horizontalAdvance(papers.itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(&papers);
  const QSize whole = papers.style()->sizeFromContents(
      QStyle::CT_ComboBox, &option, QSize(text, papers.fontMetrics().height()), &papers);
  papers.setMaximumWidth(std::max(whole.width(), papers.minimumSizeHint().width()));
}

QString PaperToolTip() {
  return TMainForm::tr("Das Papierformat, auf dem das Design gedruckt wird");
}

}  // namespace

void TMainForm::SetUpPage() {
  QComboBox* papers = ui->PaperCombo;
  papers->addItem(tr("Vom Drucker"), int(PaperSize::Printer));
  for (const zw::NamedPaper& p : zw::NamedPapers()) {
    papers->addItem(QCoreApplication::translate(zw::kPaperNameContext, p.DisplayName),
                    int(p.Paper));
    papers->setItemData(papers->count() - 1, NamedPaperSize(p), Qt::ToolTipRole);
  }
  papers->addItem(tr("Benutzerdefiniert..."), int(PaperSize::Custom));
  papers->setItemData(papers->count() - 1, true, kAsksForSizeRole);
  // Eight characters at least, what the German row leaves at the classic window width; wider,
  // up to its widest entry (the custom sheet's size too), where the row has room, which the
  // classic controls do not need: they keep their places. The list opens wide enough for every
  // entry, and the tool tip names the sheet's size. The orientation is as wide as its longer
  // entry, which is never cut.
  papers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  papers->setMinimumContentsLength(8);
  papers->setIconSize(QSize(0, 0));  // the entries have none
  papers->setSizePolicy(QSizePolicy::Expanding, papers->sizePolicy().verticalPolicy());
  ui->PrintStripLayout->setStretchFactor(papers, 1);  // the room before the row's spacer
  FitPaperField(*papers);
  ui->OrientationCombo->addItem(tr("Hochformat"));
  ui->OrientationCombo->addItem(tr("Querformat"));
  ui->OrientationCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ui->OrientationCombo->setIconSize(QSize(0, 0));
  // Chosen by the user only: choosing the custom entry again asks for its size again.
  connect(papers, &QComboBox::activated, this, [this](int index) { PaperComboActivated(index); });
  connect(ui->OrientationCombo, &QComboBox::activated, this, [this] { PaintBox1Paint(); });
  ShowPageState();
}

zw::PageSettings TMainForm::ReadPage() const {
  zw::PageSettings page = customPage_;
  page.Paper = PaperSize(ui->PaperCombo->currentData().toInt());
  page.Orientation = ui->OrientationCombo->currentIndex() == 1 ? zw::PageOrientation::Landscape
                                                               : zw::PageOrientation::Portrait;
  return zw::LimitPageSetup(page);
}

void TMainForm::ApplyPage(const zw::PageSettings& setup) {
  const zw::PageSettings page = zw::LimitPageSetup(setup);
  // The printer's page keeps the custom size last chosen, for the dialog to offer again.
  if (page.Paper == PaperSize::Custom) customPage_ = page;
  paperIndex_ = page.Paper == PaperSize::Custom
                    ? ShowCustomSheet()
                    : std::max(0, ui->PaperCombo->findData(int(page.Paper)));
  ui->PaperCombo->setCurrentIndex(paperIndex_);
  ui->OrientationCombo->setCurrentIndex(page.Orientation == zw::PageOrientation::Landscape);
  ShowPageState();
}

int TMainForm::ShowCustomSheet() {
  QComboBox* papers = ui->PaperCombo;
  const auto sheet = zw::PortraitSheetMm(customPage_);
  const QString size = CustomSheetText(*sheet);
  int entry = papers->count() - 1;
  if (papers->itemData(entry, kAsksForSizeRole).toBool()) {
    papers->addItem(size, int(PaperSize::Custom));
    ++entry;
  } else {
    papers->setItemText(entry, size);
  }
  FitPaperField(*papers);
  return entry;
}

void TMainForm::PaperComboActivated(int index) {
  if (ui->PaperCombo->itemData(index, kAsksForSizeRole).toBool()) {
    // The entry that asks is no paper: the field shows the one chosen while the size is asked.
    ui->PaperCombo->setCurrentIndex(paperIndex_);
    PaperSizeDialog dialog(customPage_, this);
    if (dialog.exec() != QDialog::Accepted) {
      // Cancel keeps the paper chosen before.
      ui->PaperCombo->setCurrentIndex(paperIndex_);
      return;
    }
    customPage_ = dialog.Page();
    index = ShowCustomSheet();
    ui->PaperCombo->setCurrentIndex(index);
  }
  paperIndex_ = index;
  ShowPageState();
  PaintBox1Paint();
}

void TMainForm::ShowPageState() {
  const bool ownPaper = ui->PaperCombo->currentData().toInt() != int(PaperSize::Printer);
  // The printer's page comes with the printer's orientation.
  ui->OrientationCombo->setEnabled(ownPaper);
  // The size of the sheet chosen, which the entry's short name does not tell.
  const int index = ui->PaperCombo->currentIndex();
  QString size;
  if (ui->PaperCombo->currentData().toInt() == int(PaperSize::Custom)) {
    const auto sheet = zw::PortraitSheetMm(customPage_);
    size = CustomSheetText(*sheet);
  } else {
    size = ui->PaperCombo->itemData(index, Qt::ToolTipRole).toString();
  }
  ui->PaperCombo->setToolTip(size.isEmpty() ? PaperToolTip()
                                            : QStringLiteral("%1: %2").arg(PaperToolTip(), size));
}

zw::DesignPage TMainForm::PageOfDesign(QPrinter& printer, const zw::PageSettings& page) {
  return DesignPage1 ? DesignPage1(printer, page) : zw::DesignPageLayout(printer, page);
}
