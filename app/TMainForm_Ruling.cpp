// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The rulings beyond the classic paper types on the first tab: the fourth paper-type button,
// the list of rulings beside it and the group holding the chosen ruling's settings.

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "RealSpinEdit.h"
#include "TMainForm.h"
#include "document/Ruling.h"
#include "ui_TMainForm.h"

namespace {

using zw::RulingKind;

// The list's entries, in the order of the kinds; the pages of RulingPages follow it.
struct RulingEntry {
  RulingKind Kind;
  const char* Name;
};
constexpr std::array<RulingEntry, 6> kRulingEntries = {{
    {RulingKind::DotGrid, QT_TRANSLATE_NOOP("TMainForm", "Punktraster")},
    {RulingKind::GraphPaper, QT_TRANSLATE_NOOP("TMainForm", "Rasterpapier mit Hauptlinien")},
    {RulingKind::School, QT_TRANSLATE_NOOP("TMainForm", "Schullineatur")},
    {RulingKind::Seyes, QT_TRANSLATE_NOOP("TMainForm", "Seyès-Lineatur")},
    {RulingKind::MusicStaves, QT_TRANSLATE_NOOP("TMainForm", "Notenlinien")},
    {RulingKind::Isometric, QT_TRANSLATE_NOOP("TMainForm", "Isometrisches Raster")},
}};

// A setting's control bears the kind's and the setting's names: "DotGridSpacing".
QString ControlName(RulingKind kind, const zw::RulingField& field) {
  const std::string_view k = zw::RulingKindName(kind);
  const std::string_view f = zw::RulingFieldName(field);
  return QString::fromUtf8(k.data(), qsizetype(k.size())) +
         QString::fromUtf8(f.data(), qsizetype(f.size()));
}

}  // namespace

void TMainForm::SetUpRuling() {
  for (const RulingEntry& entry : kRulingEntries)
    ui->RulingKindCombo->addItem(tr(entry.Name), int(entry.Kind));
  for (const zw::SchoolPreset& preset : zw::SchoolPresets())
    ui->SchoolPresetCombo->addItem(
        QCoreApplication::translate("SchoolPresets", std::string(preset.Name).c_str()));
  ui->SchoolPresetCombo->setCurrentIndex(-1);
  for (std::size_t i = 0; i < kRulingEntries.size(); ++i) {
    const std::string_view kind = zw::RulingKindName(kRulingEntries[i].Kind);
    const QWidget* page = ui->RulingPages->widget(int(i));
    if (!page || page->objectName() != QStringLiteral("RulingPage") +
                                           QString::fromUtf8(kind.data(), qsizetype(kind.size())))
      qFatal("The main window's ruling page %zu is not the page of %s", i, kind.data());
  }
  FindRulingControls();

  // The view follows the controls, whoever sets them; none of this changes the design.
  connect(ui->RulingKindCombo, &QComboBox::currentIndexChanged, this,
          [this] { ShowRulingState(); });
  connect(ui->RulingCheck, &QRadioButton::toggled, this, [this] { ShowRulingState(); });
  connect(ui->SchoolBand, &QCheckBox::toggled, this, [this] { ShowRulingState(); });
  connect(ui->IsometricDots, &QCheckBox::toggled, this, [this] { ShowRulingState(); });
  ShowRulingState();

  // A ruling chosen in the list is the paper type, also when it was the one shown.
  connect(ui->RulingKindCombo, &QComboBox::activated, this,
          [this] { ui->RulingCheck->setChecked(true); });
  connect(ui->SchoolPresetCombo, &QComboBox::activated, this,
          [this](int index) { SchoolPresetComboActivated(index); });
  // The list names a preset only while the settings it makes are unchanged.
  const auto presetChanged = [this] {
    if (!applyingSchoolPreset_) ui->SchoolPresetCombo->setCurrentIndex(-1);
  };
  const ControlBinder<zw::RulingSettings>& school =
      rulingControls_[std::size_t(RulingKind::School)];
  for (std::size_t i = 0; i < school.Size(); ++i) {
    QWidget* control = school.Control(i).Widget();
    if (auto* spin = qobject_cast<RealSpinEdit*>(control))
      connect(spin, &SpinField::Changed, this, presetChanged);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
      connect(check, &QCheckBox::toggled, this, presetChanged);
  }
}

void TMainForm::FindRulingControls() {
  rulingControls_.clear();
  for (int k = 0; k < zw::kRulingKindCount; ++k) {
    const auto kind = RulingKind(k);
    ControlBinder<zw::RulingSettings>& controls =
        rulingControls_.emplace_back(this, "ruling setting");
    for (const zw::RulingField& field : zw::RulingFields(kind))
      controls.Bind(field, ControlName(kind, field));
  }
}

zw::RulingSettings TMainForm::ReadRuling() const {
  zw::RulingSettings r;
  for (const ControlBinder<zw::RulingSettings>& controls : rulingControls_) controls.Read(r);
  // Every ruling keeps its settings; only the kind says whether one is chosen.
  r.Kind = ui->RulingCheck->isChecked() ? RulingKind(ui->RulingKindCombo->currentData().toInt())
                                        : RulingKind::Classic;
  return r;
}

void TMainForm::ApplyRuling(const zw::RulingSettings& r) {
  for (const ControlBinder<zw::RulingSettings>& controls : rulingControls_) controls.Apply(r);
  // Without a ruling the list shows its first entry, as after New; the paper type's own
  // button was set with the classic fields.
  const int entry = ui->RulingKindCombo->findData(int(r.Kind));
  ui->RulingKindCombo->setCurrentIndex(entry >= 0 ? entry : 0);
  if (r.Kind != RulingKind::Classic) ui->RulingCheck->setChecked(true);
}

void TMainForm::ShowRulingState() {
  ui->RulingPages->setCurrentIndex(std::max(0, ui->RulingKindCombo->currentIndex()));
  // The settings can be changed while a ruling is the paper type; the group stays in place,
  // so nothing on the tab moves when it is chosen.
  ui->RulingGroup->setEnabled(ui->RulingCheck->isChecked());
  // A ruling draws nothing of the lined and checkered paper's settings: they stay as typed,
  // greyed, until a classic paper type uses them again.
  ui->GroupBox2->setEnabled(!ui->RulingCheck->isChecked());
  ui->GroupBox3->setEnabled(!ui->RulingCheck->isChecked());
  ui->SchoolBandColor->setEnabled(ui->SchoolBand->isChecked());
  ui->IsometricDotDiameter->setEnabled(ui->IsometricDots->isChecked());
}

void TMainForm::SchoolPresetComboActivated(int index) {
  const auto presets = zw::SchoolPresets();
  if (index < 0 || std::size_t(index) >= presets.size()) return;
  // A preset may set the right margin as well: the whole design goes through the controls.
  zw::TPaperDesign d = ReadDesign();
  zw::ApplySchoolPreset(presets[std::size_t(index)], d);
  applyingSchoolPreset_ = true;
  ApplyDesign(d);
  applyingSchoolPreset_ = false;
}
