// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

#include "codec/reader/OpenDib.h"

namespace zw {

// A read-only device in front of another that reports how far into it the decoder has read,
// as a percentage of its size up to `ceiling`. Only rising values are reported.
class ProgressDevice : public QIODevice {
 public:
  ProgressDevice(QIODevice& source, const DibProgress& progress, int ceiling);

  bool isSequential() const override { return false; }
  qint64 size() const override { return source_.size(); }
  bool seek(qint64 pos) override;

  // Reports `percent` if it is above the last report.
  void Report(int percent);

  // Whether the decoder asked for bytes after the end: a JPEG decoder that does so met a file
  // cut short.
  bool ReadPastEnd() const { return readPastEnd_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& source_;
  const DibProgress& progress_;
  int ceiling_;
  qint64 furthest_ = 0;
  int last_ = -1;
  bool readPastEnd_ = false;
};

}  // namespace zw
