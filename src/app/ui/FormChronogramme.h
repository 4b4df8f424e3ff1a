#pragma once
// "Chronogramme": the operands the user picks are recorded after every scan
// and drawn as a timing diagram, bits as high and low lines, words as value
// traces. The wheel scrolls in time and Ctrl+wheel zooms; a click or a drag
// puts the cursor that reads every value and the scan number, and holds the
// view still until "Derniers cycles".
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace korvel {

struct Application;
class Chronogramme;
class ControleurRun;
class Interactions;
class Messages;

// The drawing, painted from the record: a time axis above one row per operand.
class TraceChronogramme final : public QWidget {
    Q_OBJECT
public:
    static constexpr int MargeGauche = 120, HauteurAxe = 24, HauteurBit = 30, HauteurMot = 46;

    explicit TraceChronogramme(const Chronogramme& c, QWidget* parent = nullptr);

    // The view: the time at the left edge, ms per pixel, and whether the
    // right edge follows the last scan.
    std::int64_t debut = 0;
    double echelle = 10;
    bool suivre = true;
    // The cursor's time, when placed.
    std::optional<std::int64_t> curseur;

    int X(std::int64_t t) const;
    std::int64_t T(int x) const;
    // Row of operand i: its top, and the levels of a bit's 1 and 0.
    int Haut(std::size_t i) const;
    int Niveau(std::size_t i, bool un) const;
    // While following, the last scan comes to the right edge.
    void Suivre();
    // The view starts just before the sample k, the cursor on it.
    void Montrer(std::size_t k);
    QSize sizeHint() const override;

signals:
    void curseurDeplace();

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void DessinerAxe(QPainter& p) const;
    void DessinerTrace(QPainter& p, std::size_t i) const;
    void PlacerCurseur(int x);
    const Chronogramme& c_;
};

class FormChronogramme final : public QWidget {
    Q_OBJECT
public:
    FormChronogramme(Application& app, ControleurRun& controleur, Messages& messages, Interactions& interactions,
                     QWidget* parent = nullptr);

    // "Enregistrer": the typed operands are recorded from now on.
    void Appliquer();
    // "Retour au dernier RUN": the view goes back to the last RUN's first scan.
    void RetourDernierRun();
    // "Exporter CSV...".
    void ExporterCsv();
    // At the display rate: the view follows the record and repaints.
    void Rafraichir();

    QLineEdit* Saisie;
    QComboBox* Liste;
    QPushButton *Enregistrer, *Retour, *Derniers, *Exporter;
    // The cursor's reading: time, scan number, every value.
    QLabel* Lecture;
    TraceChronogramme* Trace;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Lire();
    Application& app_;
    Messages& messages_;
    Interactions& interactions_;
};

}  // namespace korvel
