// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The design's paper on the print tab: the controls, the preview's page, the design file and
// printing on that paper.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLayout>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "ModalDriver.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TPaintBox.h"
#include "TemporaryHome.h"
#include "UiLanguage.h"
#include "calibration/Calibration.h"
#include "document/PaperDesign.h"
#include "qt/DesignPageLayout.h"
#include "render/PageScale.h"

namespace {

using zw::PageOrientation;
using zw::PageSettings;
using zw::PaperSize;

// A4 with 12-point margins as a 600-dpi PDF printer writing into `file`.
void UseTestPrinter(QPrinter& printer, const QString& file = {}) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setResolution(600);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Point));
}

// The preview's page size for `layout` at 600 dpi on a 96-dpi screen at zoom 100.
QSize PreviewSize(const QPageLayout& layout) {
  const QRect r = layout.paintRectPixels(600);
  const zw::TPageScale s =
      zw::ScreenPageScale({r.width(), r.height(), 600, 600}, 96, 100, zw::TCalibration{});
  return QSize(s.PageWidth, s.PageHeight);
}

QString PdfPageSize(const QString& pdf) {
  QProcess info;
  info.start("pdfinfo", {pdf});
  info.waitForFinished(30000);
  const auto m = QRegularExpression("Page size:\\s+([^\\n]*)")
                     .match(QString::fromUtf8(info.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

struct Window {
  TAppServices services;
  TMainForm form{services};
  QComboBox* paper = form.findChild<QComboBox*>("PaperCombo");
  QComboBox* orientation = form.findChild<QComboBox*>("OrientationCombo");
  TPaintBox* box = form.findChild<TPaintBox*>("PaintBox1");
  QTemporaryDir dir;
  QString file = dir.filePath("zeilwerk.pdf");

  Window() {
    UseTestPrinter(services.CurrentPrinter());
    form.PrintDialog1 = [this](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(file);
      return TMainForm::TPrintDialogResult{true, 1};
    };
  }
  bool ShowPrintTab() {
    form.resize(830, 580);
    form.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(5);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return false;
    form.PaintBox1Paint();
    QCoreApplication::processEvents();
    return true;
  }
  // Chooses an entry as the user does.
  void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  void ChoosePaper(PaperSize p) { Choose(paper, paper->findData(int(p))); }
};

PageSettings Page(PaperSize paper, PageOrientation o, zw::Real w = 210, zw::Real h = 297) {
  return {paper, o, w, h};
}

}  // namespace

class TestPageWindow : public QObject {
  Q_OBJECT

 private slots:
  void controlsAndNew() {
    Window w;
    QVERIFY(w.paper && w.orientation);
    QCOMPARE(w.paper->count(), int(zw::NamedPapers().size()) + 2);
    QCOMPARE(w.paper->itemText(0), QStringLiteral("Vom Drucker"));
    QCOMPARE(w.paper->itemText(w.paper->count() - 1), QStringLiteral("Benutzerdefiniert..."));
    const int halfLetter = w.paper->findData(int(PaperSize::HalfLetter));
    QCOMPARE(w.paper->itemText(halfLetter), QStringLiteral("Half Letter"));
    QCOMPARE(w.paper->itemData(halfLetter, Qt::ToolTipRole).toString(),
             QStringLiteral("5,5 × 8,5 Zoll"));
    QCOMPARE(w.orientation->itemText(0), QStringLiteral("Hochformat"));
    QCOMPARE(w.orientation->itemText(1), QStringLiteral("Querformat"));
    // The printer's page at start, its orientation off.
    QCOMPARE(w.form.ReadDesign().PageSetup, PageSettings{});
    QVERIFY(!w.orientation->isEnabled());

    w.ChoosePaper(PaperSize::A5);
    QVERIFY(w.orientation->isEnabled());
    w.Choose(w.orientation, 1);
    QCOMPARE(w.form.ReadDesign().PageSetup, Page(PaperSize::A5, PageOrientation::Landscape));

    w.form.NewBtnClick();
    QCOMPARE(w.paper->currentIndex(), 0);
    QVERIFY(!w.orientation->isEnabled());
    QCOMPARE(w.form.ReadDesign().PageSetup, PageSettings{});
  }

  // Between "Drucker kalibrieren" and "Zoom:", which stay where they are at the window's size.
  void controlsFitTheRow() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    const auto right = [&w](const char* name) {
      QWidget* c = w.form.findChild<QWidget*>(name);
      return c->mapTo(&w.form, QPoint(c->width(), 0)).x();
    };
    const auto left = [&w](const char* name) {
      return w.form.findChild<QWidget*>(name)->mapTo(&w.form, QPoint(0, 0)).x();
    };
    QVERIFY(right("KalBtn") < left("PaperLabel"));
    QVERIFY(right("PaperCombo") < left("OrientationCombo"));
    QVERIFY(right("OrientationCombo") < left("Label36"));
    // The window keeps its classic outer size of 830 pixels: the row needs no more.
    QVERIFY2(w.form.minimumSizeHint().width() <= 830,
             qPrintable(QString::number(w.form.minimumSizeHint().width())));
  }

  // The paper's field is as wide as its widest entry, a custom sheet's size too, where the row
  // has room at the classic window width (English); the row's classic controls stay where they
  // are without the paper's controls. Where the field is narrower (German), the list opens wide
  // enough for every entry and the tool tip names the sheet's size.
  void paperFieldShowsEveryEntryWhole_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("roomInTheRow");
    QTest::newRow("de") << false << false;
    QTest::newRow("en") << true << true;
  }
  void paperFieldShowsEveryEntryWhole() {
    QFETCH(bool, english);
    QFETCH(bool, roomInTheRow);
    // The English translators go with the test.
    const auto german = qScopeGuard([] { qDeleteAll(qApp->findChildren<QTranslator*>()); });
    if (english) QVERIFY(InstallUiTranslations(*qApp, UiLanguage::English));
    Window w;
    QVERIFY(w.ShowPrintTab());
    QCOMPARE(w.paper->itemText(0), english ? QString("From printer") : QString("Vom Drucker"));
    const auto places = [&w] {
      w.form.findChild<QWidget*>("PrintStrip")->layout()->activate();
      QStringList shown;
      for (const char* name : {"PrintBtn", "SetupBtn", "KalBtn", "Label36", "ZoomEd"}) {
        auto* c = w.form.findChild<QWidget*>(name);
        const QRect r(c->mapTo(&w.form, QPoint(0, 0)), c->size());
        shown << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(name)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
      }
      return shown;
    };
    const QList<QWidget*> added{w.form.findChild<QWidget*>("PaperLabel"), w.paper, w.orientation};
    for (QWidget* c : added) c->hide();
    const QStringList classic = places();
    for (QWidget* c : added) c->show();
    QCOMPARE(places(), classic);

    // While the size is asked, the field shows the paper chosen before, not the entry that asks.
    QString shownWhileAsked;
    OnNextModal<QDialog>([&w, &shownWhileAsked](QDialog* d) {
      shownWhileAsked = w.paper->currentText();
      d->findChild<RealSpinEdit*>("PaperWidthEd")->SetValue(200.5L);
      d->findChild<RealSpinEdit*>("PaperHeightEd")->SetValue(297);
      d->accept();
    });
    w.ChoosePaper(PaperSize::Custom);
    QCOMPARE(shownWhileAsked, english ? QString("From printer") : QString("Vom Drucker"));
    const QString sheet = QStringLiteral("200,5×297\u202Fmm");
    QCOMPARE(w.paper->currentText(), sheet);
    QCOMPARE(places(), classic);
    QVERIFY2(w.form.width() <= 830 && w.form.minimumSizeHint().width() <= 830,
             qPrintable(QString::number(w.form.minimumSizeHint().width())));
    QVERIFY(w.paper->toolTip().endsWith(sheet));

    QStyleOptionComboBox option;
    option.initFrom(w.paper);
    const int room =
        w.paper->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w.paper)
            .width();
    // The custom sheet chosen shows whole in the field in both languages.
    QVERIFY2(w.paper->fontMetrics().horizontalAdvance(sheet) <= room,
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(w.paper->fontMetrics().horizontalAdvance(sheet))
                            .arg(room)));
    w.paper->showPopup();
    QTRY_VERIFY(w.paper->view()->isVisible());
    const int listRoom = w.paper->view()->viewport()->width();
    w.paper->hidePopup();
    QStringList cut;
    for (int i = 0; i < w.paper->count(); ++i) {
      const int needs = w.paper->fontMetrics().horizontalAdvance(w.paper->itemText(i));
      if (needs > listRoom) cut << QStringLiteral("in the list: ") + w.paper->itemText(i);
      if (roomInTheRow && needs > room)
        cut << QStringLiteral("in the field: ") + w.paper->itemText(i);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

  void customSizeIsAsked() {
    Window w;
    w.ChoosePaper(PaperSize::Letter);
    bool missed = false;
    OnNextModal<QDialog>(
        [](QDialog* d) {
          d->findChild<RealSpinEdit*>("PaperWidthEd")->SetValue(100);
          d->findChild<RealSpinEdit*>("PaperHeightEd")->SetValue(1500);  // beyond the limit
          d->accept();
        },
        &missed);
    w.ChoosePaper(PaperSize::Custom);
    QVERIFY(!missed);
    QCOMPARE(w.form.ReadDesign().PageSetup,
             Page(PaperSize::Custom, PageOrientation::Portrait, 100, 1000));
    QCOMPARE(w.paper->toolTip(), QStringLiteral("Das Papierformat, auf dem das Design gedruckt "
                                                "wird: 100×1000\u202Fmm"));

    // Asked again with the size it has; Abbrechen keeps the paper chosen before.
    w.ChoosePaper(PaperSize::A6);
    zw::Real offered = 0;
    OnNextModal<QDialog>(
        [&offered](QDialog* d) {
          offered = d->findChild<RealSpinEdit*>("PaperHeightEd")->Value();
          d->reject();
        },
        &missed);
    w.ChoosePaper(PaperSize::Custom);
    QVERIFY(!missed);
    QCOMPARE(double(offered), 1000.0);
    QCOMPARE(w.form.ReadDesign().PageSetup.Paper, PaperSize::A6);

    // The custom sheet has its entry, its size, after the one that asks; choosing it asks
    // nothing. A design's custom sheet shows there too.
    QCOMPARE(w.paper->count(), int(zw::NamedPapers().size()) + 3);
    QCOMPARE(w.paper->itemText(w.paper->count() - 1), QStringLiteral("100×1000\u202Fmm"));
    bool asked = false;
    OnNextModal<QDialog>(
        [&asked](QDialog* d) {
          asked = true;
          d->reject();
        },
        nullptr, 0);
    w.Choose(w.paper, w.paper->count() - 1);
    QTest::qWait(50);
    QVERIFY(!asked);
    QCOMPARE(w.form.ReadDesign().PageSetup,
             Page(PaperSize::Custom, PageOrientation::Portrait, 100, 1000));
    zw::TPaperDesign d = zw::NewDesign();
    d.PageSetup = Page(PaperSize::Custom, PageOrientation::Landscape, 120.5L, 180);
    w.form.ApplyDesign(d);
    QCOMPARE(w.paper->count(), int(zw::NamedPapers().size()) + 3);
    QCOMPARE(w.paper->currentText(), QStringLiteral("120,5×180\u202Fmm"));
    QCOMPARE(w.form.ReadDesign().PageSetup, d.PageSetup);
  }

  void designFileCarriesThePage() {
    TemporaryHome home;
    QVERIFY(home.IsValid());
    const QString path = QDir(home.Path()).filePath("page.zwk");
    const PageSettings custom = Page(PaperSize::Custom, PageOrientation::Landscape, 120.5L, 180);
    {
      Window w;
      zw::TPaperDesign d = zw::NewDesign();
      d.PageSetup = custom;
      w.form.ApplyDesign(d);
      QCOMPARE(w.form.ReadDesign().PageSetup, custom);
      w.form.SaveFile(path);
      QVERIFY(QFile::exists(path));
    }
    Window w;
    w.ChoosePaper(PaperSize::Tabloid);
    w.form.OpenFile(path);
    QCOMPARE(w.form.ReadDesign().PageSetup, custom);
    QCOMPARE(w.orientation->currentText(), QStringLiteral("Querformat"));
    QVERIFY(w.orientation->isEnabled());
  }

  // The preview shows the design's page on the printer: its size, turned, with the printer's
  // margins for it; the printer keeps its own page.
  void previewShowsTheDesignsPage() {
    Window w;
    QVERIFY(w.ShowPrintTab());
    QPrinter& printer = w.services.CurrentPrinter();
    const QPageLayout own = printer.pageLayout();
    QTRY_COMPARE(w.box->size(), PreviewSize(own));

    w.ChoosePaper(PaperSize::A5);
    w.Choose(w.orientation, 1);
    QCoreApplication::processEvents();
    const QPageLayout a5 =
        zw::DesignPageLayout(printer, Page(PaperSize::A5, PageOrientation::Landscape)).Layout;
    QTRY_COMPARE(w.box->size(), PreviewSize(a5));
    QVERIFY(w.box->width() > w.box->height());
    QVERIFY(PreviewSize(a5) != PreviewSize(own));
    QCOMPARE(printer.pageLayout(), own);

    // Back to the printer's page.
    w.Choose(w.paper, 0);
    QTRY_COMPARE(w.box->size(), PreviewSize(own));
  }

  void printingUsesTheDesignsPaper() {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("pdfinfo is needed");
    Window w;
    QPrinter& printer = w.services.CurrentPrinter();
    zw::TPaperDesign d = zw::NewDesign();
    d.PageSetup = Page(PaperSize::A5, PageOrientation::Landscape);
    w.form.ApplyDesign(d);
    w.form.PrintBtnClick();
    QVERIFY(QFile::exists(w.file));
    QVERIFY2(PdfPageSize(w.file).startsWith("595.276 x 419.528 pts"),
             qPrintable(PdfPageSize(w.file)));
    // The printer the user set up keeps its paper.
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
  }

  // A printer that cannot take the paper: the user is asked; Nein prints nothing, Ja prints
  // on the printer's own paper.
  void paperNotTakenIsAsked_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Nein") << false;
    QTest::newRow("Ja") << true;
  }
  void paperNotTakenIsAsked() {
    QFETCH(bool, yes);
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("pdfinfo is needed");
    Window w;
    int asked = 0;
    w.form.DesignPage1 = [&asked](QPrinter& p, const PageSettings& page) {
      zw::DesignPage answer = zw::DesignPageLayout(p, page);
      // Only the print asks with a paper of its own; the preview may ask as well.
      if (page.Paper != PaperSize::Printer) {
        answer.Supported = false;
        ++asked;
      }
      return answer;
    };
    zw::TPaperDesign d = zw::NewDesign();
    d.PageSetup = Page(PaperSize::Tabloid, PageOrientation::Landscape);
    w.form.ApplyDesign(d);

    QString text;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
      }
    });
    watch.start(10);
    w.form.PrintBtnClick();
    watch.stop();
    QVERIFY(asked > 0);
    QCOMPARE(text, QStringLiteral("Der Drucker \"PDF-Datei\" kann nicht auf dem Papier des Designs "
                                  "(Tabloid im Querformat) drucken.\n"
                                  "Soll stattdessen auf dem Papier gedruckt werden, das am "
                                  "Drucker eingestellt ist?"));
    QCOMPARE(QFile::exists(w.file), yes);
    if (yes)
      QVERIFY2(PdfPageSize(w.file).startsWith("595.276 x 841.89 pts (A4)"),
               qPrintable(PdfPageSize(w.file)));
    QCOMPARE(w.services.CurrentPrinter().pageLayout().pageSize().id(), QPageSize::A4);
  }
};

QTEST_MAIN(TestPageWindow)
#include "tst_page_window.moc"
