// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/PrinterProfileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace zw {
namespace {

TEST(PrinterProfileName, QueueNamesBecomeFileNamesThatStayInTheirFolder) {
  const struct {
    std::string queue;
    std::string file;
  } cases[] = {
      {"ZeilwerkPDF", "queue-ZeilwerkPDF.dat"},
      {"HP_LaserJet-4", "queue-HP_LaserJet-4.dat"},
      {"..", "queue-%2E%2E.dat"},
      {"../../etc/passwd", "queue-%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.dat"},
      {"a\\b:c*?", "queue-a%5Cb%3Ac%2A%3F.dat"},
      {"Büro", "queue-B%C3%BCro.dat"},
      {"100%", "queue-100%25.dat"},
      // The PDF printer's own name cannot be reached by a queue.
      {"pdf-file", "queue-pdf-file.dat"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrinterProfileFileName(c.queue), c.file) << c.queue;
    EXPECT_NE(PrinterProfileFileName(c.queue), kPdfFileProfileName);
  }
}

TEST(PrinterProfileName, DifferentQueuesNeverShareAFile) {
  // '%' itself is escaped, so an escaped name cannot be typed as a queue name.
  const std::set<std::string> names{PrinterProfileFileName("a b"), PrinterProfileFileName("a%20b"),
                                    PrinterProfileFileName("a.b"), PrinterProfileFileName("a%2Eb")};
  EXPECT_EQ(names.size(), 4U);
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(PrinterProfileName, LongQueueNamesGetShortDistinctFileNames) {
  // Each pair differs only in its last byte; every name is too long to escape whole.
  const std::string twoByte = Repeated("ü", 41), threeByte = Repeated("€", 28);
  const std::string ascii = Repeated("L", 300), notUtf8 = Repeated("\xFF", 90);
  const std::string longNames[] = {twoByte, twoByte + "x", threeByte, threeByte + "x",
                                   ascii,   ascii + "y",   notUtf8,   notUtf8 + "\xFE"};
  std::set<std::string> names;
  for (const std::string& queue : longNames) {
    const std::string file = PrinterProfileFileName(queue);
    SCOPED_TRACE(file);
    EXPECT_LE(file.size(), 143U);
    EXPECT_TRUE(file.starts_with("queue-")) << "the start stays readable";
    EXPECT_TRUE(file.ends_with(".dat"));
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_NE(file.find('~'), std::string::npos);
    EXPECT_EQ(PrinterProfileFileName(queue), file) << "the same name every time";
    names.insert(file);
  }
  EXPECT_EQ(names.size(), std::size(longNames));
  EXPECT_TRUE(PrinterProfileFileName(twoByte).starts_with("queue-%C3%BC%C3%BC"));
  EXPECT_TRUE(PrinterProfileFileName(ascii).starts_with("queue-LLLL"));

  // The longest name that fits keeps the form earlier versions wrote (255 bytes); a '~' typed
  // into a queue name is escaped, so it cannot imitate the hashed form.
  const std::string fits = Repeated("L", 255 - 10);
  EXPECT_EQ(PrinterProfileFileName(fits), "queue-" + fits + ".dat");
  EXPECT_EQ(PrinterProfileFileName("a~0123"), "queue-a%7E0123.dat");
  // Names that are not UTF-8 keep their bytes apart.
  EXPECT_NE(PrinterProfileFileName("a\xFF"), PrinterProfileFileName("a\xFE"));
}

}  // namespace
}  // namespace zw
