// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "ExportDialog.h"
#include "FileDialogDriver.h"
#include "ModalDriver.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TemporaryHome.h"
#include "calibration/FixedCalibration.h"
#include "document/DesignFields.h"
#include "qt/SheetExport.h"
#include "tests/support/SmallTmpfs.h"
#include "tests/support/qt/PdfTools.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// An A5 sheet with uneven margins: the page as the printer has it.
QPageLayout PrinterLayout() {
  return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(12, 7, 5, 9),
                     QPageLayout::Millimeter);
}

// The page size pdfinfo reads, in points.
QSizeF PdfPageSize(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished()) return {};
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                     .match(QString::fromUtf8(info.readAllStandardOutput()));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The window with the services' printer on an A5 sheet at `resolution`, writing PDF (no
// print queue is asked).
struct Window {
  TemporaryHome home;
  TAppServices services;
  TMainForm form{services};

  explicit Window(int resolution = 150) {
    QPrinter& printer = services.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(PrinterLayout());
    printer.setResolution(resolution);
  }
};

// What the export dialog showed when it was answered.
struct Shown {
  bool dpiOnForPngOnly = false;
  bool copiesOnForPdfOnly = false;
  QString note;
};

// Answers the export dialog (`format`, a PNG's `dpi`, a PDF's `copies`), then the file dialog
// with `file`, saying yes to Qt's question when the file exists.
void AnswerExport(ExportFormat format, int dpi, int copies, const QString& file, Shown* shown,
                  bool* missed) {
  OnNextModal<ExportDialog>(
      [=](ExportDialog* d) {
        auto* pdf = d->findChild<QRadioButton*>(QStringLiteral("PdfRadio"));
        auto* svg = d->findChild<QRadioButton*>(QStringLiteral("SvgRadio"));
        auto* png = d->findChild<QRadioButton*>(QStringLiteral("PngRadio"));
        auto* dpiEdit = d->findChild<QSpinBox*>(QStringLiteral("DpiEdit"));
        auto* copiesEdit = d->findChild<QSpinBox*>(QStringLiteral("CopiesEdit"));
        if (shown) {
          png->click();
          const bool dpiOnPng = dpiEdit->isEnabled() && !copiesEdit->isEnabled();
          svg->click();
          const bool svgOff = !dpiEdit->isEnabled() && !copiesEdit->isEnabled();
          pdf->click();
          shown->dpiOnForPngOnly = dpiOnPng && svgOff && !dpiEdit->isEnabled();
          shown->copiesOnForPdfOnly = dpiOnPng && svgOff && copiesEdit->isEnabled();
          shown->note = d->findChild<QLabel*>(QStringLiteral("CalibrationNote"))->text();
        }
        (format == ExportFormat::Pdf ? pdf : format == ExportFormat::Svg ? svg : png)->click();
        dpiEdit->setValue(dpi);
        copiesEdit->setValue(copies);
        OnNextModal<QFileDialog>([file](QFileDialog* f) {
          if (QFile::exists(file)) {
            OnNextModal<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); });
          }
          ChooseFile(f, file);
        });
        d->accept();
      },
      missed);
}

// Runs `act`, answering every message box that shows with `answer` and keeping their texts.
QStringList BoxesOf(const std::function<void()>& act,
                    QMessageBox::StandardButton answer = QMessageBox::Ok) {
  QStringList shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Qt's own question before replacing a file belongs to the file dialog's driver.
    if (!box || qobject_cast<QFileDialog*>(box->parentWidget())) return;
    shown << box->text();
    if (QAbstractButton* b = box->button(answer)) {
      b->click();
    } else {
      box->accept();
    }
  });
  watch.start(10);
  act();
  return shown;
}

}  // namespace

class TestExport : public QObject {
  Q_OBJECT

 private slots:
  void theButtonHasAnIcon() {
    Window w;
    auto* button = w.form.findChild<QToolButton*>(QStringLiteral("ExportBtn"));
    QVERIFY(button);
    QVERIFY(!button->icon().isNull());
  }

