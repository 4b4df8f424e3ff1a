/*
 * Builds the two diagnostic windows, which only read the Application they are given. FormEtat
 * refills its two lists from the controller's memory and from the Grafcet editor's cursor cell
 * each time it is shown, activated, or clicked in either list. FormVisu rebuilds its text only
 * when its owner calls Rafraichir with the scan measurements. Its reset button is forwarded as the
 * remiseAZero signal, so the statistics are cleared wherever that signal is connected.
 */
#include "app/ui/FenetresEtat.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/Application.h"
#include "ladder/Geometrie.h"

namespace korvel {

FormEtat::FormEtat(const Application& app, QWidget* parent) : QWidget(parent, Qt::Window), app_(app) {
    setWindowTitle(QStringLiteral("Etat Sortie"));
    Sorties = new QListWidget;
    Cellule = new QListWidget;
    auto* l = new QHBoxLayout(this);
    l->addWidget(Sorties);
    l->addWidget(Cellule);
    // The filters are put on the viewports, not on the lists, so that clicks on the items
    // themselves reach eventFilter and refresh both lists.
    Sorties->viewport()->installEventFilter(this);
    Cellule->viewport()->installEventFilter(this);
    resize(260, 380);
}

// Outputs 1 to 20, an active one marked " *"; the chart cell's numbers.
void FormEtat::Remplir() {
    const Memoire& m = app_.automate.mem;
    Sorties->clear();
    // Outputs are read at indices 1 to 20 of m.Sorties, so index 0 is never shown and the array
    // must reach index 20.
    for (int n = 1; n <= 20; ++n) Sorties->addItem(QString::number(n) + (m.Sorties[n] ? QStringLiteral(" *") : QString()));
    const Grafcet& g = app_.automate.graf;
    const EditeurGrafcetEtat& e = app_.editeurGrafcet;
    // The cell is the one under the Grafcet editor's cursor on its current page, at column
    // curseurC and row curseurR. Its three numbers are listed raw.
    const TCaseGrafcet& k = g.Case(e.PageGrafcet, e.curseurC, e.curseurR);
    Cellule->clear();
    Cellule->addItem(QStringLiteral("ref:") + QString::number(k.Nature));
    Cellule->addItem(QStringLiteral("ident:") + QString::number(k.Numero));
    Cellule->addItem(QStringLiteral("ladder:") + QString::number(k.PageReseau));
}

void FormEtat::showEvent(QShowEvent* e) {
    Remplir();
    QWidget::showEvent(e);
}

bool FormEtat::event(QEvent* e) {
    // Activation refreshes too, so bringing an already open window to the front shows current
    // values without reopening it.
    if (e->type() == QEvent::WindowActivate) Remplir();
    return QWidget::event(e);
}

bool FormEtat::eventFilter(QObject* o, QEvent* e) {
    // The press is still passed on through the base class, which returns false, so the list
    // handles it after being refilled.
    if (e->type() == QEvent::MouseButtonPress) Remplir();
    return QWidget::eventFilter(o, e);
}

FormVisu::FormVisu(const Application& app, QWidget* parent) : QWidget(parent, Qt::Window), app_(app) {
    setWindowTitle(QStringLiteral("Visualisation"));
    Valeurs = new QLabel;
    // The text is set as plain text, so the newline-separated lines appear exactly as built and
    // are never read as rich text.
    Valeurs->setTextFormat(Qt::PlainText);
    RemiseAZero = new QPushButton(QStringLiteral("Remise à zéro"));
    RemiseAZero->setToolTip(QStringLiteral("Remet à zéro les temps de cycle"));
    connect(RemiseAZero, &QPushButton::clicked, this, &FormVisu::remiseAZero);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Valeurs);
    l->addWidget(RemiseAZero, 0, Qt::AlignLeft);
    resize(300, 300);
}

void FormVisu::Rafraichir(const MesureCycles& mesure, const StatistiquesCycles& s) {
    const Automate& a = app_.automate;
    const EditeurLadder& p = app_.editeur;
    const EditeurGrafcetEtat& g = app_.editeurGrafcet;
    const TCaseGrafcet& k = a.graf.Case(g.PageGrafcet, g.curseurC, g.curseurR);
    QString t;
    t += QStringLiteral("Edition pupitre : %1\n").arg(app_.pupitre.EnEdition ? 1 : 0);
    t += QStringLiteral("Code Grafcet : %1\n").arg(k.Nature);
    t += QStringLiteral("Curseur Ladder : %1, %2\n").arg(p.CurseurX).arg(p.CurseurY);
    t += QStringLiteral("Page aff : %1\n").arg(p.Page());
    // This line shows the ladder geometry constant HauteurCase, not a value read from the editor.
    t += QStringLiteral("Offset L : %1\n").arg(HauteurCase);
    t += QStringLiteral("nbobjet : %1\n").arg(app_.synoptique.DernierObjet + 1);
    // The controller's clock, which pauses and single cycles move.
    const HeureDuJour h = EchantillonAffichage(a);
    // Each field is zero-padded to two digits, so 9 h 5 min 3 s 7 cs shows as 09:05:03.07.
    t += QStringLiteral("Heure de l'automate : %1:%2:%3.%4\n")
             .arg(h.heure, 2, 10, QLatin1Char('0'))
             .arg(h.minute, 2, 10, QLatin1Char('0'))
             .arg(h.seconde, 2, 10, QLatin1Char('0'))
             .arg(h.centieme, 2, 10, QLatin1Char('0'));
    t += QStringLiteral("Cycles par seconde : %1\n").arg(mesure.parSeconde, 0, 'f', 0);
    // Scan times since RUN or the last reset, in microseconds.
    const auto micro = [](double ns) { return QString::number(ns / 1000.0, 'f', 1) + QStringLiteral(" µs"); };
    t += QStringLiteral("Cycles mesurés : %1\n").arg(s.nombre);
    t += QStringLiteral("Dernier cycle : ") + micro(static_cast<double>(s.dernier)) + QLatin1Char('\n');
    t += QStringLiteral("Cycle le plus court : ") + micro(static_cast<double>(s.plusCourt)) + QLatin1Char('\n');
    t += QStringLiteral("Cycle moyen : ") + micro(s.Moyenne()) + QLatin1Char('\n');
    t += QStringLiteral("Cycle le plus long : ") + micro(static_cast<double>(s.plusLong));
    Valeurs->setText(t);
}

}  // namespace korvel
