// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zw {

// The printer that writes PDF files keeps its calibration under this name. No queue can have
// it: a queue's file name always starts with "queue-".
inline constexpr char kPdfFileProfileName[] = "pdf-file.dat";

// The file name that keeps the calibration of the print queue `queue` (non-empty), given by
// the print system's bytes: the name with every byte outside A-Z, a-z, 0-9, '-' and '_'
// written as %XX, so that no queue name reaches another folder ('/', "..") or uses a character
// a file system refuses, and two different queues never share a file. A name that would be
// longer than a file system takes (255 bytes) keeps a readable start and ends in '~' and a
// 128-bit hash of the whole queue name; '~' is escaped in every other name, so the two forms
// never meet, and every name that fitted keeps the file earlier versions wrote.
std::string PrinterProfileFileName(std::string_view queue);

}  // namespace zw
