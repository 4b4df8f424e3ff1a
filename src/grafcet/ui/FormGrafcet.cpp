/*
 * Implements the chart window and its drawing surface. PlanGrafcet maps mouse and menu events
 * through the zoom into plan pixels and forwards them to FormGrafcet; it paints by passing the
 * window's chart context to DessinerPageGrafcet. FormGrafcet turns pixels into cells and runs each
 * action on a fresh EditeurGrafcet from grafcet.Editer. Each action then ends in Rafraichir, which
 * re-reads step numbers, repaints and emits change. Activation, whether by the window manager or
 * by a click or command, makes the chart (section 2) the editing context and emits active first.
 * Commands and the popup do nothing in RUN.
 */
#include "grafcet/ui/FormGrafcet.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "base/ui/Interactions.h"
#include "ladder/Editeur.h"
#include "ladder/ui/FormLadder.h"
#include "runtime/Automate.h"

namespace korvel {

// ---- the surface ----

PlanGrafcet::PlanGrafcet(FormGrafcet& fenetre) : QWidget(&fenetre), f_(fenetre) {
    // The surface keeps the unzoomed plan size; the zoom scales it.
    setFixedSize(LargeurPlanGrafcet, HauteurPlanGrafcet);
}

void PlanGrafcet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The zoom is applied before drawing so that every drawing coordinate stays in plan pixels.
    f_.zoom->Appliquer(p);
    OptionsGrafcet o;
    // The cursor wedge appears only while the chart is the editing section.
    o.curseur = f_.grafcet.ladder.SectionEdition == 2;
    DessinerPageGrafcet(p, f_.grafcet, o);
}

void PlanGrafcet::mousePressEvent(QMouseEvent* e) {
    // A right press goes through Presser like a left press, with gauche false. All other buttons
    // are ignored.
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    // The press point is kept so that a move that has not yet left it does not start a drag.
    presse_ = f_.zoom->VersPlan(e->position());
    f_.Presser(presse_, e->button() == Qt::LeftButton);
}

void PlanGrafcet::mouseMoveEvent(QMouseEvent* e) {
    const QPoint point = f_.zoom->VersPlan(e->position());
    if ((e->buttons() & Qt::LeftButton) && point != presse_) f_.Glisser(point);
}

void PlanGrafcet::mouseReleaseEvent(QMouseEvent* e) {
    // Only the left button's release ends a drag.
    if (e->button() == Qt::LeftButton) f_.Relacher();
}

void PlanGrafcet::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) f_.DoubleCliquer(f_.zoom->VersPlan(e->position()));
}

void PlanGrafcet::contextMenuEvent(QContextMenuEvent* e) {
    // A null menu in RUN means no popup. Each menu deletes itself when closed.
    if (QMenu* m = f_.MenuContextuel()) m->exec(e->globalPos());
}

// ---- the window ----

FormGrafcet::FormGrafcet(const ContexteGrafcet& g, Messages& m, Interactions& i, QWidget* parent)
    : QWidget(parent, Qt::Window), grafcet(g), messages(m), interactions(i) {
    setWindowTitle(QStringLiteral("Page Grafcet"));
    Plan = new PlanGrafcet(*this);
    Defilement = Zoom::Cadre(*this, *Plan);
    zoom = new Zoom(*this, *Defilement, *Plan, {LargeurPlanGrafcet, HauteurPlanGrafcet});
    // After a zoom change, the window is resized to its 690 by 460 base size as the zoom computes
    // it.
    connect(zoom, &Zoom::change, this, [this] { resize(zoom->Fenetre({690, 460})); });
    Equation = new DialogueEquation(this);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(30, 110, 690, 460);
}

void FormGrafcet::closeEvent(QCloseEvent* e) {
    // The base handler runs first, then ferme tells listeners the window is gone.
    QWidget::closeEvent(e);
    emit ferme();
}

// Resizing keeps the window at left 30, top 110, 460 pixels high and at most
// 690 wide, both grown with the zoom.
void FormGrafcet::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    zoom->Epingler({30, 110}, {690, 460});
}

bool FormGrafcet::event(QEvent* e) {
    // Activation is handled before the event goes on to QWidget.
    if (e->type() == QEvent::WindowActivate) Activer();
    return QWidget::event(e);
}

// Keys do nothing in the chart window.
void FormGrafcet::keyPressEvent(QKeyEvent* e) { e->accept(); }

void FormGrafcet::Activer() {
    // The guard means active is emitted only when switching from another section. It is emitted
    // before SectionEdition changes, so listeners still see the previous section as current.
    if (grafcet.ladder.SectionEdition == 2) return;
    emit active();
    grafcet.ladder.SectionEdition = 2;
    Rafraichir();
}

void FormGrafcet::Rafraichir() {
    // Step numbers for the shown page are re-read before the repaint.
    ReleverNumeros(grafcet.automate, grafcet.etat, grafcet.etat.PageGrafcet);
    Plan->update();
    emit change();
}