  // Each format through the dialogs: the sheet of the printer's page, in its format.
  void exportsEachFormat_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("pdf") << int(ExportFormat::Pdf);
    QTest::newRow("svg") << int(ExportFormat::Svg);
    QTest::newRow("png") << int(ExportFormat::Png);
  }
  void exportsEachFormat() {
    QFETCH(int, format);
    const auto f = ExportFormat(format);
    Window w;
    const QString file = QDir(TemporaryHome::Documents()).filePath("blatt." + ExportSuffix(f));
    Shown shown;
    bool missed = true;
    AnswerExport(f, 100, 3, file, &shown, &missed);
    const QStringList boxes = BoxesOf([&] { w.form.ExportBtnClick(); });
    QVERIFY(!missed);
    QCOMPARE(boxes, QStringList());
    QVERIFY(shown.dpiOnForPngOnly);
    QVERIFY(shown.copiesOnForPdfOnly);
    QVERIFY2(shown.note.contains("Kalibrierung") && shown.note.contains("wahren Größe"),
             qPrintable(shown.note));
    QVERIFY(QFile::exists(file));
    switch (f) {
      case ExportFormat::Pdf: {
        if (!zw::test::HavePdfTools()) QSKIP("poppler's tools are not installed");
        QCOMPARE(zw::test::PdfPageCount(file), std::optional<int>(3));
        // The sheet to the fraction of a point, not in Qt's whole points.
        const QSizeF want = PrinterLayout().fullRect(QPageLayout::Millimeter).size() * 72 / 25.4;
        const QSizeF got = PdfPageSize(file);
        QVERIFY2(
            qAbs(got.width() - want.width()) < 0.01 && qAbs(got.height() - want.height()) < 0.01,
            qPrintable(QString("%1 x %2").arg(got.width()).arg(got.height())));
        // A page without pictures is vectors only.
        QVERIFY(zw::test::PdfImageUses(file).empty());
        break;
      }
      case ExportFormat::Svg: {
        QSvgRenderer svg(file);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF().size(), QSizeF(148, 210));
        QVERIFY(ReadAll(file).contains("width=\"148mm\" height=\"210mm\""));
        break;
      }
      case ExportFormat::Png: {
        QImage png(file);
        QCOMPARE(png.size(), PrinterLayout().fullRectPixels(100).size());
        QCOMPARE(png.dotsPerMeterX(), 3937);  // 100 dpi
        QCOMPARE(png.dotsPerMeterY(), 3937);
        break;
      }
    }
  }

  // The window's calibration moves the printed page; the export is the same with or without.
  // The file offered: a design of the user's file beside it under its name; one of no file
  // (new, or a ready design) in the folder of the last export, else where designs are saved.
  void offersTheDesignsNameAndFolder_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("offered");  // below the home folder
    QTest::newRow("new") << "new" << int(ExportFormat::Pdf) << "Documents/Zeilwerk.pdf";
    QTest::newRow("new, exported before")
        << "exported" << int(ExportFormat::Svg) << "Ausgaben/Zeilwerk.svg";
    QTest::newRow("opened") << "opened" << int(ExportFormat::Png) << "Briefe/Brief.2026.png";
    QTest::newRow("saved as") << "saved" << int(ExportFormat::Pdf) << "Entwürfe/Karo.pdf";
    QTest::newRow("opened, then New")
        << "opened new" << int(ExportFormat::Pdf) << "Documents/Zeilwerk.pdf";
  }
  void offersTheDesignsNameAndFolder() {
    QFETCH(QString, how);
    QFETCH(int, format);
    QFETCH(QString, offered);
    Window w;
    const QDir home(w.home.Path());
    QVERIFY(home.mkpath("Briefe") && home.mkpath("Entwürfe") && home.mkpath("Ausgaben"));
    // Where an installed program saves designs (the test runs as a portable copy).
    w.form.SaveDialog1Dir = TemporaryHome::Documents() + QLatin1Char('/');
    const QString letter = home.filePath("Briefe/Brief.2026.zwk");
    w.form.SaveFile(letter);
    QVERIFY(QFile::exists(letter));
    if (how.startsWith("opened")) w.form.OpenFile(letter);
    if (how == "opened new") w.form.NewBtnClick();
    if (how == "exported") w.form.ExportDir = home.filePath("Ausgaben");
    if (how == "saved") {
      OnNextModal<QFileDialog>(
          [&home](QFileDialog* f) { ChooseFile(f, home.filePath("Entwürfe/Karo.zwk")); });
      w.form.SaveAsBtnClick();
      QVERIFY(QFile::exists(home.filePath("Entwürfe/Karo.zwk")));
    }
    QString shown;
    bool missed = true;
    OnNextModal<ExportDialog>(
        [&shown, format](ExportDialog* d) {
          const char* radio[] = {"PdfRadio", "SvgRadio", "PngRadio"};
          d->findChild<QRadioButton*>(radio[format])->click();
          OnNextModal<QFileDialog>([&shown](QFileDialog* f) {
            shown = OfferedFile(f);
            f->reject();
          });
          d->accept();
        },
        &missed);
    w.form.ExportBtnClick();
    QVERIFY(!missed);
    QCOMPARE(QDir::cleanPath(shown), QDir::cleanPath(home.filePath(offered)));
  }

  void theCalibrationIsLeftOut() {
    Window w;
    const zw::FixedCalibration shifted(zw::TCalibration{3, 2, 98, 103});
    QByteArray exported[2];
    for (int i = 0; i < 2; ++i) {
      w.services.SetCalibrationSource(i == 0 ? &shifted : nullptr);
      const QString file = QDir(TemporaryHome::Documents()).filePath(QString("kal%1.png").arg(i));
      bool missed = true;
      AnswerExport(ExportFormat::Png, 100, 1, file, nullptr, &missed);
      w.form.ExportBtnClick();
      QVERIFY(!missed);
      exported[i] = ReadAll(file);
    }
    w.services.SetCalibrationSource(nullptr);
    QVERIFY(exported[0].startsWith("\x89PNG"));
    QCOMPARE(exported[0], exported[1]);
    // ... where the calibrated page would differ.
    const zw::ExportSheet sheet = zw::SheetOfLayout(PrinterLayout(), 100);
    const auto calibrated = zw::SheetPng(sheet, shifted, w.form.ReadDesign(), {}, {});
    QVERIFY(calibrated);
    QVERIFY(calibrated.value() != exported[0]);
  }

  // A read-only file is replaced only after the program's own question, as a design file is.
  void aReadOnlyFileIsReplacedOnlyAfterAsking_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void aReadOnlyFileIsReplacedOnlyAfterAsking() {
    QFETCH(bool, replace);
    Window w;
    const QString file = QDir(TemporaryHome::Documents()).filePath("schreibgeschuetzt.svg");
    QVERIFY(WriteAll(file, "alt"));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
    bool missed = true;
    AnswerExport(ExportFormat::Svg, 300, 1, file, nullptr, &missed);
    const QStringList boxes =
        BoxesOf([&] { w.form.ExportBtnClick(); }, replace ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(!missed);
    QCOMPARE(boxes, QStringList{QString("%1 ist schreibgeschützt.\nSoll sie trotzdem "
                                        "überschrieben werden?")
                                    .arg(file)});
    QCOMPARE(ReadAll(file).startsWith("<?xml"), replace);
    if (!replace) QCOMPARE(ReadAll(file), QByteArray("alt"));
  }

  // A file that cannot be written (a full disk) is reported and the earlier one stays.
  void aFailedWriteKeepsTheEarlierFile_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("pdf") << int(ExportFormat::Pdf);
    QTest::newRow("svg") << int(ExportFormat::Svg);
    QTest::newRow("png") << int(ExportFormat::Png);
  }
  void aFailedWriteKeepsTheEarlierFile() {
    QFETCH(int, format);
    const auto f = ExportFormat(format);
    zw::test::SmallTmpfs disk;
    if (!disk.Mounted()) QSKIP(disk.Reason().c_str());
    Window w;
    const QString file = QString::fromStdString(disk / ("voll." + ExportSuffix(f).toStdString()));
    QVERIFY(WriteAll(file, "earlier"));
    disk.Fill();
    bool missed = true;
    AnswerExport(f, 100, 1, file, nullptr, &missed);
    const QStringList boxes = BoxesOf([&] { w.form.ExportBtnClick(); });
    QVERIFY(!missed);
    QCOMPARE(boxes, QStringList{QString("Die Datei \"%1\" konnte nicht geschrieben werden: Der "
                                        "Datenträger ist voll. Eine frühere Datei dieses "
                                        "Namens bleibt erhalten.")
                                    .arg(file)});
    QCOMPARE(ReadAll(file), QByteArray("earlier"));
  }

  // A long export shows its progress and can be cancelled; cancelled, it writes nothing and
  // says nothing.
  void aLongExportCanBeCancelled() {
    Window w(1200);
    QImage texture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y)
      for (int x = 0; x < texture.width(); ++x)
        texture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 90));
    const QString texturePath = QDir(w.home.Path()).filePath("texture.png");
    QVERIFY(texture.save(texturePath));
    zw::TPaperDesign design = zw::NewDesign();
    design.FilenameEdit2 = texturePath.toStdString();
    design.LineMerge = zw::TLineMerge::lmCombine;
    w.form.ApplyDesign(design);
    const QString file = QDir(TemporaryHome::Documents()).filePath("lang.pdf");
    QVERIFY(WriteAll(file, "earlier export"));
    bool missed = true;
    bool progressMissed = true;
    bool formWasOff = false;
    AnswerExport(ExportFormat::Pdf, 300, 20, file, nullptr, &missed);
    OnNextModal<QProgressDialog>(
        [&](QProgressDialog* progress) {
          formWasOff = w.form.Printing();
          progress->findChild<QPushButton*>()->click();
        },
        &progressMissed);
    const QStringList boxes = BoxesOf([&] { w.form.ExportBtnClick(); });
    QVERIFY(!missed);
    QVERIFY(!progressMissed);
    QVERIFY(formWasOff);
    QVERIFY(!w.form.Printing());
    QCOMPARE(boxes, QStringList());
    QCOMPARE(ReadAll(file), QByteArray("earlier export"));
  }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
