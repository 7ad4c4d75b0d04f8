// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The letterhead and the lines in the main window: the box that draws the lines through the
// text blocks (its place, its access key in German and English, Tab, New and the file) and
// the preview, whose lines keep clear of the blocks until the box is ticked.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include "TAppServices.h"
#include "TMainForm.h"
#include "TPaintBox.h"
#include "TemporaryHome.h"
#include "TextBlocksEditor.h"
#include "document/PaperDesign.h"
#include "qt/PageRenderer.h"
#include "render/ComposePage.h"
#include "render/PageScale.h"

namespace {

constexpr int kFreeTextTab = 4;
constexpr int kPrintTab = 5;

// A4 with 12-point margins as a 600-dpi PDF printer.
void UseTestPrinter(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Point));
}

struct Window {
  TAppServices services;
  TMainForm form{services};
  QCheckBox* through = form.findChild<QCheckBox*>("LinesThroughTextBlocksCheck");
  TextBlocksEditor* editor = form.findChild<TextBlocksEditor*>("TextBlocksEditor");
  TPaintBox* box = form.findChild<TPaintBox*>("PaintBox1");

  Window() {
    UseTestPrinter(services.CurrentPrinter());
    form.NewBtnClick();
  }
  bool Show(int tab) {
    form.resize(830, 580);
    form.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(tab);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return false;
    QCoreApplication::processEvents();
    return true;
  }
  QImage Shown() const { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QImage Composed() {
    QPrinter& printer = services.CurrentPrinter();
    const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    const zw::TPageScale scale =
        zw::ScreenPageScale({r.width(), r.height(), printer.resolution(), printer.resolution()}, 96,
                            100, services.Calibration());
    return zw::RenderPageToImage(scale, form.ReadDesign(), form.LogoDib, form.TextureDib)
        .convertToFormat(QImage::Format_RGB32);
  }
};

// The access keys of every control the window shows now: buttons, labels with a buddy,
// group titles and tab titles.
QList<QChar> ShownAccessKeys(QWidget& window) {
  QStringList texts;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) texts << l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
  }
  QList<QChar> keys;
  for (const QString& text : texts) {
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('&'), i + 2)) {
      if (text[i + 1] != QLatin1Char('&')) keys << text[i + 1].toLower();
    }
  }
  return keys;
}

QChar AccessKeyOf(const QString& text) {
  const qsizetype i = text.indexOf(QLatin1Char('&'));
  return i >= 0 && i + 1 < text.size() ? text[i + 1].toLower() : QChar();
}

// Blue lines, black texts.
bool IsMark(QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }
bool IsInk(QRgb p) { return !IsMark(p) && qGray(p) < 128; }

// The first and last row of `page` in [top, bottom) with a pixel `is` takes; -1 for none.
template <class Is>
std::pair<int, int> RowsOf(const QImage& page, Is is, int top, int bottom) {
  std::pair<int, int> rows{-1, -1};
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (!is(page.pixel(x, y))) continue;
      if (rows.first < 0) rows.first = y;
      rows.second = y;
      break;
    }
  }
  return rows;
}

zw::TPaperDesign LinedLetterhead() {
  zw::TPaperDesign d = zw::NewDesign();
  d.LineColorCombo = zw::Rgb(0, 0, 220);
  d.BorderLineColorCombo = zw::Rgb(0, 0, 220);
  d.Edit1.clear();
  zw::TextBlock head;
  head.Text = "Anna Kowalska\nHauptstraße 12";
  head.Align = zw::TextAlign::Center;
  head.FontName = "Liberation Serif";
  head.FontSize = 16;
  zw::TextBlock foot = head;
  foot.Text = "IBAN DE00 0000 0000";
  foot.Position = zw::TextPosition::Foot;
  d.TextBlocks = {head, foot};
  return d;
}

}  // namespace

class TestLetterheadWindow : public QObject {
  Q_OBJECT

 private slots:
  void boxBelowTheBlocksOnTheFreeTextTab() {
    Window w;
    QVERIFY(w.through && w.editor);
    auto* tabs = w.form.findChild<QTabWidget*>("PageControl2");
    QVERIFY(tabs->widget(kFreeTextTab)->isAncestorOf(w.through));
    QCOMPARE(w.through->text(), QStringLiteral("Linienmuster auch durch diese Texte &zeichnen"));
    QVERIFY(!w.through->isChecked());
    QVERIFY(w.Show(kFreeTextTab));
    QVERIFY(w.through->isVisible());
    QVERIFY(w.editor->mapTo(&w.form, QPoint(0, w.editor->height())).y() <=
            w.through->mapTo(&w.form, QPoint(0, 0)).y());
    QVERIFY(w.through->width() >= w.through->sizeHint().width());

    w.through->click();
    QVERIFY(w.form.ReadDesign().LinesThroughTextBlocks);
    zw::TPaperDesign d = zw::NewDesign();
    w.form.ApplyDesign(d);
    QVERIFY(!w.through->isChecked());
    d.LinesThroughTextBlocks = true;
    w.form.ApplyDesign(d);
    QVERIFY(w.through->isChecked());
    w.form.NewBtnClick();
    QVERIFY(!w.through->isChecked());
    QVERIFY(!w.form.ReadDesign().LinesThroughTextBlocks);
  }

