#pragma once
// Drawing the operative part on its 640 x 480 surface from the object table
// and the controller memory: the static picture (background, the objects'
// fixed parts, labels and sensors) kept as a snapshot, and the moving parts
// painted over it from the current states. The synoptic window calls it from
// paintEvent; so do the printout and the tests that look at pixels.
#include <QImage>
#include <QPainter>

#include "base/Resultat.h"
#include "synoptic/Objets.h"

namespace korvel {

QColor CouleurSynoptique(std::int32_t code);
// A stored text (Windows-1252 bytes) for the screen.
inline QString TexteLatin(std::string_view t) { return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())); }

class DessinSynoptique {
public:
    DessinSynoptique();
    // The picture reset: white, the background picture at (0, 0), then the
    // static part of every object, kept as the static snapshot. A zoomed
    // window has it drawn at its scale, so that lines and texts stay sharp.
    void Redessiner(const Synoptique& s, double echelle = 1.0);
    // The snapshot, then every object's moving part and its output labels
    // (code 4 when the output is on, code 0 when off).
    void Peindre(QPainter& p, const Synoptique& s, const Memoire& m) const;
    const QImage& Statique() const { return statique_; }

private:
    QImage statique_;
};

// The whole picture as a new image.
QImage ImageSynoptique(const DessinSynoptique& d, const Synoptique& s, const Memoire& m);

}  // namespace korvel
