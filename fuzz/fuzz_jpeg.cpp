// Fuzz target of the background pictures' decoding: any bytes give a
// picture within the size cap, or a refusal that leaves the picture as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "synoptic/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace korvel;
    Image image;
    image.largeur = image.hauteur = 1;
    image.rvb = {1, 2, 3};
    if (!DecoderJpeg(std::span<const std::uint8_t>(donnees, taille), image).ok) {
        if (image.largeur != 1 || image.rvb.size() != 3) std::abort();
        return 0;
    }
    if (image.largeur < 1 || image.hauteur < 1 || image.largeur > DimensionMaxImage || image.hauteur > DimensionMaxImage)
        std::abort();
    if (image.rvb.size() != static_cast<std::size_t>(image.largeur) * static_cast<std::size_t>(image.hauteur) * 3)
        std::abort();
    return 0;
}
