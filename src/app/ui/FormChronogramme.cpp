/*
 * Records the values of chosen operands scan by scan and shows them as a timing chart.
 * FormChronogramme parses the typed operands, starts the application's Chronogramme with them, and
 * repaints whenever the run controller emits afficher or arrete. TraceChronogramme draws the
 * samples against time using two values: echelle, in ms per pixel, and debut, the time at the left
 * margin. The mouse wheel changes both; Suivre pins the latest scan near the right edge while
 * suivre is set. Placing the cursor clears suivre and emits curseurDeplace, on which the window
 * rewrites its reading line.
 */
#include "app/ui/FormChronogramme.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "app/ui/ControleurRun.h"
#include "base/Messages.h"
#include "base/ui/Interactions.h"
#include "files/FichierChronogramme.h"

namespace korvel {

namespace {

// The scale's bounds, in ms per pixel.
constexpr double EchelleMin = 0.05, EchelleMax = 600'000;

// The decimal point becomes a comma: Decimal(1.5, 3) gives "1,500".
QString Decimal(double v, int decimales) { return QString::number(v, 'f', decimales).replace('.', ','); }

// "10:00:01,230": a record's time as a time of day.
QString HeureTexte(std::int64_t t) {
    // The time is reduced modulo one day before being split: 36001230 ms gives s = 36001, shown as
    // 10:00:01,230.
    const std::int64_t ms = t % HorlogeVirtuelle::MsParJour, s = ms / 1000;
    return QStringLiteral("%1:%2:%3,%4")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

}  // namespace

// ---- the drawing ----

TraceChronogramme::TraceChronogramme(const Chronogramme& c, QWidget* parent) : QWidget(parent), c_(c) {
    // paintEvent always fills the whole rectangle with white first, so Qt need not clear the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

// Haut of one past the last row is the axis height plus every row's height.
QSize TraceChronogramme::sizeHint() const { return {800, Haut(c_.Traces().size()) + 4}; }

int TraceChronogramme::X(std::int64_t t) const {
    // x = MargeGauche + (t − debut) / echelle. With echelle 2 and t − debut = 100, the point lands
    // 50 px right of the margin. The value is clamped to ±1e6 before the int conversion, so very
    // distant times cannot overflow.
    const double x = MargeGauche + static_cast<double>(t - debut) / echelle;
    return static_cast<int>(std::clamp(std::floor(x), -1e6, 1e6));
}

std::int64_t TraceChronogramme::T(int x) const {
    // This is the inverse of X. The result is floored, so every pixel maps to the start of its
    // time span.
    return debut + static_cast<std::int64_t>(std::floor((x - MargeGauche) * echelle));
}

int TraceChronogramme::Haut(std::size_t i) const {
    int y = HauteurAxe;
    // Rows stack below the axis: bit rows take HauteurBit, word rows HauteurMot. An index past the
    // last row yields the total height.
    for (std::size_t k = 0; k < i && k < c_.Traces().size(); ++k) y += EstBit(c_.Traces()[k]) ? HauteurBit : HauteurMot;
    return y;
}

// A bit's high level sits 8 px below the row's top; its low level sits 6 px above the row's
// bottom.
int TraceChronogramme::Niveau(std::size_t i, bool un) const { return un ? Haut(i) + 8 : Haut(i) + HauteurBit - 6; }

void TraceChronogramme::Suivre() {
    if (!suivre || c_.Taille() == 0) return;
    // Sets debut so that the last scan falls 10 px left of the right edge. It does nothing when
    // not following or when nothing has been recorded.
    debut = c_.Temps(c_.Taille() - 1) - static_cast<std::int64_t>((width() - MargeGauche - 10) * echelle);
}

void TraceChronogramme::Montrer(std::size_t k) {
    if (k >= c_.Taille()) return;
    suivre = false;
    curseur = c_.Temps(k);
    // The chosen scan is shown 20 px right of the margin, and following stops so the view stays
    // there.
    debut = *curseur - static_cast<std::int64_t>(20 * echelle);
    emit curseurDeplace();
    update();
}

void TraceChronogramme::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!c_.Actif()) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Choisissez les opérandes puis « Enregistrer »"));
        return;
    }
    DessinerAxe(p);
    for (std::size_t i = 0; i < c_.Traces().size(); ++i) DessinerTrace(p, i);
    // The cursor line is skipped once the cursor has scrolled left of the margin.
    if (curseur && X(*curseur) >= MargeGauche) {
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(X(*curseur), HauteurAxe - 4, X(*curseur), height());
    }
}

