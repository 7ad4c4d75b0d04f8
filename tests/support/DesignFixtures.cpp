// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/DesignFixtures.h"

#include <type_traits>
#include <variant>

namespace zw::test {

// Builds designs that differ from New's in the fields of the table. The visitor picks a rule by
// the row's kind, derives the new value from the row's New and writes it through the row's Path;
// the design's old value is not read. EveryFieldChangedDesign applies this to each row and then
// sets its fixed values.
void ChangeField(const DesignField& field, TPaperDesign& design, const std::string& pictureDir) {
  std::visit(
      [&](const auto& f) {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, RealField>) {
          // A field that copies another when a file lacks it moves the other way, so that the
          // copy shows.
          const Real step = f.WhenMissing.empty() ? 1.25L : -1.25L;
          // A New value at its limit is clamped back onto itself, in which case the next line
          // steps the other way.
          const Real moved = LimitField(f, f.New + step);
          f.Path(design) = moved != f.New ? moved : LimitField(f, f.New - step);
        } else if constexpr (std::is_same_v<Row, FlagField>) {
          f.Path(design) = !f.New;
        } else if constexpr (std::is_same_v<Row, ColorField>) {
          f.Path(design) = f.New ^ 0x00123456u;
        } else if constexpr (std::is_same_v<Row, TextField>) {
          f.Path(design) = f.Role == TextRole::PictureName
                               ? pictureDir + "/" + std::string(f.Name) + ".png"
                               : "Grüße " + std::string(f.Name);
        } else if constexpr (std::is_same_v<Row, IntField>) {
          f.Path(design) = f.New < f.Max ? f.New + 1 : f.New - 1;
        } else if constexpr (std::is_same_v<Row, ByteField>) {
          // The cast wraps 255 to 0, which still differs from New.
          f.Path(design) = std::uint8_t(f.New + 1);
        } else {  // a choice: the next code
          // The last code wraps to the first: with three names, code 2 becomes 0.
          f.Path(design) = decltype(f.New)((std::size_t(f.New) + 1) % f.Names.size());
        }
      },
      field);
}

TPaperDesign EveryFieldChangedDesign(const std::string& logo, const std::string& texture) {
  TPaperDesign d = NewDesign({false, true, false, false});
  for (const DesignField& field : DesignFields()) ChangeField(field, d);
  // These three follow the loop because it would overwrite them.
  d.FilenameEdit1 = logo;
  d.FilenameEdit2 = texture;
  d.LineSpaceEd = 7.456L;
  return d;
}

}  // namespace zw::test
