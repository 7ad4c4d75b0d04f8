// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/ProgressDevice.h"

namespace zw {

// Passes reads and seeks on to the source and turns the furthest byte reached into a percentage.
// Source and callback are held by reference, so both must outlive the device.
ProgressDevice::ProgressDevice(QIODevice& source, const DibProgress& progress, int ceiling)
    : source_(source), progress_(progress), ceiling_(ceiling) {}

bool ProgressDevice::seek(qint64 pos) {
  // The source moves first; if it fails, this device's position stays put.
  if (!source_.seek(pos)) return false;
  return QIODevice::seek(pos);
}

void ProgressDevice::Report(int percent) {
  // `last_` starts at -1, so 0 can be reported once.
  if (!progress_ || percent <= last_) return;
  last_ = percent;
  progress_(percent);
}

qint64 ProgressDevice::readData(char* data, qint64 maxSize) {
  // QIODevice keeps its own position; the source follows it.
  if (source_.pos() != pos() && !source_.seek(pos())) return -1;
  const qint64 n = source_.read(data, maxSize);
  if (n == 0 && maxSize > 0) readPastEnd_ = true;
  if (n > 0) {
    const qint64 reached = pos() + n;
    const qint64 total = source_.size();
    if (reached > furthest_ && total > 0) {
      furthest_ = reached;
      // With ceiling 90, 500 of 1000 bytes give 45.
      Report(static_cast<int>(furthest_ * ceiling_ / total));
    }
  }
  return n;
}

}  // namespace zw
