/*
 * Dialogs used by the main window: a new-application dialog, an options dialog, a
 * transfer-direction dialog, a confirmation dialog and an about box. The new-application and
 * options dialogs each take a Preparer call before exec() to reset or reload their widgets. Their
 * accept overrides then pass the choices to core functions (CreerApplication, ValiderOptions). The
 * options dialog keeps its working values in the public saisie member. Colours, thermal delay and
 * animation speed are written to saisie as they are edited, and the remaining widgets are copied
 * in only on OK. Colours are stored as 24-bit integers with red in the low byte.
 */
#include "app/ui/Dialogues.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Session.h"
#include "app/ui/MessagesQt.h"

namespace korvel {

namespace {

// Unpacks a stored colour: red in bits 0–7, green in 8–15, blue in 16–23, so 0x0000FF gives pure
// red and 0xFF0000 pure blue.
QColor Couleur(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// Inverse of Couleur: packs a QColor back into the same layout and drops the alpha channel, so
// Valeur(Couleur(c)) gives c back for any value below 0x1000000.
std::uint32_t Valeur(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

// The stretch pushes the two buttons to the right edge; the caller takes ownership of the layout
// by adding it to its own layout.
QHBoxLayout* Boutons(QPushButton* ok, QPushButton* annuler) {
    auto* l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(ok);
    l->addWidget(annuler);
    return l;
}

}  // namespace

// ---- new application ----

DlgNouveau::DlgNouveau(Application& app, Messages& messages, QWidget* parent)
    : QDialog(parent), app_(app), messages_(messages) {
    // Mode, processor and the Grafcet choice sit side by side above the buttons; only Mode and the
    // radio buttons are read on OK.
    setWindowTitle(QStringLiteral("Propriétéa"));
    Mode = new QListWidget;
    Mode->addItems({QStringLiteral("Synoptique"), QStringLiteral("Miraxo //"), QStringLiteral("Miraxo USB")});
    Processeur = new QListWidget;
    Processeur->addItems({"TSX 1720 V1", "TSX 3705 V4", "TSX 3705 V5", "TSX 3705 V6", "TSX 3710 V4", "TSX 3710 V5",
                          "TSX 3710 V6", "TSX 3720 V4", "TSX 3720 V5"});
    auto* cadre = new QGroupBox(QStringLiteral("Traitement séquentiel (Grafcet) "));
    Oui = new QRadioButton(QStringLiteral("Oui"));
    Non = new QRadioButton(QStringLiteral("Non"));
    auto* choix = new QButtonGroup(this);
    choix->addButton(Oui);
    choix->addButton(Non);
    auto* lc = new QVBoxLayout(cadre);
    lc->addWidget(Oui);
    lc->addWidget(Non);
    lc->addWidget(new QLabel(QStringLiteral("Attention !")));
    lc->addWidget(new QLabel(QStringLiteral("Après la  création  de  l'application")));
    lc->addWidget(new QLabel(QStringLiteral("vous ne pouvez pas revenir sur ce choix")));
    OKBtn = new QPushButton(QStringLiteral("OK"));
    CancelBtn = new QPushButton(QStringLiteral("Annuler"));
    auto* grille = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(new QLabel(QStringLiteral("Mode")));
    gauche->addWidget(Mode);
    gauche->addWidget(new QLabel(QStringLiteral("Processeur")));
    gauche->addWidget(Processeur);
    grille->addLayout(gauche);
    grille->addWidget(cadre);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(grille);
    tout->addLayout(Boutons(OKBtn, CancelBtn));
    connect(OKBtn, &QPushButton::clicked, this, &DlgNouveau::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Called before every showing, so that a choice left by an earlier opening does not carry over
// into the next new application.
void DlgNouveau::Preparer() {
    for (QRadioButton* b : {Oui, Non}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    // Rows go back to the first entry each time; accept relies on a row being selected.
    Mode->setCurrentRow(0);
    Processeur->setCurrentRow(0);
}

// Overrides QDialog::accept so that OK does not close the dialog unless the application was really
// created.
void DlgNouveau::accept() {
    // Neither button checked gives nullopt, which lets CreerApplication handle the unanswered
    // Grafcet question itself.
    const std::optional<bool> grafcet = Oui->isChecked() ? std::optional(true) : Non->isChecked() ? std::optional(false) : std::nullopt;
    // The row is cast directly to ModeES, so the list's order must match the enum's values; a row
    // of -1 (nothing selected) is clamped to 0.
    const auto mode = static_cast<ModeES>(std::max(0, Mode->currentRow()));
    // If creation fails the dialog stays open for another try; no other result is returned to the
    // caller.
    if (CreerApplication(app_, messages_, mode, grafcet)) QDialog::accept();
}

// ---- options ----

DlgOption::DlgOption(Application& app, Messages& messages, QWidget* parent)
    : QDialog(parent), app_(app), messages_(messages) {
    setWindowTitle(QStringLiteral("Options"));
    Onglets = new QTabWidget;

    auto* editeur = new QWidget;
    auto* le = new QFormLayout(editeur);
    // The order of these labels must match the pointer array in the click handler and the colour
    // array in Peindre: background, objects, selection, active objects.
    const char* noms[] = {"Couleur de fond", "Couleur des objets", "Couleur de sélection", "Couleur des objets actifs"};
    for (int i = 0; i < 4; ++i) {
        Echantillons[i] = new QPushButton;
        Echantillons[i]->setFixedSize(25, 25);
        le->addRow(QString::fromUtf8(noms[i]), Echantillons[i]);
        // Each swatch edits its colour in saisie at once; the settings change only when OK runs
        // ValiderOptions.
        connect(Echantillons[i], &QPushButton::clicked, this, [this, i] {
            std::uint32_t* c[] = {&saisie.Couleurs.Fond, &saisie.Couleurs.Objets, &saisie.Couleurs.Selection,
                                  &saisie.Couleurs.Actifs};
            const QColor choisie = QColorDialog::getColor(Couleur(*c[i]), this);
            // A cancelled colour dialog returns an invalid colour, and then the stored colour is
            // kept.
            if (choisie.isValid()) *c[i] = Valeur(choisie);
            // The label is updated even after a cancel, so it always shows the chosen slot's
            // current value as a decimal integer.
            CouleurCourante->setNum(static_cast<int>(*c[i]));
            Peindre();
        });
    }
    CouleurCourante = new QLabel;
    le->addRow(QStringLiteral("Couleur :"), CouleurCourante);
    Fond = new QComboBox;
    Fond->addItems({QStringLiteral("Defaut (gris clair)"), QStringLiteral("Gris foncé"), QStringLiteral("Blanc")});
    connect(Fond, &QComboBox::activated, this, [this](int i) {
        // Only index 1 is given a value of its own; every other index sets the same background.
        saisie.Couleurs.Fond = i == 1 ? 0xC0C0C0 : 0xFFFFFF;
        Peindre();
    });
    le->addRow(Fond);
    auto* defaut = new QPushButton(QStringLiteral("Couleurs par défaut"));
    connect(defaut, &QPushButton::clicked, this, [this] {
        // A default-constructed CouleursEditeur holds the default colours, so all four slots are
        // reset together.
        saisie.Couleurs = CouleursEditeur{};
        Peindre();
    });
    le->addRow(defaut);
    Onglets->addTab(editeur, QStringLiteral("Editeur"));

    auto* dossiers = new QWidget;
    auto* ld = new QFormLayout(dossiers);
    DossierApplication = new QLabel;
    Memoire = new QLabel;
    Fichiers = new QLineEdit;
    Sequences = new QLineEdit;
    auto* parcourir = new QPushButton(QStringLiteral("Répertoire"));
    connect(parcourir, &QPushButton::clicked, this, [this] {
        // The folder browser starts in the application folder's SEQUENCE subfolder, and its answer
        // goes only into the files field.
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Choisissez le dossier des fichiers"),
                                                            QString::fromStdString((app_.reglages.DossierApplication / "SEQUENCE").string()));
        if (!d.isEmpty()) Fichiers->setText(d);
    });
    ld->addRow(QStringLiteral("Application"), DossierApplication);
    ld->addRow(QStringLiteral("Mémoire"), Memoire);
    ld->addRow(QStringLiteral("Fichiers"), Fichiers);
    ld->addRow(QStringLiteral("Sequences"), Sequences);
    ld->addRow(parcourir);
    Onglets->addTab(dossiers, QStringLiteral("Répertoires"));

    auto* option = new QWidget;
    auto* lo = new QFormLayout(option);
    CarteParallele = new QCheckBox(QStringLiteral("Carte E/S 8 bits port //"));
    CarteUSB = new QCheckBox(QStringLiteral("Carte 8S/5e liaison USB"));
    CarteUSB->setEnabled(false);
    lo->addRow(QStringLiteral("Miraxo"), CarteParallele);
    lo->addRow(QStringLiteral("Miraxousb"), CarteUSB);
    Thermique = new QLineEdit;
    connect(Thermique, &QLineEdit::editingFinished, this, [this] {
        // A text that SaisirDelaiThermique rejects leaves the previous delay in saisie; the field
        // is then rewritten from saisie either way, so a bad entry is reverted on screen.
        if (const auto d = SaisirDelaiThermique(Thermique->text().toStdString())) saisie.DelaiThermique = *d;
        Thermique->setText(QString::number(saisie.DelaiThermique));
    });
    lo->addRow(QStringLiteral("Déclenchement thermque"), Thermique);
    Vitesse = new QLabel;
    auto* plus = new QPushButton(QStringLiteral("+"));
    auto* moins = new QPushButton(QStringLiteral("-"));
    connect(plus, &QPushButton::clicked, this, [this] {
        // VitessePlus and VitesseMoins compute the next speed step, and the label follows each
        // press.
        saisie.VitesseAnimation = VitessePlus(saisie.VitesseAnimation);
        Vitesse->setNum(saisie.VitesseAnimation);
    });
    connect(moins, &QPushButton::clicked, this, [this] {
        saisie.VitesseAnimation = VitesseMoins(saisie.VitesseAnimation);
        Vitesse->setNum(saisie.VitesseAnimation);
    });
    auto* lv = new QHBoxLayout;
    lv->addWidget(Vitesse);
    lv->addWidget(plus);
    lv->addWidget(moins);
    lo->addRow(QStringLiteral("Vitesse Animation :"), lv);
    Signature = new QLabel;
    lo->addRow(QStringLiteral("Signature :"), Signature);
    Periode = new QComboBox;
    // Each item keeps its period in milliseconds as item data, and accept reads that data rather
    // than the text; 0 is shown as "libre".
    for (const int ms : PeriodesCycle)
        Periode->addItem(ms == 0 ? QStringLiteral("libre") : QStringLiteral("%1 ms").arg(ms), ms);
    Periode->setToolTip(QStringLiteral("Temps entre deux cycles en RUN ; « libre » : aussi vite que possible"));
    lo->addRow(QStringLiteral("Période de cycle"), Periode);
    Onglets->addTab(option, QStringLiteral("Option"));

    OKBtn = new QPushButton(QStringLiteral("OK"));
    CancelBtn = new QPushButton(QStringLiteral("Annuler"));
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(Onglets);
    tout->addLayout(Boutons(OKBtn, CancelBtn));
    connect(OKBtn, &QPushButton::clicked, this, &DlgOption::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Reloads saisie from the current settings each time, which throws away any edits left from a
// cancelled opening.
void DlgOption::Preparer() {
    saisie = OuvrirOptions(app_.reglages, app_.automate);
    DossierApplication->setText(QString::fromStdString(app_.reglages.DossierApplication.string()));
    Memoire->setText(QString::fromStdString(app_.reglages.DossierMemoire.string()));
    Fichiers->setText(QString::fromStdString(saisie.DossierFichiers));
    Sequences->setText(QString::fromStdString(saisie.DossierSequences));
    CarteParallele->setChecked(saisie.LiaisonPort);
    CarteUSB->setChecked(saisie.LiaisonUSB);
    Thermique->setText(QString::number(saisie.DelaiThermique));
    Vitesse->setNum(saisie.VitesseAnimation);
    Signature->setNum(app_.entete.SignatureAppli);
    // findData returns -1 when the stored period is not one of PeriodesCycle; the clamp then shows
    // the first entry.
    Periode->setCurrentIndex(std::max(0, Periode->findData(saisie.PeriodeCycle)));
    CouleurCourante->setNum(static_cast<int>(saisie.Couleurs.Fond));
    Peindre();
}

// Each swatch shows its colour on the background colour.
void DlgOption::Peindre() {
    // The array is rebuilt from saisie on each call, so the swatches always match its current
    // colours.
    const std::uint32_t c[] = {saisie.Couleurs.Fond, saisie.Couleurs.Objets, saisie.Couleurs.Selection, saisie.Couleurs.Actifs};
    for (int i = 0; i < 4; ++i) {
        QPixmap image(21, 21);
        image.fill(Couleur(saisie.Couleurs.Fond));
        QPainter p(&image);
        // The 21×21 image gets a 13×13 square inset by 4 pixels on each side (4 + 13 + 4 = 21),
        // which leaves a border of background colour around the object colour.
        p.fillRect(4, 4, 13, 13, Couleur(c[i]));
        p.end();
        Echantillons[i]->setIcon(QIcon(image));
        Echantillons[i]->setIconSize(image.size());
    }
}

// The fields that are not written to saisie while being edited (folders, the two boards, the
// period) are copied in only here, just before validation.
void DlgOption::accept() {
    saisie.DossierFichiers = Fichiers->text().toStdString();
    saisie.DossierSequences = Sequences->text().toStdString();
    saisie.LiaisonPort = CarteParallele->isChecked();
    saisie.LiaisonUSB = CarteUSB->isChecked();
    saisie.PeriodeCycle = Periode->currentData().toInt();
    // A files folder that cannot be found is told; the rest is applied and the dialog closes.
    ValiderOptions(app_.reglages, app_.automate, messages_, saisie);
    QDialog::accept();
}

// ---- transfer ----

Dlgtransfer::Dlgtransfer(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Transferer programme"));
    RadioButton1 = new QRadioButton(QStringLiteral("Automate -> PC"));
    RadioButton2 = new QRadioButton(QStringLiteral("PC -> Automate"));
    OKBtn = new QPushButton(QStringLiteral("OK"));
    CancelBtn = new QPushButton(QStringLiteral("Annuler"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(RadioButton1);
    l->addWidget(RadioButton2);
    l->addLayout(Boutons(OKBtn, CancelBtn));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Every opening starts with the controller-to-PC direction selected; the two buttons share a
// parent and so exclude each other.
void Dlgtransfer::Preparer() { RadioButton1->setChecked(true); }

// ---- confirmation and about ----

OKDlg::OKDlg(QWidget* parent) : QDialog(parent) {
    // The dialog holds only the OK and Cancel buttons, and exec()'s result is its answer.
    setWindowTitle(QStringLiteral("Confirmation"));
    auto* l = new QVBoxLayout(this);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"));
    l->addLayout(Boutons(ok, annuler));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("A propos de Korvel"));
    auto* l = new QVBoxLayout(this);
    auto* titre = new QLabel(QStringLiteral("Korvel"));
    QFont f = titre->font();
    // The title is drawn six points larger than the default label font, and in bold.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titre->setFont(f);
    l->addWidget(titre);
    l->addWidget(new QLabel(QStringLiteral("Version ") + QStringLiteral("5.61 ")));
    l->addWidget(new QLabel(QStringLiteral("Simulateur d'automate programmable pour l'enseignement")));
    for (const char* doc : {"<a href=\"manuel.md\">Manuel de référence</a>", "<a href=\"ladder.md\">Langage PL72</a>"}) {
        auto* lien = new QLabel(QString::fromUtf8(doc));
        // TextBrowserInteraction makes the links clickable, but they are not opened externally:
        // clicks arrive as linkActivated, which the main window connects to the help window.
        lien->setTextInteractionFlags(Qt::TextBrowserInteraction);
        l->addWidget(lien);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"));
    l->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace korvel
