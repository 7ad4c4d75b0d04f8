#include "cli/DesignLoading.h"

#include <cstdio>

#include "codec/reader/OpenDib.h"
#include "document/DesignFile.h"
#include "image/DibTreatments.h"

namespace zw::cli {

namespace {

TDibImage LoadPicture(const std::string& path, const char* what, const std::string& command) {
  if (path.empty()) return {};
  TDibImage dib = OpenDib(path);
  if (!HasPicture(dib)) {
    std::fprintf(stderr, "zeilwerk-cli %s: cannot read the %s '%s'; left out\n", command.c_str(),
                 what, path.c_str());
  }
  return dib;
}

}  // namespace

std::optional<LoadedDesign> LoadDesign(const std::string& path, const std::string& command,
                                       std::string& error) {
  LoadedDesign loaded;
  if (path.empty()) {
    loaded.Design = NewDesign();
  } else {
    const auto parsed = ReadDesignFile(path);
    if (!parsed) {
      error = "cannot read the design '" + path + "': " + parsed.error().Message();
      return std::nullopt;
    }
    loaded.Design = ApplyToDesign(parsed.value(), StartDesign());
  }
  const TPaperDesign& d = loaded.Design;
  loaded.Logo = LoadPicture(d.FilenameEdit1, "logo", command);
  loaded.Texture = LoadPicture(d.FilenameEdit2, "texture", command);
  if (HasPicture(loaded.Texture)) {
    PrepareTexture(loaded.Texture, d.GrayScaleCheck, d.LightenCheck, d.StrongLightCheck);
  }
  return loaded;
}

}  // namespace zw::cli
