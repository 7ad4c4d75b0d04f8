// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>

namespace zw {

// How a print job reports how far it is and learns that it is to stop. Both may be used from
// the thread that composes the job.
struct PrintProgress {
  // Per mille of the job done, rising; called now and then, never with the same value twice.
  std::function<void(int permille)> Report;
  // Set (from any thread) to stop the job at the next band or page; the job then fails with
  // PrintErrc::Cancelled.
  const std::atomic<bool>* Cancel = nullptr;

  bool Cancelled() const { return Cancel && Cancel->load(std::memory_order_relaxed); }
};

}  // namespace zw
