/*
 * Shows the standard file dialogs and runs modal dialogs through virtual methods, so a subclass
 * can answer in their place. Opening and saving share one filter and differ only in title, mode
 * and, on save, the suffix added to a bare name.
 */
#include "base/ui/Interactions.h"

#include <QFileDialog>

namespace korvel {

namespace {

const QString Filtre = QStringLiteral("Fichiers programmes (*.plw);;Fichiers programme (*.pl7);;Tous fichiers (*.*)");

}  // namespace

QString Interactions::FichierAOuvrir(QWidget* parent, const QString& dossier) {
    return ChoisirFichier(parent, {QStringLiteral("Ouvrir un programme"), dossier, Filtre, false, {}});
}

QString Interactions::FichierAEnregistrer(QWidget* parent, const QString& dossier) {
    return ChoisirFichier(parent, {QStringLiteral("Enregistrer le programme"), dossier, Filtre, true, QStringLiteral("plw")});
}

QString Interactions::ChoisirFichier(QWidget* parent, const DialogueFichier& f) {
    QFileDialog d(parent, f.titre, f.dossier, f.filtre);
    if (f.enregistrer) {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(f.suffixe);
        // The program asks its own question about an existing file.
        d.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        d.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling and accepting with nothing selected both give an empty string, so an empty result
    // is the only sign that no file was chosen.
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

int Interactions::Executer(QDialog& dialogue) { return dialogue.exec(); }

}  // namespace korvel
