#include "app/ui/ControleurRun.h"

#include <algorithm>

#include "app/Session.h"
#include "runtime/Scan.h"

namespace korvel {

namespace {

// A slice of scans before the event loop gets its turn: the windows stay fluid.
constexpr qint64 Tranche = 4'000'000;

}  // namespace

ControleurRun::ControleurRun(Application& app, Messages& messages, QObject* parent)
    : QObject(parent), app_(app), messages_(messages) {
    // Scans run whenever the event loop is idle; the screen follows at the display rate.
    cycle_.setInterval(0);
    connect(&cycle_, &QTimer::timeout, this, [this] { Scanner(Tranche); });
    affichage_.setInterval(20);
    connect(&affichage_, &QTimer::timeout, this, [this] {
        ++rafraichissements;
        emit afficher();
    });
    // Before the first RUN, a controller found running is scanned every millisecond.
    attente_.setInterval(1);
    connect(&attente_, &QTimer::timeout, this, [this] {
        if (app_.automate.mem.EnRun) {
            Cycle(app_.automate);
            app_.chronogramme.Enregistrer(app_.automate);
        }
    });
    attente_.start();
}

void ControleurRun::Run() {
    if (!app_.Connecte || app_.automate.mem.EnRun) return;
    EntrerRun(app_, &app_.reglages.DossierMemoire, &messages_);
    attente_.stop();
    horlogeMesure_.start();
    cyclesMesure_ = 0;
    plusLong_ = 0;
    cycle_.start();
    affichage_.start();
    emit demarre();
}

void ControleurRun::Stop() {
    if (!app_.automate.mem.EnRun) return;
    EntrerStop(app_);
    attente_.stop();
    Arreter();
}

void ControleurRun::Arreter() {
    cycle_.stop();
    affichage_.stop();
    emit arrete();
}

// Scans never overlap: each runs to its end before the next.
void ControleurRun::Scanner(qint64 nanosecondes) {
    Automate& a = app_.automate;
    QElapsedTimer tranche;
    tranche.start();
    while (a.mem.EnRun && tranche.nsecsElapsed() < nanosecondes) {
        const qint64 debut = tranche.nsecsElapsed();
        Cycle(a);
        app_.chronogramme.Enregistrer(a);
        plusLong_ = std::max(plusLong_, (tranche.nsecsElapsed() - debut) / 1000.0);
        ++cyclesTotal;
        ++cyclesMesure_;
    }
    if (horlogeMesure_.isValid() && horlogeMesure_.elapsed() >= 1000) {
        mesure.parSeconde = cyclesMesure_ * 1000.0 / horlogeMesure_.elapsed();
        mesure.plusLongMicro = plusLong_;
        cyclesMesure_ = 0;
        plusLong_ = 0;
        horlogeMesure_.restart();
    }
    // A protection or a coil may have stopped the controller.
    if (!a.mem.EnRun && cycle_.isActive()) Arreter();
}

}  // namespace korvel
