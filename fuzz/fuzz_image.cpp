// Fuzz target of background pictures read through Qt's image readers: the
// first byte picks the file's suffix (and so the reader Qt tries first), the
// rest is the file. An accepted picture is within DimensionMaxImage a side and
// holds exactly its three bytes per point.
#include <QCoreApplication>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "synoptic/ui/ImageFond.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace korvel;
    // Qt's image plugins (GIF, ICO ...) are found through an application object.
    static int argc = 1;
    static char nom[] = "fuzz_image";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication* appli = new QCoreApplication(argc, argv);
    (void)appli;
    if (taille == 0) return 0;
    static constexpr std::array<const char*, 10> Suffixes = {"bmp", "png", "gif", "ppm", "pgm", "pbm", "xpm", "xbm", "ico", "cur"};
    const std::filesystem::path fichier = std::filesystem::temp_directory_path() /
        ("korvel-fond-" + std::to_string(getpid()) + "." + Suffixes[donnees[0] % Suffixes.size()]);
    std::ofstream(fichier, std::ios::binary).write(reinterpret_cast<const char*>(donnees + 1),
                                                   static_cast<std::streamsize>(taille - 1));
    Image image;
    const Resultat r = LireImageFond(fichier, image);
    std::filesystem::remove(fichier);
    if (r.ok && (image.largeur < 1 || image.hauteur < 1 || image.largeur > DimensionMaxImage ||
                 image.hauteur > DimensionMaxImage ||
                 image.rvb.size() != static_cast<std::size_t>(image.largeur) * static_cast<std::size_t>(image.hauteur) * 3))
        std::abort();
    return 0;
}
