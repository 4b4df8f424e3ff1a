#pragma once
// The one owner of RUN in the program: entering RUN and STOP, the scans run
// in slices whenever the event loop is idle or one per cycle period, the
// pause and the single cycle on the controller's own clock, the display
// refresh at a fixed rate, and the scan rate and times measured on the way.
// Every window that shows RUN states connects to its signals.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "base/HorlogeRun.h"
#include "runtime/StatistiquesCycles.h"

namespace korvel {

struct Application;
class Messages;

// The scan rate over the last whole second.
struct MesureCycles {
    double parSeconde = 0;
    double plusLongMicro = 0;
};

class ControleurRun final : public QObject {
    Q_OBJECT
public:
    // The controller's clock becomes the RUN clock over the one it had.
    ControleurRun(Application& app, Messages& messages, QObject* parent = nullptr);
    // The controller gets its own clock back.
    ~ControleurRun() override;

    // "Run": on line and in STOP, the application enters RUN and the scans start.
    void Run();
    // "Stop": the application enters STOP and the scans stop.
    void Stop();
    // The scans and the refresh stop, the application being replaced or left.
    void Arreter();
    // Scans once, then for as long as the given time lasts or until the
    // controller stops; the measurement follows.
    void Scanner(qint64 nanosecondes);
    // "Pause": in RUN, the scans and the controller's clock stand still (or
    // go on again); the controller stays in RUN.
    void Pause(bool enPause);
    bool EnPause() const { return enPause_; }
    // "Cycle unique": in RUN, the controller pauses, its clock moves by the
    // step, and exactly one scan runs; the windows show it at once.
    void CycleUnique();
    // The step of "Cycle unique", in milliseconds ("Pas du cycle").
    int PasCycle() const { return pasCycle_; }
    void ReglerPasCycle(int ms);
    const HorlogeRun& HorlogeDuRun() const { return horloge_; }

    // Scans and refreshes counted since the start, for the state window and the benchmark.
    long cyclesTotal = 0, rafraichissements = 0;
    MesureCycles mesure;
    // Scan times since RUN or since "Remise à zéro".
    StatistiquesCycles statistiques;

signals:
    void demarre();
    void arrete();
    // At the display rate while in RUN: the windows repaint from the model.
    void afficher();
    // The pause was entered or left.
    void pauseChangee(bool enPause);
    void pasChange(int ms);

private:
    // Every scan of the program goes through here: the scan and its time.
    void UnCycle();
    // The scan timer takes the cycle period of the settings.
    void Cadencer();

    Application& app_;
    Messages& messages_;
    HorlogeRun horloge_;
    QTimer cycle_, affichage_, attente_;
    // The monotonic clock that times the scans.
    QElapsedTimer chrono_;
    qint64 finCycle_ = 0;
    QElapsedTimer horlogeMesure_;
    long cyclesMesure_ = 0;
    std::int64_t plusLongMesure_ = 0;
    int periode_ = 0;
    int pasCycle_ = 10;
    bool enPause_ = false;
};

}  // namespace korvel
