#pragma once
// What a window asks of the user outside its own widgets: file names and
// modal dialogs. Tests answer in place of the file dialogs and modal loops.
#include <QDialog>
#include <QString>
#include <QWidget>

namespace korvel {

// A file dialog of its own: title, starting folder, filter in Qt's form,
// and for saving the suffix added to a name without one.
struct DialogueFichier {
    QString titre, dossier, filtre;
    bool enregistrer = false;
    QString suffixe;
};

class Interactions {
public:
    virtual ~Interactions() = default;
    virtual QString FichierAOuvrir(QWidget* parent, const QString& dossier);
    virtual QString FichierAEnregistrer(QWidget* parent, const QString& dossier);
    virtual QString ChoisirFichier(QWidget* parent, const DialogueFichier& d);
    virtual int Executer(QDialog& dialogue);
};

}  // namespace korvel
