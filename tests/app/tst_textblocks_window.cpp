// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The letterhead's text blocks in the main window: the editor on the free-text tab, the
// design file, New, and the preview.

#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "LimitedTextEdit.h"
#include "ModalDriver.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TPaintBox.h"
#include "TextBlocksEditor.h"
#include "document/PaperDesign.h"

namespace {

// Selects `entry` in whichever of the font dialog's lists (faces, styles, sizes) holds it, as
// a click on it would.
bool Choose(QFontDialog* d, const QString& entry) {
  for (QListView* list : d->findChildren<QListView*>()) {
    const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                      entry, 1, Qt::MatchExactly);
    if (hits.isEmpty()) continue;
    list->setCurrentIndex(hits.first());
    return true;
  }
  return false;
}

struct Window {
  TAppServices services;
  TMainForm form{services};
  TextBlocksEditor* editor = form.findChild<TextBlocksEditor*>("TextBlocksEditor");
  QTemporaryDir dir;

  Window() { form.NewBtnClick(); }
  // Replaces the chosen block's text as typing does (keyClicks knows ASCII keys only).
  void Type(const QString& text) {
    editor->TextEdit->selectAll();
    editor->TextEdit->insertPlainText(text);
  }
  std::vector<zw::TextBlock> Blocks() { return form.ReadDesign().TextBlocks; }
};

}  // namespace

class TestTextBlocksWindow : public QObject {
  Q_OBJECT

 private slots:
  void editorStandsOnTheFreeTextTab() {
    Window w;
    QVERIFY(w.editor);
    auto* tabs = w.form.findChild<QTabWidget*>("PageControl2");
    QCOMPARE(tabs->tabText(4), QStringLiteral("Freier Text"));
    QVERIFY(tabs->widget(4)->isAncestorOf(w.editor));
    QCOMPARE(w.editor->title().remove('&'),
             QStringLiteral("Weitere Texte (z. B. Briefkopf mit Name und Anschrift):"));
    // The texts as they read; the access keys are tst_keyboard's.
    QCOMPARE(w.editor->AddBtn->text().remove('&'), QStringLiteral("Hinzufügen"));
    QCOMPARE(w.editor->RemoveBtn->text().remove('&'), QStringLiteral("Entfernen"));
    const QStringList positions{"Am Seitenkopf", "Am Seitenfuß", "Abstand vom oberen Rand",
                                "Abstand vom unteren Rand"};
    for (int i = 0; i < positions.size(); ++i)
      QCOMPARE(w.editor->PositionCombo->itemText(i), positions[i]);
    QCOMPARE(w.editor->AlignCombo->itemText(1), QStringLiteral("Zentriert"));
    // New has no blocks: nothing to edit until one is added.
    QVERIFY(w.Blocks().empty());
    QVERIFY(!w.editor->TextEdit->isEnabled());
    QVERIFY(!w.editor->RemoveBtn->isEnabled());
    // It fits the tab of the window at its size.
    w.form.resize(830, 580);
    tabs->setCurrentIndex(4);
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    const QRect inTab(w.editor->mapTo(tabs->widget(4), QPoint(0, 0)), w.editor->size());
    QVERIFY(tabs->widget(4)->rect().contains(inTab));
    QVERIFY(w.editor->height() >= w.editor->minimumSizeHint().height());
  }

