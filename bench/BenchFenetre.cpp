// The main window offscreen with the dense 49-page program in RUN for a few
// seconds, its Ladder editor open and the synoptic window animating 20
// objects: scans per second, and repaints per second of the synoptic and of
// a window that follows the controller. Goal: 10,000 scans/s with at least
// 30 repaints/s.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <cstdio>

#include "ProgrammeDense.h"
#include "app/Liaison.h"
#include "app/ui/CommandesSynoptique.h"
#include "app/ui/FenetrePrincipale.h"
#include "files/FichierApplication.h"
#include "synoptic/ui/FormSynopt.h"

namespace {

// A window that paints the outputs at every refresh, as an editor would.
class Temoin final : public QWidget {
public:
    explicit Temoin(const korvel::Application& app) : app_(app) { resize(640, 420); }
    long peintures = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (int s = 0; s < korvel::NbSorties; ++s)
            p.fillRect(10 + 20 * s, 10, 15, 15, app_.automate.mem.Sorties[s] ? Qt::yellow : Qt::gray);
        ++peintures;
    }

private:
    const korvel::Application& app_;
};

// Twenty objects of the kinds that no protection stops, driven by the
// outputs that the dense program sets: lamps, tanks, motors, cylinders,
// thermometers, displays and seven segments.
void PoserObjets(korvel::Synoptique& s) {
    using namespace korvel;
    const struct {
        int type, taille;
        std::int32_t a1, a2, a3, a4, o5, o6;
    } modeles[] = {
        {objet::Voyant, 10, 0, 0, 0, 0, 0, 0},        {objet::Voyant, 10, 1, 0, 0, 0, 0, 0},
        {objet::Voyant, 10, 2, 0, 0, 0, 0, 1},        {objet::Bac, 60, 3, 4, 10, 11, 0, 0},
        {objet::Bac, 60, 5, 6, 12, 13, 0, 0},         {objet::Bac, 60, 7, 8, 14, 15, 0, 0},
        {objet::Moteur1s, 0, 9, 0, 0, 0, 0, 0},       {objet::Moteur2s, 0, 10, 11, 0, 0, 0, 0},
        {objet::Moteur1sVar, 0, 12, 1, 13, 0, 0, 0},  {objet::VerinVbSe, 60, 14, 15, 16, 17, 0, 0},
        {objet::VerinHgSe, 60, 16, 17, 18, 19, 0, 1}, {objet::VerinVbDe, 60, 18, 0, 20, 21, 0, 1},
        {objet::VerinHgDe, 60, 19, 0, 22, 23, 0, 0},  {objet::Thermometre, 80, 0, 0, 24, 0, 0, 0},
        {objet::ThermometreAlea, 80, 1, 0, 25, 0, 0, 0}, {objet::AffEntree, 0, 2, 0, 0, 0, 0, 0},
        {objet::AffSortie, 0, 3, 0, 0, 0, 0, 0},      {objet::AffMot, 0, 7, 0, 0, 0, 0, 0},
        {objet::SeptSegments, 0, 0, 0, 0, 0, 0, 0},   {objet::SeptSegments, 0, 13, 0, 0, 0, 0, 0},
    };
    static_assert(std::size(modeles) == NbObjets);
    for (int i = 0; i < NbObjets; ++i) {
        const auto& m = modeles[i];
        TObjet& o = s.Objets[i];
        o = TObjet{};
        o.Nom.affecter("Objet");
        o.TypeObjet = m.type;
        o.Taille = m.taille;
        o.Couleur = 1 + i % 6;
        o.PosX = 40 + 120 * (i % 5);
        o.PosY = 130 + 110 * (i / 5);
        o.Adresse1 = m.a1;
        o.Adresse2 = m.a2;
        o.Adresse3 = m.a3;
        o.Adresse4 = m.a4;
        o.Option5 = m.o5;
        o.Option6 = m.o6;
    }
    s.DernierObjet = NbObjets - 1;
    s.NomSequence = "bench.seq";
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    using namespace korvel;
    HorlogeSysteme horloge;
    auto app = std::make_unique<Application>(horloge);
    MessagesEnregistres messages;
    Interactions interactions;
    const auto dossier = std::filesystem::temp_directory_path() / "korvel-bench-fenetre";
    std::filesystem::create_directories(dossier);
    app->reglages.DossierApplication = app->reglages.DossierFichiers = app->reglages.DossierMemoire = dossier;
    bench::ConstruireProgrammeDense(*app);
    if (!EcrireApplication(app->automate, app->entete, dossier / "PL7API.MEM").ok) return 1;
    // The objects step at the end of every scan while their window is open.
    LienPartieOperative lien(app->Objets(messages));
    app->automate.partieOperative = &lien;
    PoserObjets(app->synoptique);
    FenetrePrincipale fenetre(*app, messages, interactions);
    auto* synoptique = fenetre.findChild<CommandesSynoptique*>();
    Temoin temoin(*app);
    QObject::connect(fenetre.Controleur, &ControleurRun::afficher, &temoin, [&] { temoin.update(); });
    fenetre.show();
    temoin.show();
    fenetre.Connecter1Click();
    // The Ladder editor shows the dense page 1 and is repainted with the witness.
    fenetre.EntrerContexte(1);
    synoptique->InitialiserPO();
    synoptique->Montrer();
    fenetre.Run1Click();
    const double secondes = argc > 1 ? std::atof(argv[1]) : 3.0;
    QElapsedTimer chrono;
    chrono.start();
    QTimer::singleShot(static_cast<int>(secondes * 1000), &qapp, &QApplication::quit);
    QApplication::exec();
    const double duree = chrono.elapsed() / 1000.0;
    std::printf("cycles par seconde : %.0f\n", fenetre.Controleur->cyclesTotal / duree);
    std::printf("rafraichissements par seconde : %.1f\n", temoin.peintures / duree);
    std::printf("rafraichissements du synoptique par seconde : %.1f\n", synoptique->Fenetre->peintures / duree);
    std::printf("cycle le plus long de la dernière seconde : %.0f µs\n", fenetre.Controleur->mesure.plusLongMicro);
    std::filesystem::remove_all(dossier);
    return 0;
}
