#pragma once
// A decoded picture (the synoptic's background): width, height and RGB bytes,
// row after row from the top left.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/Resultat.h"

namespace korvel {

struct Image {
    int largeur = 0, hauteur = 0;
    std::vector<std::uint8_t> rvb;  // largeur * hauteur * 3 bytes
    bool vide() const { return rvb.empty(); }
};

// Larger pictures are refused: a damaged header must not ask for gigabytes.
inline constexpr int DimensionMaxImage = 4096;

// Decodes JPEG bytes; on failure the picture is left as it was.
Resultat DecoderJpeg(std::span<const std::uint8_t> octets, Image& image);
// Reads and decodes a JPEG file.
Resultat LireJpeg(const std::filesystem::path& nom, Image& image);

}  // namespace korvel
