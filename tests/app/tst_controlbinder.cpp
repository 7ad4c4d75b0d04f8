// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The control binder on a table of its own, as a table of rows with member pointers into
// another struct than the design or a ruling binds: every kind of row through its control
// and back, the limits from the rows, the choices' buttons and lists, and the change signals.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ColorPickerCombo.h"
#include "ControlBinder.h"
#include "FilenameEdit.h"
#include "IntSpinEdit.h"
#include "RealSpinEdit.h"
#include "document/DesignFields.h"

namespace {

enum class TAlign : std::uint8_t { Left, Centre, Right };

struct TBlock {
  zw::Real Left = 1;
  std::int32_t Lines = 1;
  bool Frame = false;
  zw::TColor Colour = 0;
  std::string Text;
  std::string Note;
  std::string Picture;
  TAlign Align = TAlign::Left;
  TAlign Valign = TAlign::Left;
  TAlign Listed = TAlign::Left;
  friend bool operator==(const TBlock&, const TBlock&) = default;
};

struct RealRow {
  zw::RealFieldSpec Limits;
  zw::Real TBlock::*Member;
};
struct IntRow {
  std::string_view Name;
  std::int32_t TBlock::*Member;
  std::int32_t Min;
  std::int32_t Max;
};
struct FlagRow {
  std::string_view Name;
  bool TBlock::*Member;
};
struct ColorRow {
  std::string_view Name;
  zw::TColor TBlock::*Member;
};
struct TextRow {
  std::string_view Name;
  std::string TBlock::*Member;
  zw::TextRole Role;
};
struct ChoiceRow {  // no button on reads as New
  std::string_view Name;
  TAlign TBlock::*Member;
  TAlign New;
};
struct BareChoiceRow {  // no button on keeps the value held
  std::string_view Name;
  TAlign TBlock::*Member;
};
using Row = std::variant<RealRow, IntRow, FlagRow, ColorRow, TextRow, ChoiceRow, BareChoiceRow>;

constexpr zw::RealFieldSpec kLeftSpec{"Left", 0.5L, 50};
const std::array<Row, 10> kRows = {{
    RealRow{kLeftSpec, &TBlock::Left},
    IntRow{"Lines", &TBlock::Lines, 1, 20},
    FlagRow{"Frame", &TBlock::Frame},
    ColorRow{"Colour", &TBlock::Colour},
    TextRow{"Text", &TBlock::Text, zw::TextRole::FreeText},
    TextRow{"Note", &TBlock::Note, zw::TextRole::FreeText},
    TextRow{"Picture", &TBlock::Picture, zw::TextRole::PictureName},
    ChoiceRow{"Align", &TBlock::Align, TAlign::Centre},
    BareChoiceRow{"Valign", &TBlock::Valign},
    ChoiceRow{"Listed", &TBlock::Listed, TAlign::Right},
}};

QString NameOf(const Row& row) {
  const std::string_view name = std::visit(
      [](const auto& r) {
        if constexpr (requires { r.Limits; })
          return r.Limits.Name;
        else
          return r.Name;
      },
      row);
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The radio buttons of the choices that have them, in code order.
QStringList ButtonsOf(const QString& choice) {
  if (choice != "Align" && choice != "Valign") return {};
  return {choice + "Left", choice + "Centre", choice + "Right"};
}

// The controls as a window holds them, the table bound to them. Each choice's buttons share a
// group with a fourth button that is none of its codes; the choice "Listed" is a list.
struct Window {
  QWidget parent;
  RealSpinEdit* left = new RealSpinEdit(&parent);
  IntSpinEdit* lines = new IntSpinEdit(&parent);
  QCheckBox* frame = new QCheckBox(&parent);
  ColorPickerCombo* colour = new ColorPickerCombo(&parent);
  QLineEdit* text = new QLineEdit(&parent);
  QPlainTextEdit* note = new QPlainTextEdit(&parent);
  QComboBox* listed = new QComboBox(&parent);
  FilenameEdit* picture = new FilenameEdit(&parent);
  std::unique_ptr<ControlBinder<TBlock>> binder;

  Window() {
    left->setObjectName("Left");
    lines->setObjectName("Lines");
    frame->setObjectName("Frame");
    colour->setObjectName("Colour");
    text->setObjectName("Text");
    note->setObjectName("Note");
    listed->setObjectName("Listed");
    listed->addItems({"links", "mittig", "rechts"});
    picture->setObjectName("Picture");
    for (const QString choice : {"Align", "Valign"}) {
      auto* group = new QGroupBox(&parent);
      QStringList buttons = ButtonsOf(choice);
      buttons << choice + "Other";
      for (const QString& name : buttons) (new QRadioButton(group))->setObjectName(name);
    }
    binder = std::make_unique<ControlBinder<TBlock>>(&parent, "block setting");
    for (const Row& row : kRows) binder->Bind(row, NameOf(row), ButtonsOf(NameOf(row)));
  }
  QRadioButton* Button(const QString& name) { return parent.findChild<QRadioButton*>(name); }
  TBlock Read(TBlock block = {}) const {
    binder->Read(block);
    return block;
  }
};

TBlock Changed() {
  TBlock b;
  b.Left = 12.34L;  // no double holds the real nearest to it
  b.Lines = 7;
  b.Frame = true;
  b.Colour = zw::Rgb(12, 34, 56);
  b.Text = "Grüße, 5 € – ½";
  b.Note = "Zeile 1\nZeile 2";
  b.Picture = "/tmp/mein Bild.png";  // the field shows it in quotes
  b.Align = TAlign::Right;
  b.Valign = TAlign::Centre;
  b.Listed = TAlign::Centre;
  return b;
}

}  // namespace

class TestControlBinder : public QObject {
  Q_OBJECT

