/*
 * Hosts the synoptic window and its two edit dialogs around one shared Synoptique, reached through
 * FormSynopt::S and Contexte. PlanSynoptique paints through the window's DessinSynoptique and
 * turns mouse input into selection and dragging; FormPropObjet shows and edits the current
 * object's fields; FormdesObjet lists the objects and adds or deletes them. After an edit through
 * ChangerChamp or DeplacerObjet the snapshot is rebuilt with Redessiner; after NouvelObjet or
 * EffacerObjet, Relire refreshes the list, the fields and the picture. The cadre field tracks the
 * selection frame: 0 none, 1 selected, 2 dragging.
 */
#include "synoptic/ui/FormSynopt.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>

namespace korvel {

namespace {

// An index in use, inside both the table and 0..DernierObjet; AucunObjet (100) always fails.
bool EnService(const Synoptique& s, int i) { return i >= 0 && i <= s.DernierObjet && i < NbObjets; }

}  // namespace

// ---- the drawing surface ----

PlanSynoptique::PlanSynoptique(FormSynopt& fenetre) : QWidget(&fenetre), f_(fenetre) {
    setObjectName(QStringLiteral("Plan"));
    setFixedSize(LargeurPlan, HauteurPlan);
    // Tracking lets mouseMoveEvent follow the hovered object without a button held.
    setMouseTracking(true);
    // Peindre covers the plane with the snapshot, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlanSynoptique::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Called before any drawing, so the zoom's setting of the painter applies to Peindre and to
    // the frame alike.
    f_.zoom->Appliquer(p);
    const Synoptique& s = f_.S();
    f_.dessin.Peindre(p, s, f_.Contexte().automate.mem);
    if (f_.cadre && s.ModeEdition && EnService(s, s.ObjetCourant)) {
        const TObjet& o = s.Objets[s.ObjetCourant];
        // A square of half-side Taille around the anchor, 3 px wider while dragging: Taille 20
        // gives a 40 x 40 frame, or 46 x 46 with cadre = 2.
        const int marge = o.Taille + (f_.cadre == 2 ? 3 : 0);
        p.setPen(CouleurSynoptique(1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(o.PosX - marge, o.PosY - marge), QPoint(o.PosX + marge, o.PosY + marge)));
    }
    ++f_.peintures;
}

void PlanSynoptique::mousePressEvent(QMouseEvent* e) {
    Synoptique& s = f_.S();
    if (!s.ModeEdition || e->button() != Qt::LeftButton) return;
    // Clicking empty space drops the frame and calls Reinitialiser, which runs InitialiserObjets
    // and rebuilds the picture.
    if (s.ObjetSurvole == AucunObjet) {
        f_.cadre = 0;
        f_.Reinitialiser();
        return;
    }
    s.Deplacement = true;
    // The selection comes from the hover index that mouseMoveEvent keeps, so a press takes
    // whatever object was last hovered.
    s.ObjetCourant = s.ObjetSurvole;
    f_.Proprietes->Remplir();
    f_.cadre = 1;
    update();
}

void PlanSynoptique::mouseMoveEvent(QMouseEvent* e) {
    Synoptique& s = f_.S();
    if (!s.ModeEdition) return;
    // Widget coordinates are turned into plane coordinates through the zoom before hit testing or
    // moving.
    const QPoint q = f_.zoom->VersPlan(e->position());
    if (!s.Deplacement) {
        // Hovering only records the index; nothing repaints until a press.
        s.ObjetSurvole = ObjetSous(s, q.x(), q.y());
        return;
    }
    // The position is part of the static picture, so the whole snapshot is rebuilt at every drag
    // step.
    DeplacerObjet(f_.Contexte(), s.ObjetCourant, q.x(), q.y());
    f_.Proprietes->Position(q.x(), q.y());
    f_.cadre = 2;
    f_.Redessiner();
}

void PlanSynoptique::mouseReleaseEvent(QMouseEvent*) {
    f_.S().Deplacement = false;
    // edite is emitted on every release, in or out of edit mode.
    emit f_.edite();
}

// ---- "Propriétés objet" ----

FormPropObjet::FormPropObjet(FormSynopt& fenetre) : QDialog(&fenetre, Qt::Tool), f_(fenetre) {
    setWindowTitle(QStringLiteral("Propriétés objet"));
    auto* l = new QFormLayout(this);
    Index = new QLabel;
    l->addRow(QStringLiteral("Objet"), Index);
    const char* libelles[] = {"Nom",       "Type",      "vitesse",   "couleur",   "pos X",
                              "pos Y",     "taille",    "adresse 1", "adresse 2", "adresse 3",
                              "adresse 4", "option / adresse 5", "option / adresse 6"};
    // Thirteen fields follow the labels; field 1, the kind, is shown but never stored.
    for (int k = 0; k < 13; ++k) {
        auto* champ = new QLineEdit;
        Champs[static_cast<std::size_t>(k)] = champ;
        l->addRow(QString::fromUtf8(libelles[k]), champ);
        if (k == 1) {
            champ->setReadOnly(true);
            continue;
        }
        if (k == 0) champ->setMaxLength(20);
        // Only what the user types is stored; fields filled from the model store nothing.
        const Champ c = k == 0 ? Champ::Nom : static_cast<Champ>(k - 1);
        connect(champ, &QLineEdit::textEdited, this, [this, c](const QString& t) {
            // The text is turned back into bytes through Latin-1, mirroring TexteLatin; the
            // picture is rebuilt only when ChangerChamp accepts it.
            if (ChangerChamp(f_.Contexte(), f_.S().ObjetCourant, c, t.toLatin1().toStdString())) f_.Redessiner();
            // nomChange fires on every keystroke in the name field, accepted or not, so the list
            // relabels itself.
            if (c == Champ::Nom) emit nomChange();
        });
        connect(champ, &QLineEdit::editingFinished, this, [this] { emit f_.edite(); });
    }
}

void FormPropObjet::Remplir() {
    const Synoptique& s = f_.S();
    const int i = s.ObjetCourant;
    Index->setText(QString::number(i));
    // An index not in use, such as AucunObjet, clears every field, the kind included.
    if (!EnService(s, i)) {
        for (QLineEdit* c : Champs) c->clear();
        return;
    }
    const TObjet& o = s.Objets[static_cast<std::size_t>(i)];
    Champs[0]->setText(TexteLatin(o.Nom.vue()));
    // Same order as fields 1 to 12.
    const std::int32_t valeurs[] = {o.TypeObjet, o.Vitesse,  o.Couleur,  o.PosX,     o.PosY,    o.Taille,
                                    o.Adresse1,  o.Adresse2, o.Adresse3, o.Adresse4, o.Option5, o.Option6};
    for (int k = 0; k < 12; ++k) Champs[static_cast<std::size_t>(k + 1)]->setText(QString::number(valeurs[k]));
}

void FormPropObjet::Position(int x, int y) {
    // Fields 4 and 5 are pos X and pos Y; setText emits no textEdited, so the drag is shown
    // without being stored a second time.
    Champs[4]->setText(QString::number(x));
    Champs[5]->setText(QString::number(y));
}

// ---- "Liste des objets" ----

FormdesObjet::FormdesObjet(FormSynopt& fenetre) : QDialog(&fenetre, Qt::Tool), f_(fenetre) {
    setWindowTitle(QStringLiteral("Liste des objets"));
    resize(260, 330);
    Types = new QComboBox(this);
    Types->setGeometry(10, 10, 200, 24);
    BoutonNouveau = new QPushButton(QStringLiteral("Nouv. obj."), this);
    BoutonEffacer = new QPushButton(QStringLiteral("Eff Obj."), this);
    BoutonNouveau->setGeometry(10, 42, 90, 26);
    BoutonEffacer->setGeometry(110, 42, 90, 26);
    ListeObjet = new QListWidget(this);
    ListeObjet->setObjectName(QStringLiteral("ListeObjet"));
    ListeObjet->move(10, 80);
    connect(BoutonNouveau, &QPushButton::clicked, this, &FormdesObjet::Nouveau);
    connect(BoutonEffacer, &QPushButton::clicked, this, &FormdesObjet::Effacer);
    connect(ListeObjet, &QListWidget::currentRowChanged, this, [this](int ligne) {
        if (ligne < 0) return;
        // The row equals the object index because Lister adds rows in order from 0.
        f_.S().ObjetCourant = ligne;
        f_.Proprietes->Remplir();
    });
}

void FormdesObjet::Lister() {
    // Signals are blocked so that clearing and refilling do not run the row handler, which would
    // overwrite ObjetCourant.
    const QSignalBlocker bloque(ListeObjet);
    ListeObjet->clear();
    const Synoptique& s = f_.S();
    // "0 Objet Porte": the name is stored bytes, the kind's name is UTF-8.
    for (int i = 0; EnService(s, i); ++i) {
        const TObjet& o = s.Objets[static_cast<std::size_t>(i)];
        ListeObjet->addItem(QStringLiteral("%1 %2 %3").arg(i).arg(TexteLatin(o.Nom.vue()),
                                                              QString::fromUtf8(NomTypeObjet(o.TypeObjet))));
    }
    // The current object stays selected (a rename keeps it for "Eff Obj.").
    ListeObjet->setCurrentRow(EnService(s, s.ObjetCourant) ? s.ObjetCourant : -1);
}

void FormdesObjet::Preparer() {
    Types->clear();
    // The combo's row r shows code r + 1; Nouveau passes the row, not the code, to NouvelObjet.
    for (int code = 1; code <= 30; ++code) Types->addItem(QString::fromUtf8(LigneType(code)));
    // Editing starts with nothing selected.
    f_.S().ObjetCourant = AucunObjet;
    Lister();
    // UniqueConnection, since Preparer runs on each Editer and would otherwise stack duplicate
    // connections.
    connect(f_.Proprietes, &FormPropObjet::nomChange, this, &FormdesObjet::Lister, Qt::UniqueConnection);
}

void FormdesObjet::Nouveau() {
    const int i = NouvelObjet(f_.Contexte(), Types->currentIndex());
    // A negative result means nothing was added, and nothing is refreshed.
    if (i < 0) return;
    f_.Relire();
    emit f_.edite();
}

void FormdesObjet::Effacer() {
    // With no row selected, -1 is passed and EffacerObjet decides; nothing is refreshed unless it
    // reports success.
    if (!EffacerObjet(f_.Contexte(), ListeObjet->currentRow())) return;
    f_.Relire();
    emit f_.edite();
}

void FormdesObjet::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The list fills the dialog below the buttons, clamped at zero for very small sizes.
    ListeObjet->resize(std::max(0, width() - 45), std::max(0, height() - 110));
}

