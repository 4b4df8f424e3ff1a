#include "synoptic/ui/ImageFond.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace korvel {

Resultat LireImageFond(const std::filesystem::path& nom, Image& image) {
    const QString chemin = QString::fromStdString(nom.string());
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    if (suffixe == QLatin1String("jpg") || suffixe == QLatin1String("jpeg")) return LireJpeg(nom, image);
    const std::string debut = "image de fond « " + nom.string() + " » : ";
    QImageReader lecteur(chemin);
    const QSize taille = lecteur.size();
    if (!lecteur.canRead() || !taille.isValid()) return Resultat::Echec(debut + "introuvable ou illisible");
    if (taille.width() > DimensionMaxImage || taille.height() > DimensionMaxImage)
        return Resultat::Echec(debut + "image trop grande (4096 × 4096 points au plus)");
    QImage lue;
    if (!lecteur.read(&lue)) return Resultat::Echec(debut + "image illisible");
    lue = lue.convertToFormat(QImage::Format_RGB888);
    Image faite;
    faite.largeur = lue.width();
    faite.hauteur = lue.height();
    faite.rvb.resize(static_cast<std::size_t>(faite.largeur) * static_cast<std::size_t>(faite.hauteur) * 3);
    for (int y = 0; y < faite.hauteur; ++y)
        std::copy_n(lue.constScanLine(y), faite.largeur * 3, faite.rvb.data() + static_cast<std::size_t>(y) * faite.largeur * 3);
    image = std::move(faite);
    return {};
}

}  // namespace korvel