// Ticks every 1, 2 or 5 times a power of ten ms, at least 80 pixels apart,
// labelled in seconds since the record began.
void TraceChronogramme::DessinerAxe(QPainter& p) const {
    // This searches 1, 2, 5, 10, 20, 50… for the first step at least 80 px wide. With echelle 0.5
    // it tries 1 (2 px), 2, 5, 10, 20 (40 px), then 50 (100 px) and stops at a 50 ms step.
    std::int64_t pasMs = 1;
    for (std::int64_t puissance = 1; pasMs / echelle < 80; puissance *= 10)
        for (const int m : {1, 2, 5})
            if ((pasMs = m * puissance) / echelle >= 80) break;
    // The number of decimals is 3 − floor(log10(step)), kept within 0..3. A 50 ms step gives 2
    // decimals ("0,05 s"); a step of 1000 ms or more gives none.
    const int decimales = std::clamp(3 - static_cast<int>(std::floor(std::log10(static_cast<double>(pasMs)))), 0, 3);
    const std::int64_t o = c_.Origine();
    // Ticks are multiples of the step counted from the record's origin. Division truncates toward
    // zero, so after the origin the first candidate can fall left of the margin, and one step is
    // then added.
    std::int64_t t = o + (T(MargeGauche) - o) / pasMs * pasMs;
    if (t < T(MargeGauche)) t += pasMs;
    for (; X(t) < width(); t += pasMs) {
        const int x = X(t);
        p.setPen(QColor(225, 225, 225));
        p.drawLine(x, HauteurAxe, x, height());
        p.setPen(Qt::black);
        p.drawLine(x, HauteurAxe - 5, x, HauteurAxe);
        p.drawText(x + 2, HauteurAxe - 8, Decimal((t - o) / 1000.0, decimales) + QStringLiteral(" s"));
    }
    p.setPen(Qt::black);
    p.drawLine(MargeGauche, HauteurAxe, width(), HauteurAxe);
    p.drawLine(MargeGauche, 0, MargeGauche, height());
}