void FormdesObjet::closeEvent(QCloseEvent* e) {
    // Closing the list ends editing as QuitterEdition does, and also repaints so the frame
    // disappears.
    f_.S().ModeEdition = false;
    f_.S().Deplacement = false;
    f_.cadre = 0;
    f_.Proprietes->hide();
    f_.Plan->update();
    QDialog::closeEvent(e);
}

// ---- the window ----

FormSynopt::FormSynopt(const ContexteObjets& x, QWidget* parent) : QWidget(parent, Qt::Window), x_(x) {
    setWindowTitle(QStringLiteral("Synoptique Animé"));
    Plan = new PlanSynoptique(*this);
    // The plane must exist before Zoom::Cadre wraps it, and the zoom needs both.
    Defilement = Zoom::Cadre(*this, *Plan);
    zoom = new Zoom(*this, *Defilement, *Plan, {LargeurPlan, HauteurPlan});
    // A zoom change resizes the window first, then rebuilds the snapshot at the new factor so it
    // stays sharp.
    connect(zoom, &Zoom::change, this, [this] {
        Limiter();
        Redessiner();
    });
    Limiter();
    Proprietes = new FormPropObjet(*this);
    Catalogue = new FormdesObjet(*this);
    dessin.Redessiner(x_.synoptique);
}

