/*
 * Builds the desk window and routes its clicks and edits into the desk model, then redraws from
 * that model. Each of the eight controls gets a tool button, an address label, a hidden masked
 * editor over that label, and a symbol label; the switches are in the left column and the push
 * buttons in the right. Every handler calls a model function (click, press, release or address
 * entry) and then Rafraichir. Montrer switches between the configuration view and the RUN view.
 * Rafraichir does nothing while the window is hidden, so Montrer calls it only after show().
 */
#include "panels/ui/FormPupitre.h"

#include <QPainter>
#include <algorithm>

namespace korvel {

namespace {

// The four states of a button's picture: up or down, its input off or on.
QIcon Image(bool enfonce, bool allume) {
    // The picture fits the 37-pixel icon size given to each button: a rounded body, darker when
    // down, with a lamp that is bright green when the input is on.
    QPixmap image(37, 37);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(enfonce ? QColor(150, 150, 150) : QColor(215, 215, 215));
    p.drawRoundedRect(QRectF(2, 2, 33, 33), 5, 5);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(allume ? QColor(0, 220, 0) : QColor(0, 70, 0));
    p.drawEllipse(QRectF(11, 11, 15, 15));
    return QIcon(image);
}

QString Latin(const std::string& s) { return QString::fromLatin1(s.c_str()); }

}  // namespace

FormPupitre::FormPupitre(Pupitre& pupitre, Memoire& memoire, QWidget* parent)
    : QWidget(parent, Qt::Window), p_(pupitre), m_(memoire) {
    setWindowTitle(QStringLiteral("Pupitre"));
    setFixedSize(306, 249);
    // Bit 0 of the state is "down" and bit 1 is "lit": state 3 is a pressed control whose input is
    // on. This matches the index Rafraichir computes.
    for (int etat = 0; etat < 4; ++etat) Images[etat] = Image(etat & 1, etat & 2);
    for (int i = 0; i < NbControles; ++i) {
        const int k = i + 1;
        const bool interrupteur = k <= 4;
        // Control 6 (i = 5) is a push button in the right column at x 184, on the second row: 8 +
        // 48 × 1 = 56.
        const int gauche = interrupteur ? 40 : 184, haut = 8 + 48 * (i % 4);
        auto* b = new QToolButton(this);
        b->setGeometry(gauche, haut, 41, 41);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(37, 37));
        // Only switches toggle a checked state; push buttons work through pressed and released
        // instead.
        b->setCheckable(interrupteur);
        Boutons[i] = b;
        if (interrupteur) {
            connect(b, &QToolButton::clicked, this, [this, k] {
                CliquerInterrupteur(p_, m_, k);
                // The model decides whether the switch is down, and Rafraichir brings the checked
                // state back in line with it.
                Rafraichir();
            });
        } else {
            // Held with the mouse, the input is inverted; leaving the button releases it.
            connect(b, &QToolButton::pressed, this, [this, k] {
                AppuyerBouton(p_, m_, k);
                Rafraichir();
            });
            connect(b, &QToolButton::released, this, [this, k] {
                RelacherBouton(p_, m_, k);
                Rafraichir();
            });
        }
        auto* adresse = new QLabel(this);
        adresse->setGeometry(gauche + 45, haut + 2, 50, 16);
        Adresses[i] = adresse;
        auto* editeur = new QLineEdit(this);
        // The editor sits in the same place as the address label, 2 px higher and taller, and is
        // visible only in configuration.
        editeur->setGeometry(gauche + 45, haut, 50, 20);
        // '>' upper-cases the input, "I0," is literal, and each '0' allows one optional digit with
        // a blank as filler. Up to two digits follow "I0,", within the length limit of 5.
        editeur->setInputMask(QStringLiteral(">\\I\\0,00; "));
        editeur->setMaxLength(5);
        editeur->setProperty("tag", k);
        editeur->hide();
        connect(editeur, &QLineEdit::textChanged, this, [this, k](const QString& t) {
            SaisirAdressePupitre(p_, k, t.toLatin1().toStdString());
            // The label shows the model's Adresse as it was stored, not the raw editor text.
            Adresses[static_cast<std::size_t>(k - 1)]->setText(Latin(p_.Controle(k).Adresse));
        });
        // A click past the digits puts the cursor after them, where typing goes on.
        connect(editeur, &QLineEdit::cursorPositionChanged, editeur, [editeur](int, int position) {
            // The end is the text length, but never less than 3, so the cursor can reach the end
            // of "I0," and no further. With "I0,4", a click at position 5 moves the cursor back to
            // 4.
            const int fin = static_cast<int>(std::max<qsizetype>(3, editeur->text().size()));
            if (position > fin) editeur->setCursorPosition(fin);
        });
        Editeurs[i] = editeur;
        auto* symbole = new QLabel(QStringLiteral("..."), this);
        symbole->setGeometry(interrupteur ? 0 : 138, haut + 12, interrupteur ? 38 : 42, 16);
        QFont petite = symbole->font();  // five letters fit left of a switch
        petite.setPointSize(8);
        symbole->setFont(petite);
        symbole->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Symboles[i] = symbole;
    }
}

