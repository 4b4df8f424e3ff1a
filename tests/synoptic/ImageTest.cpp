// Background pictures: JPEG decoding, the size cap, damaged data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DossierTemporaire.h"
#include "synoptic/Image.h"

namespace korvel::test {
namespace {

// Seeds come from the JPEG fuzz corpus in the source tree; the text LireTexte gives back is copied
// byte for byte, so the vector holds the file's bytes.
std::vector<std::uint8_t> Graine(const std::string& nom) {
    const std::string t = LireTexte(std::filesystem::path(KORVEL_SOURCES) / "fuzz" / "corpus" / "jpeg" / nom);
    return {t.begin(), t.end()};
}

// The picture's size, written in its baseline frame header.
std::vector<std::uint8_t> Dimensions(std::vector<std::uint8_t> o, int largeur, int hauteur) {
    // The first 0xFF 0xC0 marker starts the baseline frame header: two length bytes and a
    // precision byte come next, then height and width, each big-endian, so 4097 is written as 0x10
    // then 0x01. The bound i + 8 keeps all four size bytes inside the data.
    for (std::size_t i = 0; i + 8 < o.size(); ++i)
        if (o[i] == 0xFF && o[i + 1] == 0xC0) {
            o[i + 5] = static_cast<std::uint8_t>(hauteur >> 8);
            o[i + 6] = static_cast<std::uint8_t>(hauteur);
            o[i + 7] = static_cast<std::uint8_t>(largeur >> 8);
            o[i + 8] = static_cast<std::uint8_t>(largeur);
            return o;
        }
    // With no such marker the test fails but goes on with the bytes unchanged.
    ADD_FAILURE() << "pas d'en-tête de trame";
    return o;
}

TEST(Jpeg, ImagesDecodeesEnRVB) {
    struct Cas {
        const char* nom;
        int largeur, hauteur;
    } cas[] = {{"rouge.jpg", 8, 6}, {"gris.jpg", 16, 16}, {"progressif.jpg", 8, 8}};
    for (const Cas& c : cas) {
        Image i;
        ASSERT_TRUE(DecoderJpeg(Graine(c.nom), i).ok) << c.nom;
        EXPECT_EQ(i.largeur, c.largeur);
        EXPECT_EQ(i.hauteur, c.hauteur);
        // Three bytes a point: rouge.jpg at 8 × 6 gives 144.
        EXPECT_EQ(i.rvb.size(), static_cast<std::size_t>(c.largeur * c.hauteur * 3));
    }
    Image gris;
    DecoderJpeg(Graine("gris.jpg"), gris);
    // gris.jpg must decode with equal red, green and blue in every point.
    for (std::size_t p = 0; p < gris.rvb.size(); p += 3) {
        EXPECT_EQ(gris.rvb[p], gris.rvb[p + 1]);
        EXPECT_EQ(gris.rvb[p], gris.rvb[p + 2]);
    }
}

TEST(Jpeg, ImagesRefuseesSansToucherLAncienne) {
    // rouge.jpg is 8 × 6; the cases are no bytes, a BMP signature, its first 20 bytes, then its
    // header rewritten to a height of 5000, a width of 4097 and a width of 0, the last refused as
    // unreadable rather than too large.
    const std::vector<std::uint8_t> rouge = Graine("rouge.jpg");
    struct Cas {
        std::vector<std::uint8_t> octets;
        const char* erreur;
    } cas[] = {
        {{}, "ce n'est pas une image JPEG lisible"},
        {{'B', 'M', 0, 0, 0}, "ce n'est pas une image JPEG lisible"},
        {{rouge.begin(), rouge.begin() + 20}, "ce n'est pas une image JPEG lisible"},
        {Dimensions(rouge, 8, 5000), "image trop grande (4096 × 4096 points au plus)"},
        {Dimensions(rouge, 4097, 6), "image trop grande (4096 × 4096 points au plus)"},
        {Dimensions(rouge, 0, 6), "ce n'est pas une image JPEG lisible"},
    };
    for (const Cas& c : cas) {
        // Each case starts from a 1 × 1 image holding {1, 2, 3}, so a refusal must leave it as it
        // was.
        Image i;
        i.largeur = i.hauteur = 1;
        i.rvb = {1, 2, 3};
        const Resultat r = DecoderJpeg(c.octets, i);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.erreur);
        EXPECT_EQ(i.rvb, (std::vector<std::uint8_t>{1, 2, 3}));
    }
    // At the cap, and cut short: the missing rows decode as they can.
    Image large;
    // 4096 itself is accepted: the cap allows equality.
    EXPECT_TRUE(DecoderJpeg(Dimensions(rouge, 4096, 6), large).ok);
    EXPECT_EQ(large.largeur, 4096);
    Image coupee;
    EXPECT_TRUE(DecoderJpeg(std::vector<std::uint8_t>(rouge.begin(), rouge.end() - 3), coupee).ok);
    EXPECT_EQ(coupee.hauteur, 6);
}

TEST(Jpeg, FichierAbsent) {
    DossierTemporaire d;
    Image i;
    EXPECT_EQ(LireJpeg(d / "absent.jpg", i).message,
              "image de fond « " + (d / "absent.jpg").string() + " » introuvable ou illisible");
}

}  // namespace
}  // namespace korvel::test
