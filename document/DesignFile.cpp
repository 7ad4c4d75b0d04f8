// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignFile.h"

#include "document/DesignFileIo.h"

namespace zw {

DesignResult<ParsedDesign> ReadDesignFile(const std::string& path) {
  // The format ends after the extension block; whatever follows is never looked at.
  auto bytes = ReadFileStart(path, kDesignFileMaxReadSize);
  // A failure to read is passed on as it is, so callers see one error type for both reading and
  // parsing.
  if (!bytes) return bytes.error();
  return ParseDesign(bytes.value(), path);
}

DesignResult<void> SaveDesignFile(const std::string& path, const TPaperDesign& design,
                                  ReadOnlyTarget readOnly, std::span<const ExtensionRecord> kept) {
  // Serializing comes before any writing, so a design that is refused, for instance over a picture
  // name, leaves the file at `path` untouched.
  auto bytes = SerializeDesign(design, path, kept);
  if (!bytes) return bytes.error();
  return SaveFileSafely(path, bytes.value(), readOnly);
}

std::optional<NewerBlock> NewerBlockIn(const std::string& path) {
  const auto parsed = ReadDesignFile(path);
  // Version 0 stands for no newer block; an error while reading gives the same empty answer.
  if (!parsed || parsed.value().NewerBlockVersion == 0) return std::nullopt;
  return NewerBlock{parsed.value().NewerBlockVersion, parsed.value().NewerBlockSize};
}

}  // namespace zw
