/*
 * Edits the constant words and the label table in a tabbed dialog. Each edited cell is written
 * straight into the model through the Saisir functions, and the grid then shows what the model
 * kept. Remplir fills both grids from the model with remplissage_ set and the constant grid's
 * signals blocked, so filling does not run the editing handlers. The label handler ignores changes
 * while remplissage_ is set, and the handlers set it while they write a corrected text back. Every
 * close path goes through Relier, which binds the labels and emits ferme.
 */
#include "ladder/ui/FormParam.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "ladder/Labels.h"
#include "runtime/Automate.h"
#include "base/Messages.h"

namespace korvel {

namespace {

QTableWidgetItem* Cellule(const QString& t, bool modifiable = true) {
    auto* i = new QTableWidgetItem(t);
    // Only the editable flag is cleared; the cell can still be selected.
    if (!modifiable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// Each byte becomes one character. The text stops at the first NUL because c_str is used.
QString Latin(const std::string& s) { return QString::fromLatin1(s.c_str()); }

}  // namespace

FormParam::FormParam(const ContexteLadder& ladder, Messages& messages, QWidget* parent)
    : QDialog(parent), ladder_(ladder), messages_(messages) {
    setWindowTitle(QStringLiteral("Paramêtre de l'application"));
    Onglets = new QTabWidget;
    Onglets->addTab(new QWidget, QStringLiteral("Général"));

    auto* constantes = new QWidget;
    Constantes = new QTableWidget(NbMotsConstants, 4);
    Constantes->setHorizontalHeaderLabels({QStringLiteral("Adresse"), QStringLiteral("Valeur"), QStringLiteral("Type"), QStringLiteral("Commentaire")});
    Constantes->verticalHeader()->hide();
    const int largeursC[] = {50, 96, 46, 320};
    for (int i = 0; i < 4; ++i) Constantes->setColumnWidth(i, largeursC[i]);
    Decimale = new QLabel(QStringLiteral("0"));
    Hexadecimale = new QLabel(QStringLiteral("OOOO"));
    Binaire = new QLabel(QStringLiteral("0000 0000 0000 0000"));
    auto* valeurs = new QHBoxLayout;
    for (auto [titre, label] : {std::pair{"Valeur décimale", Decimale}, std::pair{"Valeur Héxadécimale", Hexadecimale},
                                std::pair{"Valeur binaire", Binaire}}) {
        auto* l = new QVBoxLayout;
        l->addWidget(new QLabel(QString::fromUtf8(titre)));
        auto* ligne = new QHBoxLayout;
        // The hexadecimal readout is shown after a "$" and the binary one after a "%".
        if (label == Hexadecimale) ligne->addWidget(new QLabel(QStringLiteral("$")));
        if (label == Binaire) ligne->addWidget(new QLabel(QStringLiteral("%")));
        ligne->addWidget(label);
        l->addLayout(ligne);
        valeurs->addLayout(l);
    }
    auto* lc = new QVBoxLayout(constantes);
    lc->addWidget(new QLabel(QStringLiteral("Adresse du mot : ")));
    lc->addLayout(valeurs);
    lc->addWidget(Constantes);
    Onglets->addTab(constantes, QStringLiteral("Constantes"));
    // Moving to a row shows its readouts; editing its value stores it. Both go through Constante.
    connect(Constantes, &QTableWidget::currentCellChanged, this, [this](int ligne) { Constante(ligne); });
    connect(Constantes, &QTableWidget::cellChanged, this, [this](int ligne) { Constante(ligne); });

    // Grid row r shows label line r + 1, since the model counts its lines from 1.
    Labels = new QTableWidget(TableLabels::NbLignes, 4);
    Labels->setHorizontalHeaderLabels({QStringLiteral("N°"), QStringLiteral("Adresse"), QStringLiteral("Label"), QStringLiteral("Commentaire")});
    Labels->verticalHeader()->setDefaultSectionSize(16);
    Labels->verticalHeader()->setSectionsMovable(true);
    const int largeursL[] = {64, 86, 80, 237};
    for (int i = 0; i < 4; ++i) Labels->setColumnWidth(i, largeursL[i]);
    Onglets->addTab(Labels, QStringLiteral("Label"));
    connect(Labels, &QTableWidget::cellChanged, this, [this](int ligne, int colonne) {
        if (remplissage_) return;
        if (colonne == 1) Adresse(ligne);
        if (colonne == 2) {
            const QString l = Latin(SaisirLabel(ladder_.labels, ligne + 1, Labels->item(ligne, 2)->text().toLatin1().toStdString()));
            // The label the model kept is written back only when it differs from what was typed.
            if (l != Labels->item(ligne, 2)->text()) Labels->item(ligne, 2)->setText(l);
        }
        if (colonne == 3) SaisirCommentaire(ladder_.labels, ligne + 1, Labels->item(ligne, 3)->text().toLatin1().toStdString());
    });
    // A row dragged to another place takes its texts along; the numbers stay 0, 1, 2...
    connect(Labels->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int de, int vers) {
        ladder_.labels.DeplacerLigne(de + 1, vers + 1);
        QHeaderView* h = Labels->verticalHeader();
        const QSignalBlocker bloque(h);
        h->moveSection(vers, de);
        Remplir();
    });

    auto* fermer = new QPushButton(QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &FormParam::Fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(Onglets);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(fermer);
    tout->addLayout(bas);
    resize(560, 480);
}

void FormParam::Remplir() {
    remplissage_ = true;
    const QSignalBlocker bloqueC(Constantes);
    for (int r = 0; r < NbMotsConstants; ++r) {
        Constantes->setItem(r, 0, Cellule(QString::number(r), false));
        Constantes->setItem(r, 1, Cellule(QString::number(ladder_.automate.mem.MotsConstants[r])));
        Constantes->setItem(r, 2, Cellule(QStringLiteral("word"), false));
        // Comment cells are not taken from the model. An existing cell keeps its text across
        // refills.
        if (!Constantes->item(r, 3)) Constantes->setItem(r, 3, Cellule({}));
    }
    for (int r = 0; r < TableLabels::NbLignes; ++r) {
        const LigneLabel& l = ladder_.labels.Ligne(r + 1);
        Labels->setItem(r, 1, Cellule(Latin(l.Adresse)));
        Labels->setItem(r, 2, Cellule(Latin(l.Label)));
        Labels->setItem(r, 3, Cellule(Latin(l.Commentaire)));
    }
    // The numbers are written after the texts, so column 0 always reads 0, 1, 2 in view order.
    Numeroter();
    remplissage_ = false;
}

void FormParam::Numeroter() {
    for (int r = 0; r < TableLabels::NbLignes; ++r) Labels->setItem(r, 0, Cellule(QString::number(r), false));
}

// The word of the row takes the typed value when it is one; the readouts follow.
void FormParam::Constante(int ligne) {
    // A row of −1 arrives when no cell is current. It is ignored, as is a row without a value
    // cell.
    if (ligne < 0 || ligne >= NbMotsConstants || !Constantes->item(ligne, 1)) return;
    QTableWidgetItem* cellule = Constantes->item(ligne, 1);
    const QString texte = cellule->text();
    // Text equal to the stored word only refreshes the readouts. This also stops the rewrite below
    // from storing twice.
    if (texte == QString::number(ladder_.automate.mem.MotsConstants[ligne])) return Afficher(ligne);
    const std::int32_t mot = SaisirConstante(ladder_.automate.mem, messages_, ligne, texte.toStdString());
    // A refused value gives way to the word's own.
    remplissage_ = true;
    // Writing back emits cellChanged again. The text now equals the word, so the second call only
    // shows it.
    cellule->setText(QString::number(mot));
    remplissage_ = false;
    Afficher(ligne);
}

void FormParam::Afficher(int ligne) {
    const std::int32_t mot = ladder_.automate.mem.MotsConstants[ligne];
    Decimale->setText(QString::number(mot));
    Hexadecimale->setText(QString::fromStdString(TexteHexa(mot)));
    Binaire->setText(QString::fromStdString(TexteBinaire(mot)));
}

void FormParam::Adresse(int ligne) {
    QTableWidgetItem* cellule = Labels->item(ligne, 1);
    // The address the model kept replaces the typed one. The flag makes the label handler ignore
    // this rewrite.
    const std::string& a = SaisirAdresseLabel(ladder_.labels, messages_, ligne + 1, cellule->text().toLatin1().toStdString());
    remplissage_ = true;
    cellule->setText(Latin(a));
    remplissage_ = false;
}

void FormParam::Relier() {
    // The labels are bound before ferme is emitted, on every way of closing.
    RelierTousLesLabels(ladder_.automate, ladder_.editeur, ladder_.labels);
    emit ferme();
}

void FormParam::Fermer() {
    Relier();
    accept();
}

// Overriding reject makes the close box and Esc bind the labels too.
void FormParam::reject() {
    Relier();
    QDialog::reject();
}

}  // namespace korvel