 private slots:
  // Each kind of row through its control and back, unchanged.
  void everyRowThroughItsControl_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("every row changed") << 0;
    QTest::newRow("the limits' ends, a system colour, empty texts") << 1;
    QTest::newRow("the first codes") << 2;
  }
  void everyRowThroughItsControl() {
    QFETCH(int, which);
    TBlock b = Changed();
    if (which == 1) {
      b.Left = 0.5L;
      b.Lines = 20;
      b.Colour = zw::clWindowText;
      b.Text.clear();
      b.Note.clear();
      b.Picture.clear();
    } else if (which == 2) {
      b.Align = TAlign::Left;
      b.Valign = TAlign::Left;
      b.Listed = TAlign::Left;
    }
    Window w;
    w.binder->Apply(b);
    // Read into a block that differs in every member, so that each must come from its control.
    TBlock other = Changed();
    other.Left = 3;
    other.Lines = 2;
    other.Frame = !b.Frame;
    other.Colour = zw::Rgb(1, 1, 1);
    other.Text = "x";
    other.Note = "z";
    other.Picture = "y";
    other.Align = TAlign::Centre;
    other.Valign = TAlign::Right;
    other.Listed = TAlign::Right;
    QCOMPARE(w.Read(other), b);
    // Shown as the controls show a value set through their own setters.
    QCOMPARE(w.left->text(), which == 1 ? QString("0,50") : QString("12,34"));
    if (which != 1) QCOMPARE(w.picture->lineEdit()->text(), QString("\"/tmp/mein Bild.png\""));
  }

  // The spin fields take their limits from the rows; a value beyond them comes back limited.
  void limitsFromTheRows() {
    Window w;
    QCOMPARE(w.left->Spec().Min, kLeftSpec.Min);
    QCOMPARE(w.left->Spec().Max, kLeftSpec.Max);
    QCOMPARE(w.lines->Minimum(), 1);
    QCOMPARE(w.lines->Maximum(), 20);
    TBlock b = Changed();
    b.Left = 999.999L;
    b.Lines = -5;
    w.binder->Apply(b);
    const TBlock read = w.Read();
    QCOMPARE(read.Left, zw::Real(50));
    QCOMPARE(read.Lines, 1);
    b.Left = 2.345L;  // reduced to the field's two decimals
    w.binder->Apply(b);
    QCOMPARE(w.Read().Left, zw::SetRealField(kLeftSpec, 2.345L));
  }

  // A real still being typed reads as typed, unlimited, exactly as the field's own Value().
  void typedRealReadsAsTyped() {
    Window w;
    w.left->lineEdit()->setText("1,2345");
    QCOMPARE(w.Read().Left, 1.2345L);
    w.left->lineEdit()->setText("70");
    QCOMPARE(w.Read().Left, zw::Real(70));
  }

