#pragma once
// "Etat Sortie" (outputs and the chart cell under the Grafcet cursor) and
// "Visualisation" (internal values, the scan rate and the scan times).
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "app/ui/ControleurRun.h"

namespace korvel {

struct Application;

class FormEtat final : public QWidget {
    Q_OBJECT
public:
    explicit FormEtat(const Application& app, QWidget* parent = nullptr);
    void Remplir();
    QListWidget* Sorties;
    QListWidget* Cellule;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const Application& app_;
};


class FormVisu final : public QWidget {
    Q_OBJECT
public:
    explicit FormVisu(const Application& app, QWidget* parent = nullptr);
    void Rafraichir(const MesureCycles& m, const StatistiquesCycles& s = {});
    QLabel* Valeurs;
    QPushButton* RemiseAZero;

signals:
    // "Remise à zéro" of the scan times.
    void remiseAZero();

private:
    const Application& app_;
};

}  // namespace korvel
