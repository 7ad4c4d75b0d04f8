// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zw {

// The printer that writes PDF files keeps its calibration under this name. No queue can have
// it: a queue's file name always starts with "queue-".
inline constexpr char kPdfFileProfileName[] = "pdf-file.dat";

// The file name that keeps the calibration of the print queue `queueUtf8` (non-empty): the
// name with every byte outside A-Z, a-z, 0-9, '-' and '_' written as %XX, so that no queue
// name reaches another folder ('/', "..") or uses a character a file system refuses, and two
// different queues never share a file.
std::string PrinterProfileFileName(std::string_view queueUtf8);

}  // namespace zw