  void addEditAndRemove() {
    Window w;
    QTest::mouseClick(w.editor->AddBtn, Qt::LeftButton);
    QCOMPARE(w.editor->List->count(), 1);
    QCOMPARE(w.editor->List->item(0)->text(), QStringLiteral("(leer)"));
    w.editor->TextEdit->setFocus();
    QTest::keyClicks(w.editor->TextEdit, QStringLiteral("Anna Kowalska"));
    QTest::keyClick(w.editor->TextEdit, Qt::Key_Return);
    w.editor->TextEdit->insertPlainText(QStringLiteral("ul. Źródlana 5"));
    w.editor->PositionCombo->setCurrentIndex(2);
    w.editor->DistanceEd->SetValue(12.5);
    w.editor->AlignCombo->setCurrentIndex(1);
    w.editor->SpacingEd->SetValue(1.25);
    QCOMPARE(w.editor->List->item(0)->text(), QStringLiteral("Anna Kowalska"));
    auto blocks = w.Blocks();
    QCOMPARE(blocks.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(blocks[0].Text),
             QStringLiteral("Anna Kowalska\nul. Źródlana 5"));
    QCOMPARE(blocks[0].Position, zw::TextPosition::FromTop);
    QCOMPARE(double(blocks[0].DistanceMm), 12.5);
    QCOMPARE(blocks[0].Align, zw::TextAlign::Center);
    QCOMPARE(double(blocks[0].LineSpacing), 1.25);
    // Typed as the user types it, with a decimal comma; kept within the row's limits.
    w.editor->DistanceEd->setFocus();
    w.editor->DistanceEd->lineEdit()->selectAll();
    QTest::keyClicks(w.editor->DistanceEd, QStringLiteral("7,5"));
    QCOMPARE(double(w.Blocks()[0].DistanceMm), 7.5);
    w.editor->SpacingEd->lineEdit()->selectAll();
    QTest::keyClicks(w.editor->SpacingEd, QStringLiteral("9"));
    QCOMPARE(double(w.Blocks()[0].LineSpacing), double(zw::kMaxLineSpacing));
    // The distance counts only at a distance from an edge.
    w.editor->PositionCombo->setCurrentIndex(0);
    QVERIFY(!w.editor->DistanceEd->isEnabled());
    w.editor->PositionCombo->setCurrentIndex(3);
    QVERIFY(w.editor->DistanceEd->isEnabled());

    // A second block takes the first one's look, with no text.
    QTest::mouseClick(w.editor->AddBtn, Qt::LeftButton);
    blocks = w.Blocks();
    QCOMPARE(blocks.size(), std::size_t(2));
    QVERIFY(blocks[1].Text.empty());
    QCOMPARE(blocks[1].Align, zw::TextAlign::Center);
    QCOMPARE(w.editor->List->currentRow(), 1);
    w.Type(QStringLiteral("Fußzeile"));
    // Choosing the first shows its values again.
    w.editor->List->setCurrentRow(0);
    QCOMPARE(w.editor->TextEdit->toPlainText(), QStringLiteral("Anna Kowalska\nul. Źródlana 5"));
    QTest::mouseClick(w.editor->RemoveBtn, Qt::LeftButton);
    blocks = w.Blocks();
    QCOMPARE(blocks.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(blocks[0].Text), QStringLiteral("Fußzeile"));
    QCOMPARE(w.editor->TextEdit->toPlainText(), QStringLiteral("Fußzeile"));
  }

  void atMostSixteen() {
    Window w;
    for (int i = 0; i < 20; ++i) w.editor->AddBtn->click();
    QCOMPARE(w.Blocks().size(), zw::kMaxTextBlocks);
    QVERIFY(!w.editor->AddBtn->isEnabled());
    // The button that is off says why.
    QCOMPARE(w.editor->AddBtn->toolTip(), QStringLiteral("Höchstens 16 Blöcke"));
    w.editor->RemoveBtn->click();
    QVERIFY(w.editor->AddBtn->isEnabled());
    QCOMPARE(w.editor->AddBtn->toolTip(), QString());
  }

  // The font through Qt's dialog: the style the user ticks is the block's, Cancel keeps it.
  void fontThroughTheDialog() {
    Window w;
    w.editor->AddBtn->click();
    w.Type(QStringLiteral("Name"));
    bool missed = false;
    bool chosen = false;
    OnNextModal<QFontDialog>(
        [&chosen](QFontDialog* d) {
          chosen = Choose(d, QStringLiteral("Bold")) && Choose(d, QStringLiteral("18"));
          d->accept();
        },
        &missed);
    w.editor->FontBtn->click();
    QVERIFY(!missed);
    QVERIFY(chosen);
    auto block = w.Blocks().at(0);
    QVERIFY(block.Bold);
    QCOMPARE(block.FontSize, 18);
    QVERIFY(w.editor->FontLabel->text().contains(QStringLiteral("18 pt, fett")));
    OnNextModal<QFontDialog>([](QFontDialog* d) {
      Choose(d, QStringLiteral("Bold Italic"));
      d->reject();
    });
    w.editor->FontBtn->click();
    QVERIFY(!w.Blocks().at(0).Italic);
  }

