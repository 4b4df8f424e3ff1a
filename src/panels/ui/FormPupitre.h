#pragma once
// "Pupitre": four latching switches and four push buttons driving the
// inputs they are bound to, their address editors while the desk is being
// configured, and the symbols of their inputs.
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "panels/Pupitre.h"

namespace korvel {

class FormPupitre final : public QWidget {
    Q_OBJECT
public:
    FormPupitre(Pupitre& pupitre, Memoire& memoire, QWidget* parent = nullptr);

    // "Api > Pupitre" in STOP: the close box, the address editors, the focus
    // in the first one.
    void Configurer();
    // The desk for RUN: no border icon, no editor.
    void MontrerEnRun();
    // The buttons' pictures and states and the labels, from the model, while shown.
    void Rafraichir();

    std::array<QToolButton*, NbControles> Boutons{};
    std::array<QLineEdit*, NbControles> Editeurs{};
    std::array<QLabel*, NbControles> Adresses{}, Symboles{};

private:
    void Montrer(bool configuration);
    Pupitre& p_;
    Memoire& m_;
    // The four pictures, drawn once: up or down (bit 0), input off or on (bit 1).
    std::array<QIcon, 4> Images{};
    std::array<int, NbControles> imageAffichee_{-1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace korvel
