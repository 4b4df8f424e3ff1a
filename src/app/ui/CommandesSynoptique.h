#pragma once
// The "Synoptique" menu's commands and F4, over the synoptic window: opening,
// initialising, editing, building anew, the background picture, saving and
// printing the operative part. The window follows RUN through the run
// controller's signals.
#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "synoptic/Comportement.h"

class QPrinter;

namespace korvel {

struct Application;
class ControleurRun;
class FormSynopt;
class Interactions;
class Messages;

class CommandesSynoptique final : public QObject {
    Q_OBJECT
public:
    CommandesSynoptique(Application& app, Messages& messages, Interactions& interactions, ControleurRun& controleur,
                        QWidget* parent);

    // The menu's entries in their order, with their commands.
    std::vector<std::pair<QString, std::function<void()>>> Entrees();

    void Ouvrir();
    // A sequence read, shown and the Ladder stores relinked (also for a
    // file named when the program starts).
    void OuvrirFichier(const QString& nom);
    void InitialiserPO();
    void Editeur();
    void Nouveau();
    void ImageFond();
    void Enregistrer();
    // "Imprimer PO" on a printer set up by the caller (a PDF file works too).
    void Imprimer(QPrinter& imprimante);
    void ImprimerPO();
    // F4: only shows the window.
    void Montrer();

    FormSynopt* Fenetre;

signals:
    // The labels were relinked: the Ladder windows redraw.
    void rafraichir();

private:
    Application& app_;
    Messages& messages_;
    Interactions& interactions_;
    ControleurRun& controleur_;
    ContexteObjets objets_;
};

}  // namespace korvel
