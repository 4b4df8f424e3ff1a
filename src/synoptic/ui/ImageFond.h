#pragma once
#include <filesystem>

#include "base/Resultat.h"
#include "synoptic/Image.h"

namespace korvel {

// A background picture in any format Qt reads (BMP, PNG, GIF ...), JPEG
// through the core's decoder; a picture larger than DimensionMaxImage either
// way is refused before it is decoded. On failure the picture is left as it was.
Resultat LireImageFond(const std::filesystem::path& nom, Image& image);

}  // namespace korvel
