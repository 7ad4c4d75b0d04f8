// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/DibOpenFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zw {
namespace {

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar; (bar = s.find('|', start)) != std::string::npos; start = bar + 1) {
    parts.push_back(s.substr(start, bar - start));
  }
  parts.push_back(s.substr(start));
  return parts;
}

TEST(DibOpenFilter, PairsStartingWithAllPictures) {
  const char* filter = GetDIBOpenFilter();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter, GetDIBOpenFilter());  // the library's own, lasting storage
  const std::vector<std::string> parts = Split(filter);
  ASSERT_EQ(parts.size() % 2, 0u) << filter;
  EXPECT_EQ(parts[0], "Alle Bilder");
  for (const char* pattern : {"*.bmp", "*.dib", "*.png", "*.jpg", "*.gif", "*.tif", "*.webp"}) {
    EXPECT_NE(parts[1].find(pattern), std::string::npos) << pattern;
  }
  // Every entry but the last, "Alle Dateien" (*).
  for (std::size_t i = 2; i + 2 < parts.size(); i += 2) {
    EXPECT_FALSE(parts[i].empty());
    EXPECT_EQ(parts[i + 1].rfind("*.", 0), 0u) << parts[i + 1];
    // Every format's patterns are in the first entry too.
    EXPECT_NE(parts[1].find(parts[i + 1]), std::string::npos) << parts[i + 1];
  }
}

}  // namespace
}  // namespace zw