void FormGrafcet::Commande(int code) {
    // Activer runs before action so that listeners receive active before action.
    if (grafcet.automate.mem.EnRun) return;
    Activer();
    emit action();
    EditeurGrafcet e = grafcet.Editer(messages);
    std::string texte;
    // Only step and jump commands ask for a number. Every other code goes straight to the editor
    // with an empty text.
    const char* titre = code == GrafEtape || code == GrafEtapeInitiale ? "Identification etape "
                        : code == GrafSautVers                        ? "Etape d'arrivée du saut"
                        : code == GrafVientDe                         ? "Etape de depart du saut"
                                                                      : nullptr;
    if (titre) {
        Equation->Preparer(QString::fromUtf8(titre), QStringLiteral("Numéro de l'étape : "));
        // A step's field is prefilled with the editor's current text. For jumps, the field stays
        // as Preparer left it.
        if (code == GrafEtape || code == GrafEtapeInitiale) Equation->Champ->setText(QString::fromStdString(e.TexteInitial()));
        // "Annuler" leaves everything as it was.
        if (interactions.Executer(*Equation) != QDialog::Accepted) return Rafraichir();
        texte = Equation->Champ->text().toUpper().toStdString();
    }
    e.Commande(code, texte);
    Rafraichir();
}

void FormGrafcet::ChangerPage(int sens) {
    EditeurGrafcet e = grafcet.Editer(messages);
    // A negative sens goes back. Zero or any positive value goes forward.
    sens < 0 ? e.PagePrecedente() : e.PageSuivante();
    Rafraichir();
}

std::vector<std::pair<QString, int>> FormGrafcet::CommandesDuMenu(int ligne) {
    std::vector<std::pair<QString, int>> l;
    // Row 1 offers only VientDe and the last row only SautVers. Even rows offer step commands and
    // odd rows transition commands. Every list ends with Effacer, so row 2 gives 7 entries and row
    // 3 gives 6.
    if (ligne == 1) l = {{QStringLiteral("Viens de"), GrafVientDe}};
    else if (ligne == GrafNbLignes) l = {{QStringLiteral("Retour vers"), GrafSautVers}};
    else if (ligne % 2 == 0)
        l = {{QStringLiteral("Etape Initiale"), GrafEtapeInitiale}, {QStringLiteral("Etape"), GrafEtape},
             {QStringLiteral("Retour vers"), GrafSautVers},         {QStringLiteral("Liaison"), GrafLiaison},
             {QStringLiteral("Div. ET"), GrafDivergenceEt},         {QStringLiteral("Conv. OU"), GrafConvergenceOu}};
    else
        l = {{QStringLiteral("Receptivité"), GrafTransition}, {QStringLiteral("Viens de"), GrafVientDe},
             {QStringLiteral("Liason"), GrafLiaison},         {QStringLiteral("Div. OU"), GrafDivergenceOu},
             {QStringLiteral("Conv. ET"), GrafConvergenceEt}};
    l.emplace_back(QStringLiteral("Effacer"), GrafEffacer);
    return l;
}

// The popup of the cursor's row; none in RUN.
QMenu* FormGrafcet::MenuContextuel() {
    if (grafcet.automate.mem.EnRun) return nullptr;
    auto* m = new QMenu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [texte, code] : CommandesDuMenu(grafcet.etat.curseurR))
        m->addAction(texte, this, [this, code = code] { Commande(code); });
    return m;
}

void FormGrafcet::Presser(QPoint point, bool gauche) {
    Activer();
    emit action();
    const QPoint k = CaseGrafcetSous(point);
    EditeurGrafcet e = grafcet.Editer(messages);
    // Cells outside the grid reach the editor as column or row 0.
    e.Presser(k.x(), k.y());
    // Only the left button lifts an element.
    if (!gauche) e.etat().arme = false;
    Rafraichir();
}

void FormGrafcet::Glisser(QPoint point) {
    if (!grafcet.etat.arme) return;
    const QPoint k = CaseGrafcetSous(point);
    grafcet.Editer(messages).Deplacer(k.x(), k.y());
    Rafraichir();
}

void FormGrafcet::Relacher() {
    if (!grafcet.etat.arme) return;
    // A move changes the chart: the last RUN states no longer apply.
    if (grafcet.etat.leve) {
        grafcet.modifiee = true;
        grafcet.ladder.EtatsVisibles = false;
    }
    grafcet.Editer(messages).Relacher();
    Rafraichir();
}

void FormGrafcet::DoubleCliquer(QPoint point) {
    const QPoint k = CaseGrafcetSous(point);
    // The press that began the double click armed a drag, which is cleared here. pageOuverte
    // carries the section that Ouvrir selected.
    grafcet.etat.arme = grafcet.etat.leve = false;
    if (grafcet.Editer(messages).Ouvrir(k.x(), k.y())) emit pageOuverte(grafcet.ladder.SectionEdition);
}

}  // namespace korvel