void FormPupitre::Montrer(bool configuration) {
    p_.EnEdition = configuration;
    // A fixed-size desk: a close box while it is configured, no border icon in RUN.
    Qt::WindowFlags drapeaux = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (configuration) drapeaux |= Qt::WindowCloseButtonHint;
    // Calling setWindowFlags hides a visible widget, so it is called only when the flags differ;
    // show() below makes the window visible again.
    if (windowFlags() != drapeaux) setWindowFlags(drapeaux);
    for (int i = 0; i < NbControles; ++i) {
        const ControlePupitre& c = p_.Controles[static_cast<std::size_t>(i)];
        Editeurs[i]->setVisible(configuration);
        if (configuration) {
            // With signals blocked, loading the text does not fire textChanged and rewrite the
            // control's binding. An empty Adresse shows as the bare prefix "I0,".
            const QSignalBlocker bloque(Editeurs[i]);
            Editeurs[i]->setText(c.Adresse.empty() ? QStringLiteral("I0,") : Latin(c.Adresse));
            Editeurs[i]->setCursorPosition(3);  // the digits follow "I0,"
        }
    }
    show();
    raise();
    Rafraichir();
    if (configuration) {
        activateWindow();
        Editeurs[0]->setFocus();
    }
}

void FormPupitre::Configurer() { Montrer(true); }

void FormPupitre::MontrerEnRun() { Montrer(false); }

void FormPupitre::Rafraichir() {
    if (!isVisible()) return;
    for (int i = 0; i < NbControles; ++i) {
        const ControlePupitre& c = p_.Controles[static_cast<std::size_t>(i)];
        // A binding outside 0..NbEntrees−1 is drawn as off instead of indexing past the inputs.
        const bool allume = c.Entree >= 0 && c.Entree < NbEntrees && m_.Entrees[c.Entree].Etat;
        QToolButton* b = Boutons[i];
        b->setEnabled(c.Actif);
        if (b->isCheckable() && b->isChecked() != c.Enfonce) {
            // Blocking signals keeps this model-driven change from being reported as a user
            // toggle.
            const QSignalBlocker bloque(b);
            b->setChecked(c.Enfonce);
        }
        // A picture is set only when it changes: the refresh comes 50 times a second.
        const int image = (c.Enfonce ? 1 : 0) + (allume ? 2 : 0);
        // imageAffichee_ starts at −1, so the first refresh sets every icon.
        if (imageAffichee_[i] != image) b->setIcon(Images[image]);
        imageAffichee_[i] = image;
        Adresses[i]->setText(Latin(c.Adresse));
        Symboles[i]->setText(Latin(c.Symbole));
    }
}

}  // namespace korvel
