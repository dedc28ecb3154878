#pragma once

#include <QList>

#include "platform/ui/ItemValor.h"

namespace rh::framework {

// The choices the registry windows offer for a person's coded fields, as the
// servant and the pensioner windows show them (the reports print the
// descriptions of nucleo/esquema/CodigosCentrais instead).

// Marital status (ESTADOCIVIL, 1 to 7).
const QList<ui::ItemValor>& itensEstadoCivil();
// Nationality (NACIONALIDADE, 1 to 4).
const QList<ui::ItemValor>& itensNacionalidade();

}  // namespace rh::framework
