#pragma once
#include <QCoreApplication>

namespace korvel {

// Qt's own texts in French (file dialogs, "Oui" and "Non" buttons...), from
// the translations installed with Qt; false when they are missing.
bool ChargerTraductionsQt(QCoreApplication& application);

}  // namespace korvel
