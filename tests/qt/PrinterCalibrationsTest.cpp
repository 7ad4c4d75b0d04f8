// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PrinterCalibrations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace zw {
namespace {

const PrinterId kPdf{true, {}};
const PrinterId kOffice{false, QStringLiteral("Office")};
const PrinterId kHome{false, QStringLiteral("Home")};

class PrinterCalibrationsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString Options() const { return folder_.filePath(QStringLiteral("options.dat")); }
  void Write(const QString& path, const TCalibration& value) {
    ASSERT_TRUE(SaveOptionsFile(path, value).ok());
  }

  QTemporaryDir folder_;
};

TEST_F(PrinterCalibrationsTest, EachPrinterHasItsOwnFileBesideOptions) {
  const PrinterCalibrations calibrations(Options(), true);
  EXPECT_EQ(calibrations.FileOf(kPdf), folder_.filePath(QStringLiteral("printers/pdf-file.dat")));
  EXPECT_EQ(calibrations.FileOf(kOffice),
            folder_.filePath(QStringLiteral("printers/queue-Office.dat")));
  // A queue name cannot lead out of the folder.
  EXPECT_EQ(calibrations.FileOf(PrinterId{false, QStringLiteral("../options")}),
            folder_.filePath(QStringLiteral("printers/queue-%2E%2E%2Foptions.dat")));
  // Nothing tells a nameless queue apart: it shares options.dat.
  EXPECT_EQ(calibrations.FileOf(PrinterId{}), Options());
  // A portable copy keeps one file for all.
  const PrinterCalibrations portable(Options(), false);
  for (const PrinterId& printer : {kPdf, kOffice, PrinterId{}}) {
    EXPECT_EQ(portable.FileOf(printer), Options());
  }
}

TEST_F(PrinterCalibrationsTest, APrinterWithoutItsOwnFileUsesOptionsExceptThePdfPrinter) {
  const TCalibration old{1, 2, 99, 98};
  const TCalibration office{0.5, 0, 101, 102};
  Write(Options(), old);
  Write(folder_.filePath(QStringLiteral("printers/queue-Office.dat")), office);

  const PrinterCalibrations calibrations(Options(), true);
  EXPECT_EQ(calibrations.Of(kOffice), office);
  EXPECT_EQ(calibrations.Of(kHome), old);
  EXPECT_EQ(calibrations.Of(kPdf), TCalibration{});
  EXPECT_EQ(calibrations.Of(PrinterId{}), old);

  const PrinterCalibrations portable(Options(), false);
  for (const PrinterId& printer : {kPdf, kOffice, kHome}) EXPECT_EQ(portable.Of(printer), old);

  // Without any file: uncalibrated.
  QDir(folder_.path()).removeRecursively();
  const PrinterCalibrations none(Options(), true);
  EXPECT_EQ(none.Of(kHome), TCalibration{});
}

TEST_F(PrinterCalibrationsTest, AFifoInPlaceOfAFileIsNoCalibrationAndNoWait) {
  // The window reads these at start and at every paint: a FIFO must neither block it nor count.
  const TCalibration old{1, 2, 99, 98};
  Write(Options(), old);
  ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("printers")));
  const QString fifo = folder_.filePath(QStringLiteral("printers/queue-Office.dat"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(LoadOptionsFile(fifo).ok());
  EXPECT_EQ(PrinterCalibrations(Options(), true).Of(kOffice), old);
}

TEST_F(PrinterCalibrationsTest, EveryQueueNameGetsAFileOfItsOwnOnDisk) {
  // Names of 41 two-byte or 28 three-byte characters were too long for the file system; two
  // names that are not UTF-8 (known byte for byte on the command line) shared one file.
  const PrinterId queues[] = {
      {false, QString(41, QChar(0xFC))},
      {false, QString(41, QChar(0xFC)) + QLatin1Char('x')},
      {false, QString(28, QChar(0x20AC))},
      {false, QStringLiteral("a\uFFFD"), QByteArray("a\xFF")},
      {false, QStringLiteral("a\uFFFD"), QByteArray("a\xFE")},
  };
  PrinterCalibrations calibrations(Options(), true);
  for (int i = 0; i < int(std::size(queues)); ++i) {
    ASSERT_TRUE(calibrations.Save(queues[i], TCalibration{0, 0, Real(90 + i), 100}).ok()) << i;
  }
  const PrinterCalibrations nextRun(Options(), true);
  for (int i = 0; i < int(std::size(queues)); ++i) {
    EXPECT_EQ(nextRun.Of(queues[i]), (TCalibration{0, 0, Real(90 + i), 100})) << i;
  }
  EXPECT_EQ(QDir(folder_.filePath(QStringLiteral("printers"))).entryList(QDir::Files).size(),
            qsizetype(std::size(queues)));
}

TEST_F(PrinterCalibrationsTest, SavingOnePrinterLeavesTheOthers) {
  const TCalibration old{1, 2, 99, 98};
  Write(Options(), old);
  PrinterCalibrations calibrations(Options(), true);
  EXPECT_EQ(calibrations.Of(kHome), old);
  const TCalibration office{0, 0, 100.5, 99.5};
  ASSERT_TRUE(calibrations.Save(kOffice, office).ok());
  EXPECT_EQ(calibrations.Of(kOffice), office);
  EXPECT_EQ(calibrations.Of(kHome), old);
  EXPECT_EQ(calibrations.Of(kPdf), TCalibration{});
  // On disk, for the next run: the queue's file and options.dat untouched.
  EXPECT_EQ(PrinterCalibrations(Options(), true).Of(kOffice), office);
  EXPECT_EQ(LoadOptionsFile(Options()).value(), old);
}

TEST_F(PrinterCalibrationsTest, AFailedSaveKeepsTheFileAndTheValueForTheRun) {
  // A file where the printers' folder belongs.
  QFile blocker(folder_.filePath(QStringLiteral("printers")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  PrinterCalibrations calibrations(Options(), true);
  const TCalibration office{0, 0, 102, 102};
  const auto saved = calibrations.Save(kOffice, office);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().Code, OptionsFileErrc::CannotWrite);
  EXPECT_EQ(calibrations.Of(kOffice), office);
  EXPECT_EQ(PrinterCalibrations(Options(), true).Of(kOffice), TCalibration{});
}

}  // namespace
}  // namespace zw
