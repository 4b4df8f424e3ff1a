/*
 * Builds the Ladder editing window, its drawing surface and the three parameter dialogs it opens,
 * and turns keys, mouse actions and the in-place entry field into calls on the editor obtained
 * from ladder.Editer(messages). PlanLadder paints the current page of its section's store and
 * hands mouse events, converted to 100 % page pixels, to FormLadder. FormLadder first makes its
 * own section the editing context through Activer, then calls the editor, and ends with
 * Rafraichir, which repaints and emits change. The flag saisieEnCours is shared by the surface's
 * event filter, the text callback and the window's key handler. It is set while the entry field is
 * open, and each closing path clears it before touching the editor, so that focus moves caused by
 * a message box do not commit twice.
 */
#include "ladder/ui/FormLadder.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/Messages.h"
#include "base/ui/Interactions.h"
#include "ladder/Labels.h"
#include "runtime/Automate.h"
#include "ladder/Editeur.h"

namespace korvel {

namespace {

// Letters typed in an entry field come out in upper case.
void Majuscules(QLineEdit* champ) {
    // setText moves the cursor to the end, so the position is saved and put back. setText does not
    // emit textEdited, so the rewrite does not call this handler again. It does emit textChanged,
    // which is how the upper-cased text reaches the editor.
    QObject::connect(champ, &QLineEdit::textEdited, champ, [champ](const QString& t) {
        const int pos = champ->cursorPosition();
        champ->setText(t.toUpper());
        champ->setCursorPosition(pos);
    });
}

// The leading stretch pushes the buttons to the right edge. The layout that adds this row takes
// ownership of it.
QHBoxLayout* Boutons(std::initializer_list<QPushButton*> boutons) {
    auto* l = new QHBoxLayout;
    l->addStretch();
    for (QPushButton* b : boutons) l->addWidget(b);
    return l;
}

}  // namespace

// ---- dialogs ----

FormTempo::FormTempo(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Pararmètre temporisation"));
    Reference = new QLabel;
    Edit1 = new QLineEdit;
    RadioButton1 = new QRadioButton(QStringLiteral("10 ms"));
    RadioButton2 = new QRadioButton(QStringLiteral("100 ms"));
    RadioButton3 = new QRadioButton(QStringLiteral("1 sec."));
    RadioButton4 = new QRadioButton(QStringLiteral("1 min."));
    Button1 = new QPushButton(QStringLiteral("OK"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Reference);
    l->addWidget(Edit1);
    // All four buttons end up under the same parent, so their automatic exclusivity leaves exactly
    // one checked once Preparer has run, which Base relies on.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) l->addWidget(r);
    l->addLayout(Boutons({Button1}));
    // Only OK accepts. Closing the box any other way rejects it, and the caller then ignores the
    // fields.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

// The base letter picks the button: 'D' checks 10 ms, 'C' 100 ms, 'B' 1 sec., and any other letter
// 1 min. Base maps back the same way, so an unknown letter returns as 'A'.
void FormTempo::Preparer(const QString& operande, int preset, char base) {
    Reference->setText(QStringLiteral("Temporisation ref:") + operande);
    Edit1->setText(QString::number(preset));
    (base == 'D' ? RadioButton1 : base == 'C' ? RadioButton2 : base == 'B' ? RadioButton3 : RadioButton4)->setChecked(true);
    // Focus plus selection lets a new preset be typed straight over the old one.
    Edit1->setFocus();
    Edit1->selectAll();
}

char FormTempo::Base() const {
    return RadioButton1->isChecked() ? 'D' : RadioButton2->isChecked() ? 'C' : RadioButton3->isChecked() ? 'B' : 'A';
}

FormCompteur::FormCompteur(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Paramêtre Compteur"));
    Reference = new QLabel;
    Edit1 = new QLineEdit;
    OK = new QPushButton(QStringLiteral("OK"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Preselection")));
    l->addWidget(Reference);
    l->addWidget(Edit1);
    l->addLayout(Boutons({OK}));
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
}

void FormCompteur::Preparer(const QString& operande, int preset) {
    Reference->setText(QStringLiteral("Compteur réf: ") + operande);
    Edit1->setText(QString::number(preset));
    Edit1->setFocus();
    Edit1->selectAll();
}

DialogueEquation::DialogueEquation(QWidget* parent) : QDialog(parent) {
    Libelle = new QLabel;
    Champ = new QLineEdit;
    Champ->setMinimumWidth(260);
    // The equation is forced to upper case, like the editor's own entry field.
    Majuscules(Champ);
    OKBtn = new QPushButton(QStringLiteral("OK"));
    CancelBtn = new QPushButton(QStringLiteral("Annuler"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Libelle);
    l->addWidget(Champ);
    l->addLayout(Boutons({OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogueEquation::Preparer(const QString& titre, const QString& libelle) {
    setWindowTitle(titre);
    Libelle->setText(libelle);
    // The field is cleared at each opening, so an earlier equation never shows through.
    Champ->clear();
    Champ->setFocus();
}

// ---- the surface ----

PlanLadder::PlanLadder(FormLadder& fenetre) : QWidget(&fenetre), f_(fenetre) {
    // The surface starts at the page size in 100 % pixels, the same size that is handed to Zoom.
    setFixedSize(LargeurPlanLadder, HauteurPlanLadder);
    setMouseTracking(false);
    // As a child of the surface, the field is placed in surface coordinates by PlacerSaisie. It
    // stays hidden until OuvrirSaisie.
    Saisie = new QLineEdit(this);
    Saisie->hide();
    Majuscules(Saisie);
    connect(Saisie, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The flag test lets only changes made while an entry is open reach the editor. Because
        // OuvrirSaisie sets the flag before setText, the initial text is also sent this way.
        if (f_.saisieEnCours) f_.ladder.Editer(f_.messages).ModifierSaisie(t.toUpper().toStdString());
    });
    // Enter and losing the focus commit the entry.
    Saisie->installEventFilter(this);
}

// Leaving the field for another widget commits the entry; another window
// taking the activation (a message box, the main window) does not.
bool PlanLadder::eventFilter(QObject* objet, QEvent* e) {
    // Enter is taken here, so that it does not pass on to the window as well.
    if (objet == Saisie && e->type() == QEvent::KeyPress && f_.saisieEnCours) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            // FermerSaisie(true) lets the editor accept or refuse the Enter. On a refusal the
            // field stays open.
            f_.FermerSaisie(true);
            return true;
        }
    }
    if (objet == Saisie && e->type() == QEvent::FocusOut && f_.saisieEnCours) {
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
        // The event is not consumed here, so the field still gets its normal focus-out handling
        // after the commit.
        if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason) f_.FermerSaisie(false);
    }
    return QWidget::eventFilter(objet, e);
}

void PlanLadder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    f_.zoom->Appliquer(p);
    const EditeurLadder& e = f_.ladder.editeur;
    // Sections are numbered from 1, hence the index shift into PageCourante.
    const int page = e.PageCourante[f_.Section() - 1];
    const TProgLadder& store = f_.ladder.automate.progs.Store(MagasinDe(f_.Section()));
    // Working on a copy leaves the shared options untouched by the per-paint section, page and
    // cursor values.
    OptionsDessin o = f_.options;
    o.section = f_.Section();
    o.page = page;
    // The cursor is drawn only in the window whose section is the one being edited.
    o.curseur = e.SectionEdition == f_.Section();
    DessinerPage(p, f_.ladder.Vue(), store.Page(page), o);
    // The outline follows the pointer only while the left button is held and the editor reports
    // that the dragged element has moved.
    if (glisse_ && f_.ladder.editeur.Glisser.deplace) DessinerContour(p, f_.ladder.Vue(), f_.ladder.editeur.Glisser.type, pointeur_);
}

void PlanLadder::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    glisse_ = true;
    // The pointer is kept in 100 % page pixels, the unit FormLadder uses to find the cell.
    pointeur_ = f_.zoom->VersPlan(e->position());
    f_.Presser(pointeur_);
}

void PlanLadder::mouseMoveEvent(QMouseEvent* e) {
    // Mouse tracking is off, so moves arrive only while a button is held; scrolling therefore
    // happens during a drag.
    pointeur_ = f_.zoom->VersPlan(e->position());
    // Scrolls the window when the pointer leaves the visible part.
    const int y = e->position().toPoint().y();
    QScrollBar* barre = f_.Defilement->verticalScrollBar();
    const int haut = barre->value(), bas = haut + f_.Defilement->viewport()->height();
    // y is in zoomed surface pixels, the same unit as the scroll value. Example: with a value of
    // 200 and a viewport 300 high, a pointer at y 520 moves the bar to 210. Each move event
    // scrolls 10 pixels.
    if (y > bas) barre->setValue(haut + 10);
    else if (y < haut) barre->setValue(haut - 10);
    if (glisse_) f_.Glisser(pointeur_);
}

void PlanLadder::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    glisse_ = false;
    f_.Relacher();
}

void PlanLadder::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click arrives while the button is still down. Clearing glisse_ keeps the moves that
    // follow from dragging.
    glisse_ = false;
    f_.DoubleCliquer(f_.zoom->VersPlan(e->position()));
}

void PlanLadder::contextMenuEvent(QContextMenuEvent* e) {
    // No menu is built in run mode. The menu deletes itself when closed.
    if (QMenu* m = f_.MenuContextuel()) m->exec(e->globalPos());
}

// ---- the window ----

FormLadder::FormLadder(const ContexteLadder& x, Messages& m, Interactions& i, int section, QWidget* parent)
    : QWidget(parent, Qt::Window), ladder(x), messages(m), interactions(i), section_(section) {
    setWindowTitle(section == 3 ? QStringLiteral("Page Etape") : section == 4 ? QStringLiteral("Page Recept") : QStringLiteral("Page Ladder"));
    Plan = new PlanLadder(*this);
    Defilement = new QScrollArea;
    Defilement->setWidget(Plan);
    // The scroll area never takes focus, so keys reach the window or the entry field.
    Defilement->setFocusPolicy(Qt::NoFocus);
    zoom = new Zoom(*this, *Defilement, *Plan, {LargeurPlanLadder, HauteurPlanLadder});
    // Each placement scales this unzoomed font, so repeated zooming does not compound.
    policeSaisie_ = Plan->Saisie->font();
    connect(zoom, &Zoom::change, this, [this] {
        // The window is resized for the new zoom, and then the field is moved over the cursor cell
        // at the new scale.
        resize(zoom->Fenetre({690, 460}));
        PlacerSaisie();
    });
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Defilement);
    // The dialogs are created once and reused. They are parented to the window and go with it.
    Tempo = new FormTempo(this);
    Compteur = new FormCompteur(this);
    Equation = new DialogueEquation(this);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 110, 690, 460);
}