  // Alt and its key ticks the box, which no other control on the tab shares; Tab reaches it
  // right after the blocks' controls.
  void byKeyboard() {
    Window w;
    QVERIFY(w.Show(kFreeTextTab));
    const QChar key = AccessKeyOf(w.through->text());
    QCOMPARE(key, QChar(u'z'));
    QCOMPARE(ShownAccessKeys(w.form).count(key), 1);
    // An access key clicks the button as a mouse would, pressed for a moment.
    QTest::keyClick(&w.form, Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(w.through->isChecked());
    QVERIFY(w.form.ReadDesign().LinesThroughTextBlocks);
    QTest::keyClick(&w.form, Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(!w.form.ReadDesign().LinesThroughTextBlocks);

    w.editor->AddBtn->click();  // a block to edit: its font button takes focus then
    w.editor->FontBtn->setFocus();
    QTRY_VERIFY(w.editor->FontBtn->hasFocus());
    QTest::keyClick(w.editor->FontBtn, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.through));
    QTest::keyClick(w.through, Qt::Key_Space);
    QVERIFY(w.form.ReadDesign().LinesThroughTextBlocks);
  }

  void englishTextAndKey() {
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/zeilwerk_en.qm")));
    QCoreApplication::installTranslator(&english);
    {
      Window w;
      QVERIFY(w.Show(kFreeTextTab));
      QCOMPARE(w.through->text(), QStringLiteral("Dra&w the ruling through these texts too"));
      const QChar key = AccessKeyOf(w.through->text());
      QCOMPARE(ShownAccessKeys(w.form).count(key), 1);
      QTest::keyClick(&w.form, Qt::Key_W, Qt::AltModifier);
      QTRY_VERIFY(w.form.ReadDesign().LinesThroughTextBlocks);
    }
    QCoreApplication::removeTranslator(&english);
  }

  // The preview composes the page as printed: the lines and margin lines start the gap below
  // the head's text and end the gap above the foot's; ticking the box draws them through.
  void previewKeepsTheLinesClear() {
    Window w;
    w.form.ApplyDesign(LinedLetterhead());
    QVERIFY(w.Show(kPrintTab));
    w.form.PaintBox1Paint();
    QCoreApplication::processEvents();
    const QImage clear = w.Shown();
    QCOMPARE(clear, w.Composed());
    const int h = clear.height();
    const auto head = RowsOf(clear, IsInk, 0, h / 2);
    const auto foot = RowsOf(clear, IsInk, h / 2, h);
    const auto marks = RowsOf(clear, IsMark, 0, h);
    QVERIFY(head.first >= 0 && foot.first >= 0 && marks.first >= 0);
    const int gap = int(zw::kTextBlockLineGapMm * 96 / 25.4);
    QVERIFY2(marks.first - head.second > gap,
             qPrintable(QStringLiteral("%1 %2").arg(marks.first).arg(head.second)));
    QVERIFY(foot.first - marks.second > gap);
    // No further than a line (9 mm) and the text's descent.
    QVERIFY(marks.first - head.second < gap + int(13 * 96 / 25.4));

    w.through->click();
    QCoreApplication::processEvents();
    const QImage through = w.Shown();
    QCOMPARE(through, w.Composed());
    QVERIFY(RowsOf(through, IsMark, head.first, head.second + 1).first >= 0);
    QVERIFY(RowsOf(through, IsMark, foot.first, foot.second + 1).first >= 0);
  }

  void designFileCarriesTheBox() {
    TemporaryHome home;
    QVERIFY(home.IsValid());
    const QString on = QDir(home.Path()).filePath("through.zwk");
    const QString off = QDir(home.Path()).filePath("clear.zwk");
    {
      Window w;
      w.form.ApplyDesign(LinedLetterhead());
      w.form.SaveFile(off);
      w.through->click();
      w.form.SaveFile(on);
    }
    Window w;
    w.form.OpenFile(on);
    QVERIFY(w.through->isChecked());
    QCOMPARE(w.form.ReadDesign().TextBlocks.size(), std::size_t(2));
    w.form.OpenFile(off);
    QVERIFY(!w.through->isChecked());
  }
};

QTEST_MAIN(TestLetterheadWindow)
#include "tst_letterhead_window.moc"
