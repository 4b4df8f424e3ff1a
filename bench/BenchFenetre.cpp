// The main window offscreen with the dense 49-page program in RUN for a few
// seconds, its Ladder editor open: scans per second, and repaints per second
// of a window that follows the controller. Goal: 10,000 scans/s with at least 30 repaints/s.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <cstdio>

#include "ProgrammeDense.h"
#include "app/Liaison.h"
#include "app/ui/FenetrePrincipale.h"
#include "files/FichierApplication.h"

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
    FenetrePrincipale fenetre(*app, messages, interactions);
    Temoin temoin(*app);
    QObject::connect(fenetre.Controleur, &ControleurRun::afficher, &temoin, [&] { temoin.update(); });
    fenetre.show();
    temoin.show();
    fenetre.Connecter1Click();
    // The Ladder editor shows the dense page 1 and is repainted with the witness.
    fenetre.EntrerContexte(1);
    fenetre.Run1Click();
    const double secondes = argc > 1 ? std::atof(argv[1]) : 3.0;
    QElapsedTimer chrono;
    chrono.start();
    QTimer::singleShot(static_cast<int>(secondes * 1000), &qapp, &QApplication::quit);
    QApplication::exec();
    const double duree = chrono.elapsed() / 1000.0;
    std::printf("cycles par seconde : %.0f\n", fenetre.Controleur->cyclesTotal / duree);
    std::printf("rafraichissements par seconde : %.1f\n", temoin.peintures / duree);
    std::printf("cycle le plus long de la dernière seconde : %.0f µs\n", fenetre.Controleur->mesure.plusLongMicro);
    std::filesystem::remove_all(dossier);
    return 0;
}
