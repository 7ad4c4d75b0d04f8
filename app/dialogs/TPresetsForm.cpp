// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPresetsForm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppMessages.h"

namespace {

// The names presets/presets.index gives the ready designs, for lupdate to collect; the gallery
// shows each translated (a test checks that every name of the index has its translation).
[[maybe_unused]] constexpr const char* kPresetNames[] = {
    QT_TRANSLATE_NOOP("TPresetsForm", "Liniert (College, 7,1 mm)"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Kariert 5 mm"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Punktraster (Journal)"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Millimeterpapier"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Lineatur 1"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Lineatur 2"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Lineatur 3"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Lineatur 4"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Seyès"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Notenlinien"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Isometrisch"),
    QT_TRANSLATE_NOOP("TPresetsForm", "Briefkopf mit Logo"),
};

// An A4 page's height for a thumbnail width.
int ThumbnailHeight(int width) { return width * 297 / 210; }

}  // namespace

// Builds the whole gallery at once, drawing every thumbnail here, so the time to open grows with
// the number of designs. presets_ is the dialog's own copy and is not changed afterwards; the list
// takes its entries in the same order, which lets a row serve as an index into it.
TPresetsForm::TPresetsForm(const QList<zw::Preset>& presets, const QString& userNewPath,
                           QWidget* parent)
    : QDialog(parent), presets_(presets), userNewPath_(userNewPath) {
  setWindowTitle(tr("Vorlagen"));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(presets_.isEmpty()
                              ? tr("Es wurden keine Vorlagen gefunden.")
                              : tr("Doppelklicken Sie auf eine Vorlage oder wählen Sie sie aus und "
                                   "klicken Sie auf \"Öffnen\"."),
                          this);
  hint->setObjectName(QStringLiteral("HintLabel"));
  layout->addWidget(hint);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("PresetList"));
  list_->setViewMode(QListView::IconMode);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setWrapping(true);
  list_->setWordWrap(true);
  list_->setSpacing(8);
  // A width of 120 gives 120 * 297 / 210 = 169 in whole numbers. The grid cell below adds 40 and
  // 48 for the name and some margin, making 160 x 217, and the dialog's start size of 700 x 544 is
  // worked out from that cell.
  const QSize icon(kThumbnailWidth, ThumbnailHeight(kThumbnailWidth));
  list_->setIconSize(icon);
  list_->setGridSize(QSize(icon.width() + 40, icon.height() + 48));
  for (const zw::Preset& preset : presets_) {
    const QImage thumbnail = zw::DesignThumbnail(preset.Path, icon);
    // Passing list_ appends the item and gives the list its ownership. The name is known only at
    // run time, so tr looks it up among the texts collected from kPresetNames; a name without a
    // translation shows as it is.
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)),
                                     tr(preset.Name.toUtf8().constData()), list_);
    item->setToolTip(QFileInfo(preset.Path).fileName());
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  layout->addWidget(list_);

  // The buttons are connected one by one further down and the box's accepted and rejected signals
  // are not used, so the accept role of "Öffnen" does not close the dialog without a chosen path.
  auto* buttons = new QDialogButtonBox(this);
  openButton_ = buttons->addButton(tr("Öffnen"), QDialogButtonBox::AcceptRole);
  openButton_->setObjectName(QStringLiteral("OpenPresetBtn"));
  resetButton_ =
      buttons->addButton(tr("Standard für Neu &zurücksetzen"), QDialogButtonBox::ResetRole);
  resetButton_->setObjectName(QStringLiteral("ResetUserNewBtn"));
  resetButton_->setToolTip(
      tr("\"Neu\" setzt wieder die ursprünglichen Werte statt Ihres Standards"));
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setObjectName(QStringLiteral("CloseBtn"));
  layout->addWidget(buttons);

  // What opens is what shows chosen: the list can hold a current entry that is not selected
  // (after the focus came into it, or a question took it away).
  connect(openButton_, &QPushButton::clicked, this, [this] { Choose(SelectedRow()); });
  connect(resetButton_, &QPushButton::clicked, this, [this] { ResetUserNewClick(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Choose(list_->row(item)); });
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowState(); });

  // Four thumbnails across, two rows high.
  resize(4 * list_->gridSize().width() + 60, 2 * list_->gridSize().height() + 110);
  ShowState();
}

// Both ways of choosing end here. The range check also takes the -1 of SelectedRow, for which
// nothing happens. The path is stored before accept, so it is ready when the caller sees the
// dialog accepted.
void TPresetsForm::Choose(int row) {
  if (row < 0 || row >= presets_.size()) return;
  chosenPath_ = presets_[row].Path;
  accept();
}

void TPresetsForm::ResetUserNewClick() {
  // The file can have gone since the button was last enabled; then there is nothing to ask about.
  if (!QFileInfo::exists(userNewPath_)) return;
  const auto answer = QMessageBox::question(
      this, windowTitle(),
      tr("Soll Ihr Standard für \"Neu\" gelöscht werden? \"Neu\" setzt danach "
         "wieder die ursprünglichen Werte."),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  QFile file(userNewPath_);
  if (!file.remove()) {
    ShowUntitledMessage(
        this, QMessageBox::Critical,
        tr("Konnte \"%1\" nicht löschen!").arg(QDir::toNativeSeparators(userNewPath_)));
  }
  // Runs after a failed removal too: the button follows whether the file exists, so it stays
  // enabled for another try.
  ShowState();
}

// The list keeps its default single selection, so the first selected item is the only one.
int TPresetsForm::SelectedRow() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void TPresetsForm::ShowState() {
  openButton_->setEnabled(SelectedRow() >= 0);
  resetButton_->setEnabled(QFileInfo::exists(userNewPath_));
}
