// The main window's side of stepping through RUN: "Pause" and "Cycle
// unique" of the "Api" menu, their toolbar buttons with the "Pas du cycle"
// field, and the visualisation window with the scan times.
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>

#include "app/Application.h"
#include "app/ui/ControleurRun.h"
#include "app/ui/FenetrePrincipale.h"

namespace korvel {

namespace {

// Two bars for the pause; a triangle against a bar for one cycle.
QIcon IconeRun(bool pause) {
    QPixmap image(24, 24);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bleu(0, 70, 160);
    if (pause) {
        p.fillRect(6, 5, 4, 14, bleu);
        p.fillRect(14, 5, 4, 14, bleu);
    } else {
        QPainterPath f;
        f.addPolygon(QPolygonF({QPointF(5, 5), QPointF(15, 12), QPointF(5, 19)}));
        p.fillPath(f, QColor(0, 160, 0));
        p.fillRect(16, 5, 3, 14, bleu);
    }
    return QIcon(image);
}

}  // namespace

void FenetrePrincipale::CreerCommandesRun(QMenu* api) {
    QAction* pause = Ajouter(api, QStringLiteral("Pause"), [this] { Controleur->Pause(!Controleur->EnPause()); });
    pause->setCheckable(true);
    pause->setIcon(IconeRun(true));
    pause->setIconVisibleInMenu(false);
    // The entry shows the controller's state, whoever changed it.
    connect(Controleur, &ControleurRun::pauseChangee, pause, &QAction::setChecked);
    QAction* cycle = Ajouter(api, QStringLiteral("Cycle unique"), [this] { CycleUnique1Click(); }, QKeySequence(Qt::Key_F10));
    cycle->setIcon(IconeRun(false));
    cycle->setIconVisibleInMenu(false);
}

// The same two actions on every toolbar, and a step field kept in step with the others.
void FenetrePrincipale::AjouterBoutonsRun(QToolBar* barre) {
    barre->addAction(Action(QStringLiteral("Pause")));
    barre->addAction(Action(QStringLiteral("Cycle unique")));
    auto* champ = new QWidget;
    auto* l = new QHBoxLayout(champ);
    l->setContentsMargins(4, 0, 4, 0);
    l->addWidget(new QLabel(QStringLiteral("Pas du cycle")));
    auto* pas = new QSpinBox;
    pas->setObjectName(QStringLiteral("PasDuCycle"));
    pas->setToolTip(QStringLiteral("Pas du cycle : l'horloge de l'automate avance d'autant à chaque cycle unique"));
    pas->setRange(1, 60000);
    pas->setSuffix(QStringLiteral(" ms"));
    pas->setSingleStep(10);
    pas->setValue(Controleur->PasCycle());
    // The field takes the keyboard only when clicked, and gives it back once
    // typed: keys pressed over the strip go on to the editor's entry field.
    pas->setFocusPolicy(Qt::ClickFocus);
    connect(pas, &QSpinBox::editingFinished, pas, &QWidget::clearFocus);
    l->addWidget(pas);
    barre->addWidget(champ);
    connect(pas, &QSpinBox::valueChanged, Controleur, &ControleurRun::ReglerPasCycle);
    connect(Controleur, &ControleurRun::pasChange, pas, &QSpinBox::setValue);
}

void FenetrePrincipale::CycleUnique1Click() {
    if (!app_.automate.mem.EnRun) Run1Click();
    Controleur->CycleUnique();
}

// The internal-state window, opened by a double click on the RUN light or
// from the "Fenêtre" menu, is refreshed every 100 ms while it is shown.
void FenetrePrincipale::CreerVisualisation() {
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (Visu->isVisible()) Visu->Rafraichir(Controleur->mesure, Controleur->statistiques);
        else Timer1.stop();
    });
    connect(Voyant, &VoyantRun::doubleClic, this, &FenetrePrincipale::MontrerVisualisation);
    connect(Visu, &FormVisu::remiseAZero, this, [this] {
        Controleur->statistiques.RemettreAZero();
        Visu->Rafraichir(Controleur->mesure, Controleur->statistiques);
    });
}

void FenetrePrincipale::MontrerVisualisation() {
    Visu->Rafraichir(Controleur->mesure, Controleur->statistiques);
    Visu->show();
    Visu->raise();
    Timer1.start();
}

}  // namespace korvel
