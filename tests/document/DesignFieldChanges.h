#pragma once

// Designs with fields changed away from New, made from the field table so that a field added
// to the table is changed (and so tested) too.

#include <string>
#include <type_traits>
#include <variant>

#include "document/DesignFields.h"

namespace zw::test {

// `design` with `field` set to a valid value other than New's. Picture names lie in
// `pictureDir`.
inline void ChangeField(const DesignField& field, TPaperDesign& design,
                        const std::string& pictureDir = "/pictures") {
  std::visit(
      [&](const auto& f) {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, RealField>) {
          const Real up = LimitField(f, f.New + 1.25L);
          f.Path(design) = up != f.New ? up : LimitField(f, f.New - 1.25L);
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
          f.Path(design) = std::uint8_t(f.New + 1);
        } else {
          f.Path(design) = decltype(f.New)((std::size_t(f.New) + 1) % f.Names.size());
        }
      },
      field);
}

// New's design with every field of the table changed.
inline TPaperDesign EveryFieldChanged(const std::string& pictureDir = "/pictures") {
  TPaperDesign d = NewDesign({true, false, false, true});
  for (const DesignField& field : DesignFields()) ChangeField(field, d, pictureDir);
  return d;
}

}  // namespace zw::test
