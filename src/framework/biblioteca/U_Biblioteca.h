#pragma once

#include <QString>
#include <QStringList>

#include "platform/ui/Dialogos.h"

namespace rh::db {
class Dataset;
}

namespace rh::framework {

// The small helpers the registration windows share.

// Whether an e-mail address is acceptable: after trimming it has an "@",
// no blank, "," or "$", a text before the first "@" and, after it, a domain
// that has a "." and does not end with one.
bool ValidaEmail(const QString& texto);

// The text with the accented letters of Portuguese (and "ç") replaced by
// their plain letters, keeping their case; every other character stays.
QString SemAcentos(const QString& texto);

// Yes/No/Cancel question captioned "Confirmação".
ui::Dialogos::Resposta MsgConfirma(ui::Dialogos& dialogos, const QString& texto);

// The message that lists required fields left empty.
QString mensagemCamposObrigatorios(const QStringList& rotulos);

// Collects the display labels of the fields of `dataset` marked required
// whose value is null; when there is any, shows one message naming them all
// and answers false.
bool CamposObrigatorios(const db::Dataset& dataset, ui::Dialogos& dialogos);

}  // namespace rh::framework
