// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <csignal>

#include "FilenameEdit.h"
#include "ModalDriver.h"
#include "PermissionBitsCount.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TemporaryHome.h"
#include "tests/support/DesignFileBytes.h"
#include "tests/support/DesignFixtures.h"

namespace {

// What a message box showed.
struct Box {
  bool shown = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  QString detail;                              // what stands beneath the text
  Qt::TextFormat detailFormat = Qt::AutoText;  // as the label beneath shows it
};

// The format the label beneath a box's text shows it in.
Qt::TextFormat DetailFormat(const QMessageBox* b) {
  const auto* label = b->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
  return label ? label->textFormat() : Qt::AutoText;
}

// A file's name as the messages show it.
QString Shown(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Answers the next message box with OK and records it.
void RecordNextBox(Box& box) {
  OnNextModal<QMessageBox>([&box](QMessageBox* b) {
    box.shown = true;
    box.text = b->text();
    box.title = b->windowTitle();
    box.icon = b->icon();
    box.format = b->textFormat();
    box.detail = b->informativeText();
    box.detailFormat = DetailFormat(b);
    b->accept();
  });
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The design of every field changed, naming the two pictures, with the texture lightened so
// the opened texture shows the strong lightening.
zw::TPaperDesign Changed(const QString& logo, const QString& texture) {
  zw::TPaperDesign d = zw::test::EveryFieldChangedDesign(logo.toStdString(), texture.toStdString());
  d.LightenCheck = true;
  return d;
}

}  // namespace

// Types the name into the dialog's name field, as a user would. QFileDialog::selectFile can
// leave the field empty while its file-system model is still being filled in the background.
static void ChooseFile(QFileDialog* d, const QString& file) {
  auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY2(edit, "the file dialog has no name field");
  edit->setText(file);
}

class TestDesignFileWindow : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  QString logoPng, texturePng;

  QString Path(const QString& name) { return dir.filePath(name); }

  // A design file written by a window holding Changed(); returns its path.
  QString SavedChangedDesign(const QString& name) {
    TAppServices services;
    TMainForm form(services);
    form.ApplyDesign(Changed(logoPng, texturePng));
    form.SaveFile(Path(name));
    return Path(name);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    logoPng = Path("logo.png");
    texturePng = Path("textur.png");
    QVERIFY(red.save(logoPng, "PNG"));
    QVERIFY(red.save(texturePng, "PNG"));
  }

  void savedDesignOpensWithEveryValue() {
    TAppServices services;
    TMainForm saver(services);
    saver.ApplyDesign(Changed(logoPng, texturePng));
    const zw::TPaperDesign shown = saver.ReadDesign();
    QCOMPARE(double(shown.LineSpaceEd), 7.46);  // two decimals, as the field holds it
    const int paintsBefore = saver.HandlerRuns().PaintBox1Paint;
    const QString file = Path("rundreise.zwk");
    saver.SaveFile(file);
    QVERIFY(QFile::exists(file));
    // Saving changes nothing in the window.
    QVERIFY(saver.ReadDesign() == shown);
    QCOMPARE(saver.HandlerRuns().PaintBox1Paint, paintsBefore);

    TMainForm opener(services);
    opener.FontDialog1Font.Style = {true, false, true, false};
    const int openerPaints = opener.HandlerRuns().PaintBox1Paint;
    opener.OpenFile(file);
    zw::TPaperDesign expected = shown;
    expected.Font.Style = {true, false, true, false};  // the style is not stored
    const zw::TPaperDesign opened = opener.ReadDesign();
    QVERIFY(opened == expected);
    QCOMPARE(opener.HandlerRuns().PaintBox1Paint, openerPaints + 1);
    // The pictures named in the file are loaded, the texture as its checks say.
    QVERIFY(zw::HasPicture(opener.LogoDib));
    QVERIFY(zw::HasPicture(opener.TextureDib));
    QCOMPARE(zw::getpixel(opener.TextureDib, 0, 0), std::uint32_t(0x00E0E0FF));  // strong, no grey
    QVERIFY(opener.findChild<QPushButton*>("PreViewBtn")->isEnabled());
    QVERIFY(opener.findChild<QPushButton*>("PreViewBtn2")->isEnabled());
  }

  void aDesignFindsThePicturesBesideItAfterAMove() {
    const QString file = SavedChangedDesign("wandert.zwk");
    QDir(dir.path()).mkdir("neu");
    const QString moved = Path("neu/wandert.zwk");
    const QString movedLogo = Path("neu/logo.png");
    QVERIFY(QFile::copy(file, moved));
    QVERIFY(QFile::copy(logoPng, movedLogo));

    TAppServices services;
    TMainForm form(services);
    form.OpenFile(moved);
    QCOMPARE(form.findChild<FilenameEdit*>("FilenameEdit1")->FileName(), movedLogo);
    QVERIFY(zw::HasPicture(form.LogoDib));
    // The texture was stored the same way; its copy was not moved, so it stays unloaded.
    QCOMPARE(form.findChild<FilenameEdit*>("FilenameEdit2")->FileName(), Path("neu/textur.png"));
    QVERIFY(!zw::HasPicture(form.TextureDib));
    QVERIFY(!form.findChild<QPushButton*>("PreViewBtn2")->isEnabled());
  }

  // Pictures the opened design names and cannot have are named together in one notice that
  // blocks nothing; the design is open with the rest.
  void missingPicturesAreNamedInOneNotice() {
    const QString file = SavedChangedDesign("ohne-bilder.zwk");
    const QString missingLogo = Path("ohne-bilder-logo.png");
    const QString textTexture = Path("ohne-bilder-textur.png");
    {
      TAppServices services;
      TMainForm saver(services);
      zw::TPaperDesign d = Changed(missingLogo, textTexture);
      saver.ApplyDesign(d);
      saver.SaveFile(file);
    }
    QVERIFY(WriteAll(textTexture, "no picture, whatever the name says"));
    QVERIFY(!QFile::exists(missingLogo));

    TAppServices services;
    TMainForm form(services);
    form.show();
    const auto notices = [&form] {
      return form.findChildren<QMessageBox*>(QStringLiteral("MissingPicturesNotice"));
    };
    // A modal box would hold OpenFile until closed: this watch closes and records it.
    QStringList modal;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&modal] {
      if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        modal << b->text();
        b->accept();
      }
    });
    watch.start(10);
    form.OpenFile(file);
    QTest::qWait(100);
    watch.stop();
    QVERIFY2(modal.isEmpty(), qPrintable(modal.join('\n')));
    QCOMPARE(notices().size(), 1);
    QPointer<QMessageBox> notice = notices().first();
    QVERIFY(notice->isVisible());
    QVERIFY(!notice->isModal());
    QCOMPARE(notice->windowModality(), Qt::NonModal);
    QCOMPARE(notice->icon(), QMessageBox::Warning);
    QCOMPARE(notice->text(), QString("Das Design wurde ohne diese Bilder geöffnet:"));
    QCOMPARE(notice->informativeText(),
             "Bild: " + Shown(missingLogo) + ": No such file or directory\n\n" +
                 "Hintergrundtextur: " + Shown(textTexture) +
                 ": Die Datei ist kein Bild, das das Programm lesen kann.");
    QCOMPARE(DetailFormat(notice), Qt::PlainText);
    QCOMPARE(form.findChild<FilenameEdit*>("FilenameEdit1")->FileName(), missingLogo);
    QVERIFY(!zw::HasPicture(form.LogoDib));

    // Opened again, the notice is the one of this opening; never a pile.
    form.OpenFile(file);
    QTRY_VERIFY(notice.isNull());
    QCOMPARE(notices().size(), 1);
    QVERIFY(notices().first()->isVisible());

    // A design with every picture says nothing, and the notice of the one before goes.
    form.OpenFile(SavedChangedDesign("mit-bildern.zwk"));
    QVERIFY(zw::HasPicture(form.LogoDib) && zw::HasPicture(form.TextureDib));
    QTRY_COMPARE(notices().size(), 0);
  }

  void aFileThatCannotBeReadWholeChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("info");
    // Beneath the message: the file and why. The system's words are Qt's, English here: this
    // test installs no translation (the German ones: tst_german).
    QTest::addColumn<QString>("reason");
    const QString damaged =
        "Die Datei ist beschädigt: Sie nennt ein Bild mit einem ungültigen "
        "Dateinamen.";
    QTest::newRow("missing") << "fehlt.zwk"
                             << "Konnte Datei nicht öffnen!" << true << "No such file or directory";
    // Shown as it stands, not as markup.
    QTest::newRow("missing, markup in its name")
        << "<i>fehlt</i>.zwk"
        << "Konnte Datei nicht öffnen!" << true << "No such file or directory";
    QTest::newRow("a folder") << "ordner.zwk"
                              << "Konnte Datei nicht öffnen!" << true << "Is a directory";
    QTest::newRow("cut before the pitch")
        << "kurz.zwk"
        << "Read beyond end of file" << false
        << "Die Datei endet, bevor das Design vollständig ist: Sie ist abgeschnitten oder "
           "beschädigt.";
    // The name as stored, before the design's folder completes it.
    QTest::newRow("bar in a picture name") << "strich.zwk"
                                           << "Ungültiger Dateiname - lo|o.png" << false << damaged;
    QTest::newRow("markup as a picture name")
        << "markup.zwk"
        << "Ungültiger Dateiname - <b>x</b>" << false << damaged;
  }
  void aFileThatCannotBeReadWholeChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, info);
    QFETCH(QString, reason);
    const QByteArray good = ReadAll(SavedChangedDesign("gut.zwk"));
    QVERIFY(good.size() > 156);
    QDir(dir.path()).mkdir("ordner.zwk");
    // The pitch and the optional last field are the last nine bytes.
    QVERIFY(WriteAll(Path("kurz.zwk"), good.left(good.size() - 9)));
    QByteArray barred = good;
    const QByteArray logoName = "logo.png";  // stored without its folder: it lies beside
    const qsizetype at = barred.indexOf(logoName);
    QVERIFY(at > 0);
    barred[at + 2] = '|';
    QVERIFY(WriteAll(Path("strich.zwk"), barred));
    QByteArray markup = good;
    markup.replace(at, logoName.size(), "<b>x</b>");  // as long as the name it replaces
    QVERIFY(WriteAll(Path("markup.zwk"), markup));

    TAppServices services;
    TMainForm form(services);
    const zw::TPaperDesign before = form.ReadDesign();
    const TMainForm::THandlerRuns runs = form.HandlerRuns();
    Box box;
    RecordNextBox(box);
    form.OpenFile(Path(name));
    QVERIFY(box.shown);
    QCOMPARE(box.text, message);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.detail, Shown(Path(name)) + ": " + reason);
    QCOMPARE(box.detailFormat, Qt::PlainText);
    if (info) {
      QCOMPARE(box.icon, QMessageBox::Information);
      QVERIFY(box.title.isEmpty());
    } else {
      QCOMPARE(box.icon, QMessageBox::Critical);
      QCOMPARE(box.title, QString("Zeilwerk-Drucker 1.0"));
    }
    QVERIFY(form.ReadDesign() == before);
    QCOMPARE(form.HandlerRuns().FilenameEdit1Change, runs.FilenameEdit1Change);
    QCOMPARE(form.HandlerRuns().TextureLoads, runs.TextureLoads);
    QCOMPARE(form.HandlerRuns().PaintBox1Paint, runs.PaintBox1Paint);
  }

  // Ruling settings changed while a classic paper type is chosen leave the file as it was
  // before there were rulings, byte for byte.
  void aClassicDesignKeepsItsBytes() {
    TAppServices services;
    TMainForm form(services);
    zw::TPaperDesign d = zw::test::OffDefaultDesign();
    d.PaperType = zw::TPaperType::ptLined;
    d.Ruling.Kind = zw::RulingKind::School;
    d.Ruling.SchoolGap = 12;
    d.Ruling.DotSpacing = 7;
    d.Ruling.SeyesThinColor = 0x00123456;
    form.ApplyDesign(d);
    QVERIFY(form.findChild<QRadioButton*>("RulingCheck")->isChecked());
    form.findChild<QRadioButton*>("KariertCheck")->click();
    QCOMPARE(form.ReadDesign().Ruling.Kind, zw::RulingKind::Classic);
    const QString file = Path("klassisch.zwk");
    form.SaveFile(file);
    const zw::test::Bytes expected = zw::test::FileBytes(zw::test::OffDefaultFields());
    QCOMPARE(ReadAll(file), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                       qsizetype(expected.size())));
  }

  // A file whose extension block cannot be taken opens with its classic fields; then a
  // warning box says so, once.
  void anExtensionThatCannotBeTakenIsSaid_data() {
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong checksum")
        << false
        << "Die Zusatzangaben der Datei sind beschädigt - das Design wurde ohne sie "
           "geöffnet!";
    QTest::newRow("newer version") << true
                                   << "Die Datei stammt aus einer neueren Programmversion - "
                                      "ihre Zusatzangaben wurden nicht übernommen!";
  }
  void anExtensionThatCannotBeTakenIsSaid() {
    QFETCH(bool, newer);
    QFETCH(QString, message);
    // A dot grid record, whole, in a block that is not.
    const zw::test::Bytes dots = zw::test::ByteBuilder().f64(7).f64(2).bytes();
    zw::test::BlockFields block =
        zw::test::Block({{0x0010, std::string(dots.begin(), dots.end())}});
    if (newer) block.version = 2;
    zw::test::Bytes bytes = zw::test::FileBytes(zw::test::OffDefaultFields());
    const std::size_t classicSize = bytes.size();
    zw::test::Bytes tail = zw::test::BlockBytes(block);
    if (!newer) tail.back() ^= 0x01;  // the CRC's last byte
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    QVERIFY(bytes.size() > classicSize + 20);
    const QString file = Path(newer ? "neuer.zwk" : "beschaedigt.zwk");
    QVERIFY(WriteAll(
        file, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))));

    TAppServices services;
    TMainForm form(services);
    // A ruling chosen before: the classic file has none.
    zw::TPaperDesign before = form.ReadDesign();
    before.Ruling.Kind = zw::RulingKind::School;
    before.PaperType = zw::TPaperType::ptLined;
    form.ApplyDesign(before);
    QVERIFY(form.findChild<QRadioButton*>("RulingCheck")->isChecked());

    Box box;
    int boxes = 0;
    zw::TPaperDesign openWhileShown;
    OnNextModal<QFileDialog>([&](QFileDialog* d) {
      OnNextModal<QMessageBox>([&](QMessageBox* b) {
        ++boxes;
        box.shown = true;
        box.text = b->text();
        box.title = b->windowTitle();
        box.icon = b->icon();
        box.format = b->textFormat();
        openWhileShown = form.ReadDesign();
        b->accept();
        // A second box would come up right after this one.
        OnNextModal<QMessageBox>(
            [&](QMessageBox* again) {
              ++boxes;
              again->accept();
            },
            nullptr, 30);
      });
      ChooseFile(d, file);
      static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(form.findChild<QToolButton*>("OpenBtn"), Qt::LeftButton);
    QTest::qWait(500);
    QVERIFY(box.shown);
    QCOMPARE(boxes, 1);
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY(box.title.isEmpty());
    QCOMPARE(box.format, Qt::PlainText);

    zw::TPaperDesign expected = zw::test::OffDefaultDesign();
    expected.Font.Style = form.FontDialog1Font.Style;  // not stored
    QCOMPARE(form.ReadDesign(), expected);
    QCOMPARE(openWhileShown, expected);  // the design was open behind the box
    QVERIFY(form.findChild<QRadioButton*>("KariertCheck")->isChecked());
    QVERIFY(!form.findChild<QRadioButton*>("RulingCheck")->isChecked());
  }

  void aFileWithoutTheLastFieldTakesTheHorizontalSpacing() {
    const QByteArray good = ReadAll(SavedChangedDesign("voll.zwk"));
    QVERIFY(WriteAll(Path("ohne.zwk"), good.left(good.size() - 8)));
    TAppServices services;
    TMainForm form(services);
    form.OpenFile(Path("ohne.zwk"));
    const zw::TPaperDesign saved = Changed(logoPng, texturePng);
    QVERIFY(saved.CaretSpaceHED != saved.CaretSpaceVED);
    QCOMPARE(double(form.ReadDesign().CaretSpaceHED), double(saved.CaretSpaceHED));
    QCOMPARE(double(form.ReadDesign().CaretSpaceVED), double(saved.CaretSpaceHED));
  }

  void openingLoadsTheTextureOncePerChange_data() {
    QTest::addColumn<bool>("newName");
    QTest::addColumn<bool>("gray");
    QTest::addColumn<bool>("lighten");
    QTest::addColumn<bool>("strong");
    QTest::addColumn<int>("loads");
    QTest::addColumn<QStringList>("order");
    // The window starts with no texture, grey and lighten on, strong off.
    QTest::newRow("nothing changes") << false << true << true << false << 0 << QStringList{};
    QTest::newRow("name") << true << true << true << false << 1 << QStringList{"name"};
    QTest::newRow("strong only") << false << true << true << true << 1 << QStringList{"strong"};
    QTest::newRow("name and grey")
        << true << false << true << false << 2 << QStringList{"name", "grey"};
    QTest::newRow("all four") << true << false << false << true << 4
                              << QStringList{"name", "grey", "lighten", "strong"};
  }
  void openingLoadsTheTextureOncePerChange() {
    QFETCH(bool, newName);
    QFETCH(bool, gray);
    QFETCH(bool, lighten);
    QFETCH(bool, strong);
    QFETCH(int, loads);
    QFETCH(QStringList, order);
    const QString file = Path("textur.zwk");
    {
      TAppServices services;
      TMainForm saver(services);
      if (newName) saver.findChild<FilenameEdit*>("FilenameEdit2")->SetFileName(texturePng);
      saver.findChild<QCheckBox*>("GrayScaleCheck")->setChecked(gray);
      saver.findChild<QCheckBox*>("LightenCheck")->setChecked(lighten);
      saver.findChild<QCheckBox*>("StrongLightCheck")->setChecked(strong);
      saver.SaveFile(file);
    }

    TAppServices services;
    TMainForm form(services);
    QStringList seen;
    connect(form.findChild<FilenameEdit*>("FilenameEdit2"), &FilenameEdit::Changed, this,
            [&] { seen << "name"; });
    const std::pair<const char*, const char*> checks[] = {
        {"GrayScaleCheck", "grey"}, {"LightenCheck", "lighten"}, {"StrongLightCheck", "strong"}};
    for (const auto& [control, label] : checks)
      connect(form.findChild<QCheckBox*>(control), &QCheckBox::toggled, this,
              [&seen, label] { seen << label; });
    const int before = form.HandlerRuns().TextureLoads;
    form.OpenFile(file);
    QCOMPARE(form.HandlerRuns().TextureLoads - before, loads);
    QCOMPARE(seen, order);  // in file order
    QCOMPARE(zw::HasPicture(form.TextureDib), newName);

    // Opened again, nothing differs: nothing is read.
    form.OpenFile(file);
    QCOMPARE(form.HandlerRuns().TextureLoads - before, loads);
  }

  // The classic message, and beneath it the file and the system's reason.
  void savingWhereNoFileCanBeMadeSaysSo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder") << "gibt es nicht/entwurf.zwk"
                                    << "No such file or directory";
    QTest::newRow("read-only folder") << "nur lesen/entwurf.zwk"
                                      << "Permission denied";
    QTest::newRow("a folder of that name") << "nur lesen"
                                           << "Is a directory";
  }
  void savingWhereNoFileCanBeMadeSaysSo() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Others may enter the test's folder: the reasons are those of the last step.
    QVERIFY(QFile::setPermissions(
        dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QDir(dir.path()).mkpath("nur lesen"));
    QVERIFY(QFile::setPermissions(Path("nur lesen"), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
    TAppServices services;
    TMainForm form(services);
    Box box;
    RecordNextBox(box);
    {
      const PermissionBitsCount asAUser;
      QVERIFY(asAUser.Holds());
      form.SaveFile(Path(name));
    }
    QVERIFY(box.shown);
    QCOMPARE(box.text, QString("Konnte Datei nicht erstellen!"));
    QCOMPARE(box.detail, Shown(Path(name)) + ": " + reason);
    QCOMPARE(box.icon, QMessageBox::Information);
    QVERIFY(box.title.isEmpty());
    QVERIFY(QDir(Path("nur lesen")).isEmpty());
  }

  void aFailedWriteKeepsTheOldFile() {
    // Files may grow to 64 bytes only: the write of the design fails part way.
    const QString file = Path("alt.zwk");
    const QByteArray old = "the design that was here before";
    QVERIFY(WriteAll(file, old));
    TAppServices services;
    TMainForm form(services);
    Box box;
    RecordNextBox(box);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    form.SaveFile(file);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(box.shown);
    QCOMPARE(box.text, QString("I/O error %1").arg(EFBIG));
    QCOMPARE(box.detail, Shown(file) + ": File too large");
    QCOMPARE(box.detailFormat, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("Zeilwerk-Drucker 1.0"));
    QCOMPARE(ReadAll(file), old);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList({"*alt*"}, QDir::Files), QStringList{"alt.zwk"});
  }

  // Ctrl+S asks for a file while the design has none (New), then writes over the file it was
  // saved as without asking, and marks the design saved; a save that fails says why and
  // leaves the file and the unsaved state as they were.
  void ctrlSSavesOverTheDesignsFile() {
    QVERIFY(QFile::setPermissions(
        dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QDir(dir.path()).mkpath("strg-s"));
    const QString file = Path("strg-s/entwurf.zwk");
    TAppServices services;
    TMainForm form(services);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* spacing = form.findChild<RealSpinEdit*>("LineSpaceEd");
    QStringList dialogs;  // the file dialogs Ctrl+S opened, by the name typed into each
    QString typeName = file;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        dialogs << typeName;
        if (typeName.isEmpty()) {
          d->reject();
        } else {
          ChooseFile(d, typeName);
          static_cast<QDialog*>(d)->accept();
        }
      }
    });
    watch.start(10);
    const auto ctrlS = [&form] {
      // The window's own key: active again after a dialog.
      form.activateWindow();
      if (!QTest::qWaitForWindowActive(&form)) return;
      QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_S));
      QTest::qWait(30);
    };
    const auto saved = [&services, &file] {
      TMainForm opener(services);
      opener.OpenFile(file);
      return opener.ReadDesign().LineSpaceEd;
    };

    spacing->SetValue(12);
    ctrlS();
    QCOMPARE(dialogs, QStringList{file});
    QCOMPARE(form.DesignFile(), file);
    QCOMPARE(double(saved()), 12.0);
    QVERIFY(!form.DesignModified());

    spacing->SetValue(13);
    QTRY_VERIFY(form.DesignModified());
    ctrlS();
    QCOMPARE(dialogs.size(), 1);  // none more
    QCOMPARE(double(saved()), 13.0);
    QVERIFY(!form.DesignModified());

    // The folder has become read-only.
    QVERIFY(QFile::setPermissions(
        Path("strg-s"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QByteArray before = ReadAll(file);
    spacing->SetValue(14);
    QTRY_VERIFY(form.DesignModified());
    Box box;
    RecordNextBox(box);
    {
      const PermissionBitsCount asAUser;
      QVERIFY(asAUser.Holds());
      ctrlS();
    }
    QTRY_VERIFY(box.shown);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(box.text, QString("Konnte Datei nicht erstellen!"));
    QCOMPARE(box.detail, Shown(file) + ": Permission denied");
    QCOMPARE(ReadAll(file), before);
    QVERIFY(form.DesignModified());
    QVERIFY(QFile::setPermissions(Path("strg-s"), QFile::permissions(dir.path())));

    // New has no file: Ctrl+S asks again (and Abbrechen saves nothing).
    form.NewBtnClick();
    typeName.clear();
    ctrlS();
    QCOMPARE(dialogs.size(), 2);
    QVERIFY(form.DesignFile().isEmpty());
    QCOMPARE(ReadAll(file), before);

    // The file goes back and forth with the step that replaced the design, and only with it:
    // an Open undone leaves New's design, which Ctrl+S must not write over the file opened.
    form.UndoBtnClick();
    QCOMPARE(form.DesignFile(), file);
    form.RedoBtnClick();
    QVERIFY(form.DesignFile().isEmpty());
    form.OpenFile(file);
    QCOMPARE(form.DesignFile(), file);
    spacing->SetValue(15);
    QTRY_VERIFY(form.DesignModified());
    form.UndoBtnClick();  // the spacing: the file stays
    QCOMPARE(form.DesignFile(), file);
    form.UndoBtnClick();  // the Open
    QVERIFY(form.DesignFile().isEmpty());
    ctrlS();
    QCOMPARE(dialogs.size(), 3);
    QCOMPARE(ReadAll(file), before);
    form.hide();  // closing would ask whether to quit
  }

  void saveDialogAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void saveDialogAsksBeforeReplacing() {
    QFETCH(bool, replace);
    const QString file = Path("vorhanden.zwk");
    QVERIFY(WriteAll(file, "old"));
    TAppServices services;
    TMainForm form(services);
    bool asked = false, missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          OnNextModal<QMessageBox>([&](QMessageBox* b) {
            asked = true;
            b->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
          });
          ChooseFile(d, file);
          static_cast<QDialog*>(d)->accept();
          if (d->isVisible()) d->reject();  // not replaced: the dialog stays until cancelled
        },
        &missed);
    QTest::mouseClick(form.findChild<QToolButton*>("SaveAsBtn"), Qt::LeftButton);
    QVERIFY(!missed);
    QVERIFY(asked);
    QCOMPARE(ReadAll(file).size() > 3, replace);
  }

  void aReadOnlyFileIsReplacedOnlyAfterAsking_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void aReadOnlyFileIsReplacedOnlyAfterAsking() {
    // Even for root, whom the permissions would not stop.
    QFETCH(bool, replace);
    const QString file = Path(QString("schreibgeschuetzt-%1.zwk").arg(replace));
    QVERIFY(WriteAll(file, "old"));
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    TAppServices services;
    TMainForm form(services);
    QString question;
    bool missed = false;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* b) {
          question = b->text();
          b->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        },
        &missed);
    form.SaveFile(file);
    QVERIFY(!missed);
    QCOMPARE(question, QString("%1 ist schreibgeschützt.\nSoll sie trotzdem überschrieben werden?")
                           .arg(QDir::toNativeSeparators(file)));
    QCOMPARE(ReadAll(file).size() > 3, replace);
    QCOMPARE(QFileInfo(file).permissions() &
                 (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QCOMPARE(
        QDir(dir.path())
            .entryList({QFileInfo(file).fileName(), ".zeilwerk-*"}, QDir::Files | QDir::Hidden),
        QStringList{QFileInfo(file).fileName()});
  }

  void aLaterVersionsRecordsAreSavedAgain() {
    // Opened, then saved through the window: the record this version does not know is in the
    // file again, as it was (before, the file lost its 11 bytes).
    const zw::test::Bytes bytes =
        zw::test::Concat(zw::test::FileBytes(zw::test::OffDefaultFields()),
                         zw::test::BlockBytes(zw::test::Block({{0x7001, "later"}})));
    const QByteArray file(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QVERIFY(WriteAll(Path("spaeter.zwk"), file));
    TAppServices services;
    TMainForm form(services);
    form.OpenFile(Path("spaeter.zwk"));
    form.SaveFile(Path("spaeter-gespeichert.zwk"));
    QCOMPARE(ReadAll(Path("spaeter-gespeichert.zwk")), file);
    // New leaves them behind.
    form.NewBtnClick();
    form.SaveFile(Path("neu-danach.zwk"));
    QVERIFY(!ReadAll(Path("neu-danach.zwk")).contains("later"));
  }

  void aNewerFileIsReplacedOnlyAfterAsking_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void aNewerFileIsReplacedOnlyAfterAsking() {
    QFETCH(bool, replace);
    zw::test::BlockFields block = zw::test::Block({{0x0010, std::string(16, '\0')}});
    block.version = 2;
    const zw::test::Bytes tail = zw::test::BlockBytes(block);
    const zw::test::Bytes bytes =
        zw::test::Concat(zw::test::FileBytes(zw::test::OffDefaultFields()), tail);
    const QByteArray newer(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    const QString file = Path(QString("neuere-%1.zwk").arg(replace));
    QVERIFY(WriteAll(file, newer));
    TAppServices services;
    TMainForm form(services);
    QString question;
    bool missed = false;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* b) {
          question = b->text();
          b->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        },
        &missed);
    form.SaveFile(file);
    QVERIFY(!missed);
    QCOMPARE(question,
             QString("%1 stammt aus einer neueren Programmversion.\nIhre Zusatzangaben (Version "
                     "2, %2 Bytes) kann diese Version nicht lesen; beim Speichern gehen sie "
                     "verloren.\nSoll die Datei trotzdem überschrieben werden?")
                 .arg(QDir::toNativeSeparators(file))
                 .arg(tail.size()));
    QCOMPARE(ReadAll(file) == newer, !replace);
    // A file of this version is replaced without a question: a box would be turned down and
    // the file left as the first save made it.
    form.SaveFile(Path("diese-version.zwk"));
    QVERIFY(WriteAll(Path("diese-version.zwk"), ReadAll(Path("diese-version.zwk")) + "x"));
    bool noBox = false;
    OnNextModal<QMessageBox>([](QMessageBox* b) { b->reject(); }, &noBox, 5);
    form.SaveFile(Path("diese-version.zwk"));
    QTest::qWait(200);
    QVERIFY(noBox);
    QVERIFY(!ReadAll(Path("diese-version.zwk")).endsWith("x"));
  }

  void dialogsOfferDesignFilesWhereTheUserCanWrite_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("installed");
    for (const bool installed : {false, true}) {
      const char* where = installed ? "installed" : "portable";
      QTest::newRow(qPrintable(QString("save, %1").arg(where))) << true << installed;
      QTest::newRow(qPrintable(QString("open, %1").arg(where))) << false << installed;
    }
  }
  // A portable copy starts the dialogs beside itself; an installed program in the user's
  // documents, even where it could write into its own folder (as root).
  void dialogsOfferDesignFilesWhereTheUserCanWrite() {
    QFETCH(bool, save);
    QFETCH(bool, installed);
    TemporaryHome home;
    QVERIFY(home.IsValid());
    QTemporaryDir prefix;
    const QString programDir = prefix.filePath("bin");
    QVERIFY(QDir().mkpath(programDir));
    TAppServices services;
    TMainForm form(services);
    form.UseProgramDir(programDir, installed ? QStringList{prefix.path()} : QStringList{});
    QStringList filters;
    QString suffix, directory;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          filters = d->nameFilters();
          suffix = d->defaultSuffix();
          directory = d->directory().absolutePath();
          mode = d->acceptMode();
          d->reject();
        },
        &missed);
    QTest::mouseClick(form.findChild<QToolButton*>(save ? "SaveAsBtn" : "OpenBtn"), Qt::LeftButton);
    QVERIFY(!missed);
    QCOMPARE(filters, QStringList{"Zeilwerk-Dateien (*.zwk)"});
    QCOMPARE(suffix, QString("zwk"));
    QCOMPARE(QDir(directory), QDir(installed ? TemporaryHome::Documents() : programDir));
    QCOMPARE(mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  }

  void savedThroughTheDialogWithTheSuffixAdded() {
    TAppServices services;
    TMainForm form(services);
    form.findChild<QCheckBox*>("StrongLightCheck")->setChecked(true);
    bool missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          ChooseFile(d, Path("dialog"));
          static_cast<QDialog*>(d)->accept();
        },
        &missed);
    QTest::mouseClick(form.findChild<QToolButton*>("SaveAsBtn"), Qt::LeftButton);
    QVERIFY(!missed);
    QVERIFY(QFile::exists(Path("dialog.zwk")));

    TMainForm opener(services);
    OnNextModal<QFileDialog>([&](QFileDialog* d) {
      ChooseFile(d, Path("dialog.zwk"));
      static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(opener.findChild<QToolButton*>("OpenBtn"), Qt::LeftButton);
    QVERIFY(opener.findChild<QCheckBox*>("StrongLightCheck")->isChecked());
  }

  void openDialogTakesANameThatDoesNotExist() {
    TAppServices services;
    TMainForm form(services);
    Box box;
    OnNextModal<QFileDialog>([&](QFileDialog* d) {
      RecordNextBox(box);
      ChooseFile(d, Path("niemals"));
      static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(form.findChild<QToolButton*>("OpenBtn"), Qt::LeftButton);
    QVERIFY(box.shown);
    QCOMPARE(box.text, QString("Konnte Datei nicht öffnen!"));
  }
};

QTEST_MAIN(TestDesignFileWindow)
#include "tst_designfile_window.moc"