// One row: the name, and the value at the cursor, in the margin; then per
// pixel column the values of the samples falling in it, a vertical stroke
// where they change and a level between changes.
void TraceChronogramme::DessinerTrace(QPainter& p, std::size_t i) const {
    const bool bit = EstBit(c_.Traces()[i]);
    const int haut = Haut(i), hauteur = bit ? HauteurBit : HauteurMot;
    p.setPen(QColor(200, 200, 200));
    p.drawLine(0, haut + hauteur - 1, width(), haut + hauteur - 1);
    QString nom = QString::fromStdString(c_.Traces()[i].texte);
    if (curseur) {
        // A value is appended to the name only when Chercher returns a non-negative scan index for
        // the cursor time.
        const std::ptrdiff_t k = c_.Chercher(*curseur);
        if (k >= 0) nom += QStringLiteral(" = ") + QString::number(c_.Valeur(static_cast<std::size_t>(k), i));
    }
    p.setPen(Qt::black);
    p.drawText(QRect(4, haut, MargeGauche - 8, hauteur), Qt::AlignVCenter | Qt::AlignLeft, nom);
    if (c_.Taille() == 0) return;

    // The sample range in view runs from debut to the time at the right edge. A negative avant is
    // treated as the view starting before the first scan: the line then begins at the first scan's
    // x.
    const std::int64_t fin = T(width());
    const std::ptrdiff_t avant = c_.Chercher(debut);
    const std::size_t premier = avant < 0 ? 0 : static_cast<std::size_t>(avant);
    const std::ptrdiff_t apres = c_.Chercher(fin);
    const std::size_t dernier = apres < 0 ? premier : std::max(premier, static_cast<std::size_t>(apres));
    // A word's scale: the smallest and largest value in view.
    std::int32_t mini = c_.Valeur(premier, i), maxi = mini;
    for (std::size_t k = premier; !bit && k <= dernier; ++k) {
        mini = std::min(mini, c_.Valeur(k, i));
        maxi = std::max(maxi, c_.Valeur(k, i));
    }
    const int yHaut = bit ? Niveau(i, true) : haut + 16, yBas = bit ? Niveau(i, false) : haut + hauteur - 6;
    const auto y = [&](std::int32_t v) {
        if (bit) return v ? yHaut : yBas;
        // A constant word is drawn mid-row, which also avoids dividing by zero.
        if (maxi == mini) return (yHaut + yBas) / 2;
        // The word scale is linear: with mini 0, maxi 100 and v 25, the point sits a quarter of
        // the way up from yBas.
        const double part = (static_cast<double>(v) - mini) / (static_cast<double>(maxi) - mini);
        return yBas - static_cast<int>(part * (yBas - yHaut));
    };
    // Clipping to this row, right of the margin, keeps strokes out of the name column and out of
    // neighbouring rows.
    p.setClipRect(MargeGauche + 1, haut, width(), hauteur);
    p.setPen(QPen(bit ? QColor(0, 100, 0) : QColor(0, 0, 170), bit ? 2 : 1));
    int xPrec = avant < 0 ? X(c_.Temps(0)) : MargeGauche;
    std::int32_t vPrec = c_.Valeur(premier, i);
    int finEtiquette = MargeGauche;
    // Words are labelled where their value changes. A label that would overlap the previous one is
    // dropped; finEtiquette marks the end of the last label plus a 6 px gap.
    const auto etiqueter = [&](int x, std::int32_t v) {
        const QString t = QString::number(v);
        if (bit || x < finEtiquette) return;
        p.drawText(x + 2, haut + 12, t);
        finEtiquette = x + 2 + p.fontMetrics().horizontalAdvance(t) + 6;
    };
    etiqueter(xPrec, vPrec);
    // All samples falling on the same pixel column are merged. The previous level is drawn up to
    // that column, then one vertical stroke spans the column's minimum to maximum. Dense records
    // therefore cost one stroke per column, not one per scan.
    for (std::size_t k = avant < 0 ? 1 : premier + 1; k <= dernier;) {
        const int x = X(c_.Temps(k));
        std::int32_t bas = vPrec, hautV = vPrec, v = vPrec;
        for (; k <= dernier && X(c_.Temps(k)) == x; ++k) {
            v = c_.Valeur(k, i);
            bas = std::min(bas, v);
            hautV = std::max(hautV, v);
        }
        p.drawLine(xPrec, y(vPrec), x, y(vPrec));
        if (bas != hautV) {
            p.drawLine(x, y(bas), x, y(hautV));
            if (v != vPrec) etiqueter(x, v);
        }
        xPrec = x;
        vPrec = v;
    }
    // The last value holds up to the last scan, or to the edge when scans follow.
    const int xFin = dernier + 1 < c_.Taille() ? width() : std::min(width(), X(c_.Temps(dernier)));
    p.drawLine(xPrec, y(vPrec), xFin, y(vPrec));
    p.setClipping(false);
}

void TraceChronogramme::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    // Vertical wheel movement is used first, horizontal otherwise; 120 units make one notch.
    const int crans = d.y() != 0 ? d.y() : d.x();
    if (crans == 0) return;
    if (e->modifiers() & Qt::ControlModifier) {
        // Zoom around the mouse, or around the last scan while following.
        const int x = suivre ? width() - 10 : std::max(MargeGauche, static_cast<int>(e->position().x()));
        const std::int64_t t = T(x);
        // Each notch forward divides echelle by 1.25, zooming in, within the min and max bounds.
        // debut is then recomputed so the time under x stays under x.
        echelle = std::clamp(echelle * std::pow(1.25, -crans / 120.0), EchelleMin, EchelleMax);
        debut = t - static_cast<std::int64_t>((x - MargeGauche) * echelle);
    } else {
        // One notch shifts the view by 80 px worth of time; forward notches move it earlier.
        debut -= static_cast<std::int64_t>(crans / 120.0 * 80 * echelle);
        // Scrolled up to the last scan: the view follows it again.
        suivre = c_.Taille() > 0 && T(width() - 10) >= c_.Temps(c_.Taille() - 1);
    }
    // After a zoom while following, this pins the last scan back near the right edge.
    Suivre();
    e->accept();
    update();
}