  // Saved and opened as the design file keeps them; New and a classic file have none.
  void fileAndNew() {
    Window w;
    w.editor->AddBtn->click();
    w.Type(QStringLiteral("Γιώργος\nИван"));
    w.editor->AlignCombo->setCurrentIndex(2);
    const auto written = w.Blocks();
    const QString file = w.dir.filePath("brief.zwk");
    w.form.SaveFile(file);
    w.form.NewBtnClick();
    QVERIFY(w.Blocks().empty());
    QCOMPARE(w.editor->List->count(), 0);
    w.form.OpenFile(file);
    QCOMPARE(w.Blocks(), written);
    QCOMPARE(w.editor->List->item(0)->text(), QStringLiteral("Γιώργος"));
    QCOMPARE(w.editor->TextEdit->toPlainText(), QStringLiteral("Γιώργος\nИван"));
  }

  // The editor holds no more of a text than the design file keeps, never half a character of
  // it, and says how much is left; what it shows is what a saved file gives back.
  void textStopsAtWhatTheFileKeeps() {
    Window w;
    w.editor->AddBtn->click();
    LimitedTextEdit* edit = w.editor->TextEdit;
    const auto left = [&w] { return w.editor->TextLeftLabel->text(); };
    QCOMPARE(left(), QStringLiteral("Noch 2048 Byte frei"));
    // 3000 two-byte letters pasted: the 1024 that fit.
    const QChar l(0x142);  // ł
    QGuiApplication::clipboard()->setText(QString(3000, l));
    edit->paste();
    QCOMPARE(edit->toPlainText(), QString(1024, l));
    QCOMPARE(left(), QStringLiteral("Noch 0 Byte frei"));
    // Typed at the limit: nothing goes in.
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->toPlainText(), QString(1024, l));
    // One byte free: a line break goes in, a two-byte letter pasted over nothing does not.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(left(), QStringLiteral("Noch 1 Byte frei"));
    QGuiApplication::clipboard()->setText(QString(l));
    edit->paste();
    QCOMPARE(edit->toPlainText(), QString(1023, l) + QLatin1Char('\n'));
    // A paste over a selection has the selection's room too.
    edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Anna\n") +
                                          QString(2100, QLatin1Char('a')));
    edit->paste();
    QCOMPARE(edit->toPlainText().size(), 2048);
    // A character outside the basic plane (two UTF-16 units, four bytes) is never split.
    QCOMPARE(LimitedTextEdit::CutToBytes(QStringLiteral("a\U0001F58B"), 4), QStringLiteral("a"));
    QCOMPARE(LimitedTextEdit::CutToBytes(QStringLiteral("a\U0001F58B"), 5),
             QStringLiteral("a\U0001F58B"));

    edit->selectAll();
    QGuiApplication::clipboard()->setText(QString(3000, l));
    edit->paste();
    const QString shown = edit->toPlainText();
    const QString file = w.dir.filePath("lang.zwk");
    w.form.SaveFile(file);
    w.form.NewBtnClick();
    w.form.OpenFile(file);
    QCOMPARE(w.editor->TextEdit->toPlainText(), shown);
    QCOMPARE(QString::fromStdString(w.Blocks().at(0).Text), shown);
  }

  // The preview on the print tab shows a block as soon as it is typed.
  void previewFollows() {
    Window w;
    w.form.resize(830, 580);
    auto* tabs = w.form.findChild<QTabWidget*>("PageControl2");
    tabs->setCurrentIndex(5);
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    auto* box = w.form.findChild<TPaintBox*>("PaintBox1");
    w.form.PaintBox1Paint();
    const QImage before = box->grab().toImage();
    w.editor->AddBtn->click();
    w.editor->TextEdit->setPlainText(QStringLiteral("HHHHHHHH"));
    const QImage after = box->grab().toImage();
    QVERIFY(before != after);
    w.editor->TextEdit->clear();
    QCOMPARE(box->grab().toImage(), before);
  }
};

QTEST_MAIN(TestTextBlocksWindow)
#include "tst_textblocks_window.moc"