// The whole 640 x 480 picture shows, never more; grown with the zoom, the
// window moved back into the screen as far as it needs.
void FormSynopt::Limiter() {
    zoom->FairePlace({LargeurPlan, HauteurPlan});
    const QSize taille = zoom->Fenetre({LargeurPlan, HauteurPlan});
    setFixedHeight(taille.height());
    // Height is fixed and width capped at the zoomed picture, so the window never shows more than
    // the 640 x 480 plane.
    setMaximumWidth(taille.width());
    resize(taille);
}

// At minimum zoom the whole window is captured; otherwise only the plane is.
QImage FormSynopt::Photo() { return (zoom->Pourcent() == Zoom::Minimum ? grab() : Plan->grab()).toImage(); }

void FormSynopt::Redessiner() {
    dessin.Redessiner(x_.synoptique, zoom->Facteur());
    Plan->update();
}

// The fields lose their focus while the window is torn down: no edit is told then.
FormSynopt::~FormSynopt() {
    // Signals are blocked first, so editingFinished from focus loss during teardown cannot emit
    // edite.
    for (QLineEdit* champ : Proprietes->Champs) champ->blockSignals(true);
}

void FormSynopt::Relire() {
    // The list, then the fields, then the picture, so all three reflect the changed table.
    Catalogue->Lister();
    Proprietes->Remplir();
    Redessiner();
}