void TraceChronogramme::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) PlacerCurseur(static_cast<int>(e->position().x()));
}

void TraceChronogramme::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) PlacerCurseur(static_cast<int>(e->position().x()));
}

// The view stops following the last scans, so the cursor stays where it was put.
void TraceChronogramme::PlacerCurseur(int x) {
    suivre = false;
    // The cursor is never placed left of the margin.
    curseur = T(std::max(x, MargeGauche));
    emit curseurDeplace();
    update();
}

// ---- the window ----

FormChronogramme::FormChronogramme(Application& app, ControleurRun& controleur, Messages& messages,
                                   Interactions& interactions, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), messages_(messages), interactions_(interactions) {
    setWindowTitle(QStringLiteral("Chronogramme"));
    Saisie = new QLineEdit;
    Saisie->setPlaceholderText(QStringLiteral("I0,0 O0,1 T0,V ..."));
    Liste = new QComboBox;
    Enregistrer = new QPushButton(QStringLiteral("Enregistrer"));
    Retour = new QPushButton(QStringLiteral("Retour au dernier RUN"));
    Derniers = new QPushButton(QStringLiteral("Derniers cycles"));
    Exporter = new QPushButton(QStringLiteral("Exporter CSV..."));
    Lecture = new QLabel;
    Lecture->setTextFormat(Qt::PlainText);
    Trace = new TraceChronogramme(app_.chronogramme);
    auto* defilement = new QScrollArea;
    defilement->setWidget(Trace);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* choix = new QHBoxLayout;
    choix->addWidget(new QLabel(QStringLiteral("Opérandes :")));
    choix->addWidget(Saisie, 1);
    choix->addWidget(Liste);
    choix->addWidget(Enregistrer);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {Retour, Derniers, Exporter}) boutons->addWidget(b);
    boutons->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(choix);
    l->addLayout(boutons);
    l->addWidget(defilement, 1);
    l->addWidget(Lecture);

    // A program's operand chosen in the list joins the typed ones.
    connect(Liste, &QComboBox::activated, this, [this](int i) {
        // Index 0 is the heading item "Opérandes du programme", so choosing it adds nothing.
        if (i <= 0) return;
        // Trimming keeps a leading space out of the field when it was empty.
        Saisie->setText((Saisie->text().trimmed() + QLatin1Char(' ') + Liste->itemText(i)).trimmed());
        Liste->setCurrentIndex(0);
    });
    connect(Saisie, &QLineEdit::returnPressed, this, &FormChronogramme::Appliquer);
    connect(Enregistrer, &QPushButton::clicked, this, &FormChronogramme::Appliquer);
    connect(Retour, &QPushButton::clicked, this, &FormChronogramme::RetourDernierRun);
    connect(Derniers, &QPushButton::clicked, this, [this] {
        Trace->suivre = true;
        Rafraichir();
    });
    connect(Exporter, &QPushButton::clicked, this, &FormChronogramme::ExporterCsv);
    connect(Trace, &TraceChronogramme::curseurDeplace, this, &FormChronogramme::Lire);
    // The chart repaints at each afficher signal and once more when the controller stops.
    connect(&controleur, &ControleurRun::afficher, this, &FormChronogramme::Rafraichir);
    connect(&controleur, &ControleurRun::arrete, this, &FormChronogramme::Rafraichir);
    resize(900, 420);
}

void FormChronogramme::showEvent(QShowEvent* e) {
    // The list is rebuilt at every showing, so it follows changes to the program.
    Liste->clear();
    Liste->addItem(QStringLiteral("Opérandes du programme"));
    for (const std::string& o : OperandesDuProgramme(app_.automate)) Liste->addItem(QString::fromStdString(o));
    Rafraichir();
    QWidget::showEvent(e);
}

