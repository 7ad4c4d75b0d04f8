// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/PrinterProfileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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

}  // namespace
}  // namespace zw
