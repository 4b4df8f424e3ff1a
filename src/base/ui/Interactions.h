#pragma once
// What a window asks of the user outside its own widgets: file names and
// modal dialogs. Tests answer in place of the file dialogs and modal loops.
#include <QDialog>
#include <QString>
#include <QWidget>

namespace korvel {

class Interactions {
public:
    virtual ~Interactions() = default;
    virtual QString FichierAOuvrir(QWidget* parent, const QString& dossier);
    virtual QString FichierAEnregistrer(QWidget* parent, const QString& dossier);
    virtual int Executer(QDialog& dialogue);
};

}  // namespace korvel
