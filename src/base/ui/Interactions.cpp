#include "base/ui/Interactions.h"

#include <QFileDialog>

namespace korvel {

namespace {

const QString Filtre = QStringLiteral("Fichiers programmes (*.plw);;Fichiers programme (*.pl7);;Tous fichiers (*.*)");

}  // namespace

QString Interactions::FichierAOuvrir(QWidget* parent, const QString& dossier) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Ouvrir un programme"), dossier, Filtre);
}

QString Interactions::FichierAEnregistrer(QWidget* parent, const QString& dossier) {
    QFileDialog d(parent, QStringLiteral("Enregistrer le programme"), dossier, Filtre);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("plw"));
    // The program asks its own question about an existing file.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

int Interactions::Executer(QDialog& dialogue) { return dialogue.exec(); }

}  // namespace korvel