void FormChronogramme::Appliquer() {
    // Operands are separated by spaces; repeated spaces produce no empty entries.
    const QStringList mots = Saisie->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<std::string> textes;
    for (const QString& m : mots) textes.push_back(m.toStdString());
    std::vector<Operande> traces;
    // On a parse error only the message is shown, and the current recording is left as it was.
    if (const Resultat r = AnalyserTraces(textes, traces); !r.ok) {
        messages_.MessageErreur(r.message);
        return;
    }
    // The names as recorded, upper-cased.
    QStringList noms;
    for (const Operande& o : traces) noms << QString::fromStdString(o.texte);
    Saisie->setText(noms.join(QLatin1Char(' ')));
    // Recording restarts with the new operands; the view follows and the cursor is cleared.
    // updateGeometry is needed because sizeHint's height depends on the number of rows.
    app_.chronogramme.Demarrer(std::move(traces));
    Trace->suivre = true;
    Trace->curseur.reset();
    Trace->updateGeometry();
    Lire();
    Rafraichir();
}

void FormChronogramme::RetourDernierRun() {
    // Montrer ignores an index at or beyond the number of recorded scans.
    Trace->Montrer(app_.chronogramme.DebutDernierRun());
}

void FormChronogramme::ExporterCsv() {
    if (!app_.chronogramme.Actif()) {
        messages_.MessageErreur("aucun chronogramme : choisissez d'abord les opérandes à enregistrer");
        return;
    }
    const QString dossier = QString::fromStdString(app_.reglages.DossierFichiers.string());
    QString nom = interactions_.ChoisirFichier(this, {QStringLiteral("Exporter le chronogramme"), dossier,
                                                      QStringLiteral("Fichiers CSV (*.csv);;Tous fichiers (*.*)"), true,
                                                      QStringLiteral("csv")});
    if (nom.isEmpty()) return;
    // A name without a suffix gets ".csv", and the overwrite check then applies to that final
    // name.
    if (QFileInfo(nom).suffix().isEmpty()) nom += QStringLiteral(".csv");
    if (QFileInfo::exists(nom) &&
        !messages_.Confirmer("Un fichier de même nom existe déjâ, confirmez-vous l'enregistrement ?"))
        return;
    if (const Resultat r = EcrireChronogramme(app_.chronogramme, nom.toStdString()); !r.ok)
        messages_.MessageErreur(r.message);
}

void FormChronogramme::Rafraichir() {
    // A hidden window does no work; showEvent calls this again when the window appears.
    if (!isVisible()) return;
    Trace->Suivre();
    Trace->update();
    Lire();
    const bool actif = app_.chronogramme.Actif();
    Retour->setEnabled(actif);
    Exporter->setEnabled(actif);
}

// At full speed the ring's scans cover a second or less: the way to keep
// more, told while the cursor is not placed.
namespace {

QString ConseilHistorique(const Chronogramme& c) {
    // The advice is given only when the ring is full and its scans cover less than 60 s.
    if (c.Taille() < Chronogramme::Capacite) return {};
    const double secondes = (c.Temps(c.Taille() - 1) - c.Temps(0)) / 1000.0;
    if (secondes >= 60) return {};
    return QStringLiteral("Les 100 000 derniers cycles couvrent %1 s ; une « Période de cycle » "
                          "(Options > Paramêtres) allonge l'historique")
        .arg(Decimal(secondes, 1));
}

}  // namespace

// The cursor's reading: its time, the scan shown there and every value.
void FormChronogramme::Lire() {
    const Chronogramme& c = app_.chronogramme;
    // Without a cursor, k is −1 and the line shows the advice, which may be empty.
    const std::ptrdiff_t k = Trace->curseur ? c.Chercher(*Trace->curseur) : -1;
    if (k < 0) {
        Lecture->setText(Trace->curseur ? QStringLiteral("Aucun cycle enregistré à cet instant") : ConseilHistorique(c));
        return;
    }
    const auto n = static_cast<std::size_t>(k);
    // The line reads, for example, "10:00:01,230 (1,230 s)  cycle N", followed by each operand as
    // name=value.
    QString t = QStringLiteral("%1 (%2 s)  cycle %3 ")
                    .arg(HeureTexte(c.Temps(n)), Decimal((c.Temps(n) - c.Origine()) / 1000.0, 3))
                    .arg(c.Cycle(n));
    for (std::size_t i = 0; i < c.Traces().size(); ++i)
        t += QStringLiteral("  %1=%2").arg(QString::fromStdString(c.Traces()[i].texte)).arg(c.Valeur(n, i));
    Lecture->setText(t);
}

}  // namespace korvel
