#pragma once
// The one owner of RUN in the program: entering RUN and STOP, the scans run
// in slices whenever the event loop is idle, the display refresh at a fixed
// rate, and the scan rate measured on the way. Every window that shows RUN
// states connects to its signals.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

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
    ControleurRun(Application& app, Messages& messages, QObject* parent = nullptr);

    // "Run": on line and in STOP, the application enters RUN and the scans start.
    void Run();
    // "Stop": the application enters STOP and the scans stop.
    void Stop();
    // The scans and the refresh stop, the application being replaced or left.
    void Arreter();
    // Scans for at most the given time, or until the controller stops; the
    // measurement follows.
    void Scanner(qint64 nanosecondes);

    // Scans and refreshes counted since the start, for the state window and the benchmark.
    long cyclesTotal = 0, rafraichissements = 0;
    MesureCycles mesure;

signals:
    void demarre();
    void arrete();
    // At the display rate while in RUN: the windows repaint from the model.
    void afficher();

private:
    Application& app_;
    Messages& messages_;
    QTimer cycle_, affichage_, attente_;
    QElapsedTimer horlogeMesure_;
    long cyclesMesure_ = 0;
    double plusLong_ = 0;
};

}  // namespace korvel
