#pragma once
// "Paramêtre de l'application": the constant words and the label table.
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

namespace korvel {

struct Application;
class Messages;

class FormParam final : public QDialog {
    Q_OBJECT
public:
    FormParam(Application& app, Messages& messages, QWidget* parent = nullptr);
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
    void Adresse(int ligne);
    void Numeroter();
    void Fermer();
    Application& app_;
    Messages& messages_;
    bool remplissage_ = false;
};

}  // namespace korvel
