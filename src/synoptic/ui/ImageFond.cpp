/*
 * Reads a background picture into the core's Image. Files whose extension is jpg or jpeg, in any
 * case, go to LireJpeg; everything else is decoded by QImageReader. Its size is checked against
 * DimensionMaxImage twice, from the header before decoding and on the decoded frame after. The
 * result is converted to packed 24-bit RGB and copied into a new Image, which replaces the
 * caller's only when every step has succeeded.
 */
#include "synoptic/ui/ImageFond.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace korvel {

Resultat LireImageFond(const std::filesystem::path& nom, Image& image) {
    const QString chemin = QString::fromStdString(nom.string());
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    // The extension is lowered first, so "PHOTO.JPG" also goes to LireJpeg, while a JPEG file
    // named ".png" goes through Qt.
    if (suffixe == QLatin1String("jpg") || suffixe == QLatin1String("jpeg")) return LireJpeg(nom, image);
    const std::string debut = "image de fond « " + nom.string() + " » : ";
    const auto tropGrande = [](QSize t) { return t.width() > DimensionMaxImage || t.height() > DimensionMaxImage; };
    const Resultat trop = Resultat::Echec(debut + "image trop grande (4096 × 4096 points au plus)");
    QImageReader lecteur(chemin);
    // Memory for a 4096 x 4096 picture in 32 bits, whatever the header says.
    lecteur.setAllocationLimit(DimensionMaxImage * DimensionMaxImage * 4 / (1024 * 1024));
    // The size comes from the header alone; an invalid size is treated like an unreadable file.
    const QSize taille = lecteur.size();
    if (!lecteur.canRead() || !taille.isValid()) return Resultat::Echec(debut + "introuvable ou illisible");
    if (tropGrande(taille)) return trop;
    QImage lue;
    if (!lecteur.read(&lue) || lue.isNull()) return Resultat::Echec(debut + "image illisible");
    // A GIF's screen may be larger than the size its first frame announced.
    if (tropGrande(lue.size())) return trop;
    lue = lue.convertToFormat(QImage::Format_RGB888);
    Image faite;
    faite.largeur = lue.width();
    faite.hauteur = lue.height();
    faite.rvb.resize(static_cast<std::size_t>(faite.largeur) * static_cast<std::size_t>(faite.hauteur) * 3);
    // RGB888 scan lines in a QImage are padded to a multiple of 4 bytes, so each row is copied
    // with only its width × 3 bytes; a 5-point row holds 15 bytes of data in a 16-byte line.
    for (int y = 0; y < faite.hauteur; ++y)
        std::copy_n(lue.constScanLine(y), faite.largeur * 3, faite.rvb.data() + static_cast<std::size_t>(y) * faite.largeur * 3);
    // The caller's image is replaced only here, so every early return leaves it as it was.
    image = std::move(faite);
    return {};
}

}  // namespace korvel
