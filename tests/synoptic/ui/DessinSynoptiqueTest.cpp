// The synoptic's drawing from the model: every kind's moving part at its
// place and in its colour, the output labels following their outputs.
#include <gtest/gtest.h>

#include <QImage>

#include "Fixture.h"
#include "synoptic/OutilsSynoptique.h"
#include "synoptic/Comportement.h"
#include "synoptic/ui/DessinSynoptique.h"

namespace korvel {
namespace {

struct Dessin : test::Banc {
    DessinSynoptique dessin;
    Synoptique& s() { return app->synoptique; }
    TObjet& ajouter(int type, int x, int y, int taille, std::initializer_list<int> adresses, int couleur = 3) {
        TObjet& o = test::PoserObjet(s(), type, x, y, taille, adresses);
        o.Couleur = couleur;
        return o;
    }
    QImage image() {
        InitialiserObjets(app->Objets(messages));
        dessin.Redessiner(s());
        return ImageSynoptique(dessin, s(), mem());
    }
};

const QRgb Rouge = qRgb(255, 0, 0), Blanc = qRgb(255, 255, 255), Argent = qRgb(192, 192, 192);

TEST(DessinSynoptique, ChaqueTypeAuBonEndroit) {
    Dessin d;
    d.ajouter(objet::Voyant, 30, 30, 10, {5, 0, 0, 0, 0, 0});
    d.ajouter(objet::Bac, 60, 20, 60, {0, 1, 2, 3});
    d.ajouter(objet::Moteur1s, 200, 20, 0, {6});
    d.ajouter(objet::SeptSegments, 300, 20, 0, {7});
    d.ajouter(objet::AffMot, 400, 30, 0, {4});
    d.ajouter(objet::Thermometre, 520, 150, 50, {1, 0, 8});
    d.ajouter(objet::VerinVbSe, 100, 200, 60, {9, 10, 11, 12, 0, 0});
    d.ajouter(objet::Ascenseur, 300, 300, 100, {13, 14, 15, 16});
    d.ajouter(objet::AxeNaturel, 400, 300, 10, {17, 18, 0, 0, 100, 0});
    d.ajouter(objet::Porte, 300, 400, 60, {19, 20, 20, 21, 0, 7});  // mode 7: neither drawn nor moving
    Memoire& m = d.mem();
    m.Sorties[5] = 1;
    m.Sorties[7] = 1;  // bar a only
    m.Mots[4] = 1234;
    m.MotsEntree[1] = 25;  // half the scale
    const QImage i = d.image();
    i.save(QStringLiteral("synoptique-types.png"));
    EXPECT_EQ(i.pixel(30, 30), Rouge);                      // lamp lit
    EXPECT_EQ(i.pixel(90, 40), Blanc);                      // empty tank
    EXPECT_EQ(i.pixel(260, 34), Rouge);                     // motor shaft
    EXPECT_EQ(i.pixel(317, 22), Rouge);                     // bar a lit
    EXPECT_EQ(i.pixel(317, 65), Argent);                    // bar d unlit
    EXPECT_EQ(i.pixel(522, 140), Blanc);                    // the column waits for a step
    EXPECT_EQ(i.pixel(309, 290), Rouge);                    // lift cabin at the bottom
    EXPECT_EQ(i.pixel(450, 305), Rouge);                    // axis bar
    EXPECT_EQ(i.pixel(300, 430), Blanc);                    // no door leaf
    // The cylinder points down (90°): body silver, rod below it.
    EXPECT_EQ(i.pixel(95, 230), Argent);
    EXPECT_EQ(i.pixel(95, 262), Rouge);

    // The tank fills, the lamp goes out, the label of a running motor turns code 4.
    m.Sorties[5] = 0;
    m.Sorties[6] = 1;
    d.s().Objets[1].Etat2 = 30;
    d.s().Objets[5].Etat2 = 100;
    m.Mots[4] = 0;
    const QImage j = ImageSynoptique(d.dessin, d.s(), m);
    EXPECT_EQ(j.pixel(30, 30), Blanc);
    EXPECT_EQ(j.pixel(90, 40), Rouge);
    EXPECT_EQ(j.pixel(522, 140), Rouge);  // column up to half the tube
    EXPECT_EQ(j.pixel(522, 60), Blanc);
    const auto rougeDans = [&](const QImage& k, QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (k.pixel(x, y) == Rouge) return true;
        return false;
    };
    const QRect label(250, 55, 30, 12);
    EXPECT_FALSE(rougeDans(i, label));
    EXPECT_TRUE(rougeDans(j, label));
    // The word's value: four digits, then one.
    const auto encre = [](const QImage& k) {
        int n = 0;
        for (int y = 28; y < 40; ++y)
            for (int x = 434; x < 479; ++x) n += qGray(k.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(encre(i), 2 * encre(j));
    EXPECT_GT(encre(j), 0);
}

}  // namespace
}  // namespace korvel