void FormSynopt::Reinitialiser() {
    InitialiserObjets(x_);
    Redessiner();
}

void FormSynopt::Rafraichir() {
    // Skipped while hidden; Montrer repaints when the window is shown.
    if (isVisible()) Plan->update();
}

void FormSynopt::Montrer() {
    show();
    raise();
    Plan->update();
}

void FormSynopt::Editer() {
    Synoptique& s = x_.synoptique;
    // Editing needs an opened sequence, and NomSequence stays empty until one is opened.
    if (s.NomSequence.empty()) return;
    s.ModeEdition = true;
    s.Deplacement = false;
    cadre = 0;
    Montrer();
    Catalogue->Preparer();
    Proprietes->Remplir();
    Catalogue->show();
    Proprietes->show();
    // The dialogs beside the picture, on the side where the screen has room.
    const QRect cadreFenetre = frameGeometry();
    const QRect ecran = screen() ? screen()->availableGeometry() : QRect();
    const int largeur = std::max(Catalogue->frameGeometry().width(), Proprietes->frameGeometry().width());
    // Right of the window when the space beyond its right edge exceeds the wider dialog, otherwise
    // to its left, clamped at the screen's left edge; with the screen's right at 1919, the
    // window's right at 1500 and width 300, x is 1504.
    const int x = ecran.right() - cadreFenetre.right() > largeur ? cadreFenetre.right() + 4
                                                                 : std::max(ecran.left(), cadreFenetre.left() - largeur - 4);
    Catalogue->move(x, cadreFenetre.top());
    Proprietes->move(x, cadreFenetre.top() + Catalogue->frameGeometry().height() + 4);
}

void FormSynopt::QuitterEdition() {
    x_.synoptique.ModeEdition = false;
    x_.synoptique.Deplacement = false;
    cadre = 0;
    Catalogue->hide();
    Proprietes->hide();
}

void FormSynopt::showEvent(QShowEvent* e) {
    x_.synoptique.FenetreSynoptiqueOuverte = true;
    QWidget::showEvent(e);
}

void FormSynopt::closeEvent(QCloseEvent* e) {
    x_.synoptique.FenetreSynoptiqueOuverte = false;
    // Closing the window also leaves edit mode and hides both dialogs.
    QuitterEdition();
    QWidget::closeEvent(e);
}

}  // namespace korvel
