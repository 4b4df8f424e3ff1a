#pragma once
// Toolbar icons drawn in code, with the symbols the editors draw.
#include <QIcon>
#include <QString>

namespace korvel {

QIcon Icone(const QString& nom);

}  // namespace korvel