FormLadder::~FormLadder() {
    // Clearing the flag first makes a focus-out that still reaches the filter do nothing. Blocking
    // signals stops change, ferme, active and action from being emitted during teardown.
    saisieEnCours = false;
    // The field loses its focus while the window is torn down: it must not call back.
    QObject::disconnect(Plan->Saisie, nullptr, Plan, nullptr);
    Plan->Saisie->removeEventFilter(Plan);
    blockSignals(true);
}

void FormLadder::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // ferme is emitted after the base class has handled the close.
    emit ferme();
}

// Resizing keeps the window at left 0, top 110, 460 pixels high and at most
// 690 wide, both grown with the zoom.
void FormLadder::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    zoom->Epingler({0, 110}, {690, 460});
}

bool FormLadder::event(QEvent* e) {
    // Activating the window makes its section the editing context; Activer returns at once if it
    // already is.
    if (e->type() == QEvent::WindowActivate) Activer();
    // The editor's own keys win over the main window's shortcuts (F2 shows a window there).
    if (e->type() == QEvent::ShortcutOverride) {
        auto* touche = static_cast<QKeyEvent*>(e);
        const bool ctrl = touche->modifiers() & Qt::ControlModifier;
        const int k = touche->key();
        if (k == Qt::Key_F1 || k == Qt::Key_F2 || k == Qt::Key_Delete ||
            (ctrl && (k == Qt::Key_X || k == Qt::Key_C || k == Qt::Key_V))) {
            // Accepting the override makes Qt deliver these keys to keyPressEvent instead of
            // firing a shortcut.
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void FormLadder::Activer() {
    // The early return keeps repeated activations of the current window from emitting active or
    // committing an entry.
    if (ladder.editeur.SectionEdition == section_) return;
    emit active();
    // An entry left open in another context is committed first.
    if (ladder.editeur.SaisieOuverte) ladder.Editer(messages).Valider();
    ladder.Editer(messages).Activer(section_);
    Rafraichir();
}

void FormLadder::Rafraichir() {
    Plan->update();
    emit change();
}

void FormLadder::PlacerSaisie() {
    const int x = ladder.editeur.CurseurX, y = ladder.editeur.CurseurY;
    const int t = ladder.editeur.OutilCourant;
    // Timer heads and counters get a narrower field, 31 pixels instead of 41.
    const bool bloc = t == TempoTete || t == CompteurR;
    const int largeur = bloc ? 31 : 41;
    // Example: in column 1 with a contact tool, the left edge is LargeurCase / 2 − 6. With a timer
    // or counter it is LargeurCase / 2 − 5. The top edge sits two thirds of the way down the
    // cursor's row. Every value is then scaled by the zoom.
    const int gauche = (x - 1) * LargeurCase + LargeurCase / 2 - (bloc ? 5 : 6);
    const int haut = (y - 1) * HauteurCase + 2 * HauteurCase / 3;
    Plan->Saisie->setGeometry(zoom->Echelle(gauche), zoom->Echelle(haut), zoom->Echelle(largeur), zoom->Echelle(20));
    QFont police = policeSaisie_;
    // A font is set either in pixels or in points, so only the size that is set is scaled.
    if (police.pixelSize() > 0) police.setPixelSize(zoom->Echelle(police.pixelSize()));
    else police.setPointSizeF(police.pointSizeF() * zoom->Facteur());
    Plan->Saisie->setFont(police);
}

void FormLadder::OuvrirSaisie() {
    PlacerSaisie();
    // The flag is set before setText, so the editor's TexteSaisi also passes back through
    // ModifierSaisie.
    saisieEnCours = true;
    Plan->Saisie->setText(QString::fromStdString(ladder.editeur.TexteSaisi));
    Plan->Saisie->show();
    // The command may come from the main window's toolbar: typing goes here.
    activateWindow();
    Plan->Saisie->setFocus();
}

void FormLadder::FermerSaisie(bool entree) {
    if (!saisieEnCours) return;
    // A box shown by the commit takes the focus: the field must not commit twice.
    saisieEnCours = false;
    Editeur e = ladder.Editer(messages);
    if (entree && !e.ToucheEntree()) {
        // Refused: nothing changed, the field stays open on its text.
        saisieEnCours = true;
        Plan->Saisie->show();
        Plan->Saisie->selectAll();
        activateWindow();
        Plan->Saisie->setFocus();
        return;
    }
    // Only the focus-out path calls Valider. On Enter, ToucheEntree alone has handled the text.
    if (!entree) e.Valider();
    Plan->Saisie->hide();
    // Focus goes back to the window, so the arrows and F-keys reach keyPressEvent again.
    setFocus();
    Rafraichir();
}

void FormLadder::AnnulerSaisie() {
    if (!saisieEnCours) return;
    saisieEnCours = false;
    Editeur e = ladder.Editer(messages);
    // The typed text is dropped first, and Valider then closes the entry with nothing changed.
    e.AnnulerSaisie();
    e.Valider();
    Plan->Saisie->hide();
    setFocus();
    Rafraichir();
}

void FormLadder::Outil(int outil) {
    // Activer comes first so that a command from the main toolbar applies to this window's
    // context.
    Activer();
    emit action();
    Editeur e = ladder.Editer(messages);
    switch (outil) {
        case OutilEffacer: e.Effacer(); break;
        case LiaisonH: e.LiaisonHorizontale(); break;
        case OutilLiaisonVerticale: e.LiaisonVerticale(); break;
        case OutilEffaceLiaison: e.EffaceLiaisonVerticale(); break;
        // -1 is the menu's "liaison total".
        case -1: e.LiaisonTotale(); break;
        case Comparaison:
        case Operation: {
            // The editor decides whether an equation applies at the cursor. If not, nothing opens.
            if (!e.DialogueEquation(outil)) break;
            const bool comparaison = outil == Comparaison;
            Equation->Preparer(comparaison ? QStringLiteral("Equation de comparaison") : QStringLiteral("Equation d'opération"),
                               comparaison ? QStringLiteral("Equation :") : QStringLiteral("Opération"));
            // The repaint shows the cursor's state before the modal dialog blocks.
            Rafraichir();
            if (interactions.Executer(*Equation) == QDialog::Accepted) {
                // An accepted equation goes through the same path as typed text: ModifierSaisie,
                // then Valider. Cancel drops it.
                e.ModifierSaisie(Equation->Champ->text().toStdString());
                e.Valider();
            } else {
                e.AnnulerSaisie();
            }
            break;
        }
        default:
            // A tool that needs a typed operand opens the field when the editor accepts it at the
            // cursor.
            if (e.ChoisirOutil(outil)) OuvrirSaisie();
            break;
    }
    Rafraichir();
}

QMenu* FormLadder::MenuContextuel() {
    // Returning null in run mode means no menu is shown.
    if (ladder.automate.mem.EnRun) return nullptr;
    auto* m = new QMenu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    const auto ajouter = [&](const char* texte, int outil) {
        m->addAction(QString::fromUtf8(texte), this, [this, outil] { Outil(outil); });
    };
    // Columns before NbColonnes offer contacts, links, counters, timers and compares. The last
    // column offers coils and operations.
    if (ladder.editeur.CurseurX < NbColonnes) {
        ajouter("Contact NO", ContactOuvert);
        ajouter("Contact NF", ContactFerme);
        ajouter("Liason vert", OutilLiaisonVerticale);
        ajouter("/liason vert", OutilEffaceLiaison);
        ajouter("liaison", LiaisonH);
        ajouter("liaison total", -1);
        ajouter("compteur", CompteurR);
        ajouter("Temporisateur", TempoTete);
        ajouter("comparateur", Comparaison);
    } else {
        ajouter("Monostable", Bobine);
        ajouter("/Monostable", BobineInverse);
        ajouter("Bistable set", BobineSet);
        ajouter("Bistable Reset", BobineReset);
        ajouter("Liaison vert.", OutilLiaisonVerticale);
        ajouter("/Liaison vert.", OutilEffaceLiaison);
        ajouter("Opération", Operation);
    }
    ajouter("Effacer", OutilEffacer);
    m->addSeparator();
    QAction* ajouterPage = m->addAction(QStringLiteral("Ajouter une page"), this, [this] {
        ladder.Editer(messages).NouvellePage();
        Rafraichir();
    });
    QAction* supprimerPage = m->addAction(QStringLiteral("Supprimer une page"), this, [this] {
        ladder.Editer(messages).SupprimerPage();
        Rafraichir();
    });
    // Pages can be added or removed only in section 1. The two actions stay visible but disabled
    // elsewhere.
    for (QAction* a : {ajouterPage, supprimerPage}) a->setEnabled(section_ == 1);
    m->addAction(QStringLiteral("Debut"), this, [this] {
        ladder.Editer(messages).Debut();
        Rafraichir();
    });
    m->addAction(QStringLiteral("Fin"), this, [this] {
        ladder.Editer(messages).Fin();
        Rafraichir();
    });
    return m;
}

void FormLadder::Presser(QPoint point) {
    Activer();
    // While an entry is open, a press only activates the window.
    if (saisieEnCours) return;
    emit action();
    const QPoint c = CaseSous(point);
    ladder.Editer(messages).Presser(c.x(), c.y());
    Rafraichir();
}

void FormLadder::Glisser(QPoint point) {
    // A drag moves anything only if the editor armed it at the press.
    if (!ladder.editeur.Glisser.arme) return;
    const QPoint c = CaseSous(point);
    ladder.Editer(messages).Deplacer(c.x(), c.y());
    Rafraichir();
}

void FormLadder::Relacher() {
    ladder.Editer(messages).Relacher();
    Rafraichir();
}

void FormLadder::DoubleCliquer(QPoint point) {
    if (ladder.automate.mem.EnRun) return;
    const QPoint c = CaseSous(point);
    Editeur e = ladder.Editer(messages);
    switch (e.DoubleCliquer(c.x(), c.y())) {
        case Editeur::Double::Saisie: OuvrirSaisie(); break;
        case Editeur::Double::Tempo: {
            const TCaseLadder& t = ladder.editeur.CaseCurseur(ladder.automate.progs);
            // A number at or past NbTempos reads entry 0 instead.
            const TParamTempo& pt = ladder.automate.mem.ParamTempos[t.Numero < NbTempos ? t.Numero : 0];
            // The operand is read with an explicit length, so it needs no terminator.
            Tempo->Preparer(QString::fromLatin1(t.Operande.vue().data(), static_cast<int>(t.Operande.longueur())), pt.Preset, pt.Base);
            if (interactions.Executer(*Tempo) == QDialog::Accepted) e.ValiderTempo(Tempo->Edit1->text().toStdString(), Tempo->Base());
            break;
        }
        case Editeur::Double::Compteur: {
            const TCaseLadder& k = ladder.editeur.CaseCurseur(ladder.automate.progs);
            const int preset = ladder.automate.mem.ParamCompteurs[k.Numero < NbCompteurs ? k.Numero : 0].Preset;
            Compteur->Preparer(QString::fromLatin1(k.Operande.vue().data(), static_cast<int>(k.Operande.longueur())), preset);
            if (interactions.Executer(*Compteur) == QDialog::Accepted) e.ValiderCompteur(Compteur->Edit1->text().toStdString());
            break;
        }
        case Editeur::Double::Rien: break;
    }
    Rafraichir();
}

void FormLadder::keyPressEvent(QKeyEvent* e) {
    // While the field waits for its text, keys that reach the window go to
    // it; a key the field does not take comes back here and stops.
    if (saisieEnCours) {
        // Esc cancels the entry. It is not passed to the field.
        if (e->key() == Qt::Key_Escape) return AnnulerSaisie();
        // A key the field ignores travels back up through the parents to this window. renvoi_
        // stops a second forward, which would otherwise loop.
        if (!renvoi_) {
            renvoi_ = true;
            QApplication::sendEvent(Plan->Saisie, e);
            renvoi_ = false;
        }
        return;
    }
    Activer();
    emit action();
    Editeur ed = ladder.Editer(messages);
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool run = ladder.automate.mem.EnRun;
    switch (e->key()) {
        // F1, F2 and Delete go through Outil, which refreshes by itself, hence the return.
        case Qt::Key_F1: Outil(ContactOuvert); return;
        case Qt::Key_F2: Outil(ContactFerme); return;
        case Qt::Key_Delete: Outil(OutilEffacer); return;
        case Qt::Key_Up: ed.Haut(); break;
        case Qt::Key_Down: ed.Bas(); break;
        case Qt::Key_Left: ed.Gauche(); break;
        case Qt::Key_Right: ed.Droite(); break;
        case Qt::Key_PageUp: ed.PagePrecedente(); break;
        case Qt::Key_PageDown: ed.PageSuivante(); break;
        case Qt::Key_X:
            // Cut and paste are refused in run mode. Copy is allowed.
            if (!ctrl || run) return QWidget::keyPressEvent(e);
            ed.Couper();
            break;
        case Qt::Key_C:
            if (!ctrl) return QWidget::keyPressEvent(e);
            ed.Copier();
            break;
        case Qt::Key_V:
            if (!ctrl || run) return QWidget::keyPressEvent(e);
            ed.Coller();
            break;
        default: return QWidget::keyPressEvent(e);
    }
    Rafraichir();
}

}  // namespace korvel
