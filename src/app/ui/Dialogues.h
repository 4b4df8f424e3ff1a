#pragma once
// The dialogs of the main window: new application, options, transfer,
// confirmation and about box. Each keeps its widgets; the main window reads
// them after exec() and applies them through the core.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <optional>

#include "files/FichierReglages.h"

namespace korvel {

struct Application;
class Messages;

// "Propriétéa": target, processor and the Grafcet choice.
class DlgNouveau final : public QDialog {
    Q_OBJECT
public:
    DlgNouveau(Application& app, Messages& messages, QWidget* parent = nullptr);
    // Clears the choice; the dialog then waits for "Oui" or "Non".
    void Preparer();
    QListWidget* Mode;
    QListWidget* Processeur;
    QRadioButton* Oui;
    QRadioButton* Non;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void accept() override;
    Application& app_;
    Messages& messages_;
};

// "Options": editor colours, folders, the box, thermal delay, speed and cycle period.
class DlgOption final : public QDialog {
    Q_OBJECT
public:
    DlgOption(Application& app, Messages& messages, QWidget* parent = nullptr);
    // Fills the widgets from the settings.
    void Preparer();
    QTabWidget* Onglets;
    QLineEdit* Fichiers;
    QLineEdit* Sequences;
    QLabel* DossierApplication;
    QLabel* Memoire;
    QCheckBox* CarteParallele;
    QCheckBox* CarteUSB;
    QLineEdit* Thermique;
    QLabel* Vitesse;
    QLabel* Signature;
    // "Période de cycle": "libre" or one of the periods offered.
    QComboBox* Periode;
    // The colour last taken from the colour dialog, as a decimal number.
    QLabel* CouleurCourante;
    QComboBox* Fond;
    std::array<QPushButton*, 4> Echantillons{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    SaisieOptions saisie;

private:
    void accept() override;
    void Peindre();
    Application& app_;
    Messages& messages_;
};

// "Transferer programme": the direction of the copy.
class Dlgtransfer final : public QDialog {
    Q_OBJECT
public:
    explicit Dlgtransfer(QWidget* parent = nullptr);
    void Preparer();
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

class OKDlg final : public QDialog {
    Q_OBJECT
public:
    explicit OKDlg(QWidget* parent = nullptr);
};

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace korvel
