#pragma once
// "Paramêtre de l'application": the constant words and the label table.
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "ladder/Editeur.h"

namespace korvel {

struct ContexteLadder;
class Messages;

class FormParam final : public QDialog {
    Q_OBJECT
public:
    FormParam(const ContexteLadder& ladder, Messages& messages, QWidget* parent = nullptr);
    // Fills both grids from the model when the window opens.
    void Remplir();
    QTabWidget* Onglets;
    QTableWidget* Constantes;
    QTableWidget* Labels;
    QLabel* Decimale;
    QLabel* Hexadecimale;
    QLabel* Binaire;

signals:
    // "Fermer": the labels were bound to the cells.
    void ferme();

private:
    void Constante(int ligne);
    // The three readouts of a word.
    void Afficher(int ligne);
    void Adresse(int ligne);
    void Numeroter();
    void Fermer();
    // The close box and Esc close as "Fermer" does.
    void reject() override;
    void Relier();
    ContexteLadder ladder_;
    Messages& messages_;
    bool remplissage_ = false;
};

}  // namespace korvel