  // A code turns its button on or chooses its entry, a code without one the first; none
  // chosen reads as the row's New, or keeps the value held for a row without one.
  void choices() {
    Window w;
    TBlock b;
    b.Align = TAlign::Right;
    b.Valign = TAlign(7);
    b.Listed = TAlign(7);
    w.listed->setCurrentIndex(2);
    w.binder->Apply(b);
    QVERIFY(w.Button("AlignRight")->isChecked());
    QVERIFY(w.Button("ValignLeft")->isChecked());
    QCOMPARE(w.listed->currentIndex(), 0);

    w.Button("AlignOther")->setChecked(true);
    w.Button("ValignOther")->setChecked(true);
    w.listed->setCurrentIndex(-1);
    TBlock held;
    held.Align = TAlign::Right;
    held.Valign = TAlign::Right;
    held.Listed = TAlign::Centre;
    const TBlock read = w.Read(held);
    QCOMPARE(read.Align, TAlign::Centre);
    QCOMPARE(read.Valign, TAlign::Right);
    QCOMPARE(read.Listed, TAlign::Right);
  }

  // Applying fires each control's change signal once for a changed value and not at all for
  // the value it holds, as its own setter does: the window's handlers run once per change.
  void applyFiresOnlyForChanges() {
    Window w;
    w.binder->Apply(TBlock{});
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // (Not the multi-line text: QPlainTextEdit's own setter fires on every set.)
    const QList<QWidget*> controls = {w.left, w.lines, w.frame, w.colour, w.text, w.picture};
    for (QWidget* control : controls) {
      const QMetaProperty user = control->metaObject()->userProperty();
      QVERIFY2(user.hasNotifySignal(), user.name());
      spies.push_back(std::make_unique<QSignalSpy>(control, user.notifySignal()));
    }
    QSignalSpy align(w.Button("AlignRight"), &QRadioButton::toggled);
    QSignalSpy listed(w.listed, &QComboBox::currentIndexChanged);

    for (int round = 0; round < 2; ++round) {  // the second sets the values held
      w.binder->Apply(Changed());
      for (qsizetype i = 0; i < controls.size(); ++i)
        QVERIFY2(spies[std::size_t(i)]->count() == 1, qPrintable(controls[i]->objectName()));
      QCOMPARE(align.count(), 1);
      QCOMPARE(listed.count(), 1);
    }
  }

  // OnChange names the control of every kind of row whose value changes, for rows bound
  // before and after it, and nothing else for a value set again.
  void onChangeNamesEachChangedControl() {
    for (const bool toldFirst : {true, false}) {
      Window w;
      ControlBinder<TBlock> binder(&w.parent, "block setting");
      QList<QObject*> told;
      const auto tell = [&told](QObject* control) {
        if (!told.contains(control)) told << control;
      };
      if (toldFirst) binder.OnChange(&w.parent, tell);
      for (const Row& row : kRows) binder.Bind(row, NameOf(row), ButtonsOf(NameOf(row)));
      if (!toldFirst) binder.OnChange(&w.parent, tell);
      binder.Apply(Changed());
      // A choice of buttons is named by its first button.
      const QList<QObject*> every{w.left,
                                  w.lines,
                                  w.frame,
                                  w.colour,
                                  w.text,
                                  w.note,
                                  w.picture,
                                  w.listed,
                                  w.Button("AlignLeft"),
                                  w.Button("ValignLeft")};
      for (QObject* control : every)
        QVERIFY2(told.contains(control), qPrintable(control->objectName()));
      QCOMPARE(told.size(), every.size());
      told.clear();
      binder.Apply(Changed());
      // QPlainTextEdit's own setter fires on every set; the window compares designs.
      QCOMPARE(told, QList<QObject*>{w.note});
    }
  }

  // The real field's user property is the value the field holds, to the last bit, for every
  // value of two decimals in its range: written through it and read back, it is the value
  // SetValue stores.
  void realPropertyIsTheValueHeld() {
    RealSpinEdit field;
    const zw::RealFieldSpec spec{"Test", 0, 100};
    field.SetSpec(spec);
    const QMetaProperty user = field.metaObject()->userProperty();
    QCOMPARE(user.metaType(), QMetaType::fromType<zw::Real>());
    int differing = 0;
    for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
      const zw::Real v = zw::Real(hundredths) / 100;
      QVERIFY(user.write(&field, QVariant::fromValue(v)));
      const zw::Real held = user.read(&field).value<zw::Real>();
      if (held != zw::SetRealField(spec, v) || held != field.Value()) ++differing;
    }
    QCOMPARE(differing, 0);
  }
};

QTEST_MAIN(TestControlBinder)
#include "tst_controlbinder.moc"
