#pragma once

#include <string>

#include "document/PaperDesign.h"

namespace zw::test {

// A design that differs from the start design and from New's design in every field. Some
// reals carry a third decimal, which the window's fields round away.
TPaperDesign EveryFieldChangedDesign(const std::string& logo = "/nirgends/logo.bmp",
                                     const std::string& texture = "/nirgends/textur.bmp");

}  // namespace zw::test
