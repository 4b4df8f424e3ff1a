#include "synoptic/Image.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace korvel {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it
// jumps back to the setjmp of DecoderBrut. Only C data lives in the frames
// that the jump crosses.
struct GestionErreur {
    jpeg_error_mgr pub;
    std::jmp_buf retour;
};

extern "C" void SortirSurErreur(j_common_ptr info) {
    std::longjmp(reinterpret_cast<GestionErreur*>(info->err)->retour, 1);
}

// Warnings (damaged data decoded as well as it can be) are not shown.
extern "C" void TaireAvertissement(j_common_ptr, int) {}
extern "C" void TaireMessage(j_common_ptr) {}

// A progressive picture may hold any number of scans; a few hundred is plenty.
extern "C" void LimiterScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > 500) SortirSurErreur(info);
}

enum class Issue { Ok, Illisible, TropGrande, Memoire };

// Gives the pixel buffer once the size is known; nullptr when out of memory.
using Allocateur = unsigned char* (*)(void* contexte, int largeur, int hauteur);

// C-style decoding: the setjmp target, with no C++ object in its frame.
Issue DecoderBrut(const unsigned char* donnees, unsigned long taille, Allocateur allouer, void* contexte) {
    jpeg_decompress_struct info{};
    GestionErreur erreur{};
    jpeg_progress_mgr progression{};
    info.err = jpeg_std_error(&erreur.pub);
    erreur.pub.error_exit = SortirSurErreur;
    erreur.pub.emit_message = TaireAvertissement;
    erreur.pub.output_message = TaireMessage;
    if (setjmp(erreur.retour)) {
        jpeg_destroy_decompress(&info);
        return Issue::Illisible;
    }
    jpeg_create_decompress(&info);
    progression.progress_monitor = LimiterScans;
    info.progress = &progression;
    jpeg_mem_src(&info, donnees, taille);
    jpeg_read_header(&info, TRUE);
    if (info.image_width > DimensionMaxImage || info.image_height > DimensionMaxImage) {
        jpeg_destroy_decompress(&info);
        return Issue::TropGrande;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int largeur = static_cast<int>(info.output_width), hauteur = static_cast<int>(info.output_height);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return Issue::Illisible;
    }
    unsigned char* pixels = allouer(contexte, largeur, hauteur);
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return Issue::Memoire;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW ligne = pixels + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(largeur) * 3;
        jpeg_read_scanlines(&info, &ligne, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Issue::Ok;
}

unsigned char* AllouerImage(void* contexte, int largeur, int hauteur) {
    auto* image = static_cast<Image*>(contexte);
    try {
        image->rvb.assign(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur) * 3, 0);
    } catch (...) {
        return nullptr;
    }
    image->largeur = largeur;
    image->hauteur = hauteur;
    return image->rvb.data();
}

}  // namespace

Resultat DecoderJpeg(std::span<const std::uint8_t> octets, Image& image) {
    Image lu;
    switch (DecoderBrut(octets.data(), static_cast<unsigned long>(octets.size()), AllouerImage, &lu)) {
        case Issue::Ok: break;
        case Issue::TropGrande: return Resultat::Echec("image trop grande (4096 × 4096 points au plus)");
        case Issue::Memoire: return Resultat::Echec("mémoire insuffisante pour l'image");
        case Issue::Illisible: return Resultat::Echec("ce n'est pas une image JPEG lisible");
    }
    image = std::move(lu);
    return {};
}

Resultat LireJpeg(const std::filesystem::path& nom, Image& image) {
    // A picture of 4096 × 4096 points never needs more than this.
    constexpr std::uintmax_t TailleMax = 64u << 20;
    std::error_code e;
    const std::uintmax_t taille = std::filesystem::file_size(nom, e);
    std::ifstream f(nom, std::ios::binary);
    if (e || !f) return Resultat::Echec("image de fond « " + nom.string() + " » introuvable ou illisible");
    if (taille > TailleMax) return Resultat::Echec("image de fond « " + nom.string() + " » : fichier trop gros");
    const std::vector<std::uint8_t> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const Resultat r = DecoderJpeg(octets, image);
    if (!r.ok) return Resultat::Echec("image de fond « " + nom.string() + " » : " + r.message);
    return r;
}

}  // namespace korvel
