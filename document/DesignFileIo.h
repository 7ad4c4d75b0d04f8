#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/DesignFileError.h"

namespace zw {

// Replaces the file `path` by `bytes` so that a failure leaves the previous file as it was:
// the bytes go to a temporary file in the same folder, which is flushed to disk and then
// renamed over the target. A target that is write-protected or a folder is not replaced.
DesignResult<void> SaveFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);

// Reads at most `maxBytes` from the start of the file `path`, opened read-only.
DesignResult<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                      std::size_t maxBytes);

}  // namespace zw
