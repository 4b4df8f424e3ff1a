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
    : QObject(parent), app_(app), messages_(messages), horloge_(*app.automate.horloge) {
    app_.automate.horloge = &horloge_;
    chrono_.start();
    // Free running, scans run whenever the event loop is idle; with a cycle
    // period, one scan per period. The screen follows at the display rate.
    Cadencer();
    connect(&cycle_, &QTimer::timeout, this, [this] {
        if (periode_ != app_.reglages.PeriodeCycle) Cadencer();
        Scanner(periode_ == 0 ? Tranche : 0);
    });
    affichage_.setInterval(20);
    connect(&affichage_, &QTimer::timeout, this, [this] {
        ++rafraichissements;
        emit afficher();
        // Stopped from elsewhere while paused: no scan is there to see it.
        if (enPause_ && !app_.automate.mem.EnRun) Arreter();
    });
    // Before the first RUN, a controller found running is scanned every millisecond.
    attente_.setInterval(1);
    connect(&attente_, &QTimer::timeout, this, [this] {
        if (app_.automate.mem.EnRun) UnCycle();
    });
    attente_.start();
}

ControleurRun::~ControleurRun() { app_.automate.horloge = &horloge_.Source(); }

void ControleurRun::Run() {
    if (!app_.Connecte || app_.automate.mem.EnRun) return;
    // The clock shows the time of day again before RUN reads it.
    horloge_.Demarrer();
    EntrerRun(app_, &app_.reglages.DossierMemoire, &messages_);
    attente_.stop();
    horlogeMesure_.start();
    cyclesMesure_ = 0;
    plusLongMesure_ = 0;
    statistiques.RemettreAZero();
    Cadencer();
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
    // STOP leaves the pause, and the clock shows the time of day again.
    horloge_.Demarrer();
    if (enPause_) {
        enPause_ = false;
        emit pauseChangee(false);
    }
    emit arrete();
}

void ControleurRun::Cadencer() {
    periode_ = app_.reglages.PeriodeCycle;
    cycle_.setTimerType(periode_ > 0 ? Qt::PreciseTimer : Qt::CoarseTimer);
    cycle_.setInterval(periode_);
}

void ControleurRun::UnCycle() {
    const qint64 debut = chrono_.nsecsElapsed();
    Cycle(app_.automate);
    finCycle_ = chrono_.nsecsElapsed();
    const qint64 duree = finCycle_ - debut;
    statistiques.Ajouter(duree);
    plusLongMesure_ = std::max<std::int64_t>(plusLongMesure_, duree);
    ++cyclesTotal;
    ++cyclesMesure_;
}

// Scans never overlap: each runs to its end before the next.
void ControleurRun::Scanner(qint64 nanosecondes) {
    const Automate& a = app_.automate;
    const qint64 debut = chrono_.nsecsElapsed();
    if (a.mem.EnRun) {
        do UnCycle();
        while (a.mem.EnRun && finCycle_ - debut < nanosecondes);
    }
    if (horlogeMesure_.isValid() && horlogeMesure_.elapsed() >= 1000) {
        mesure.parSeconde = cyclesMesure_ * 1000.0 / horlogeMesure_.elapsed();
        mesure.plusLongMicro = plusLongMesure_ / 1000.0;
        cyclesMesure_ = 0;
        plusLongMesure_ = 0;
        horlogeMesure_.restart();
    }
    // A protection or a coil may have stopped the controller.
    if (!a.mem.EnRun && cycle_.isActive()) Arreter();
}

void ControleurRun::Pause(bool enPause) {
    const bool run = app_.automate.mem.EnRun;
    if (enPause != enPause_ && (run || !enPause)) {
        enPause_ = enPause;
        if (enPause_) {
            cycle_.stop();
            horloge_.Figer();
        } else {
            horloge_.Reprendre();
            if (run) cycle_.start();
        }
    }
    // Said even when nothing changed, so that a refused toggle is undone on screen.
    emit pauseChangee(enPause_);
}

void ControleurRun::CycleUnique() {
    if (!app_.automate.mem.EnRun) return;
    if (!enPause_) Pause(true);
    horloge_.Avancer(pasCycle_);
    UnCycle();
    if (!app_.automate.mem.EnRun) return Arreter();
    emit afficher();
}

void ControleurRun::ReglerPasCycle(int ms) {
    ms = std::max(ms, 1);
    if (ms == pasCycle_) return;
    pasCycle_ = ms;
    emit pasChange(ms);
}

}  // namespace korvel
