/*
 * Builds the text of a failure box: a database error that carries a statement logs it to logBanco
 * first; then the window's sentence and the error's message are joined by a line feed, either
 * dropped when empty (empty sentence, message "X": just "X").
 */
#include "platform/ui/Dialogos.h"

#include "platform/db/ErroBanco.h"
#include "platform/db/LogBanco.h"

namespace rh::ui {

void Dialogos::falha(const QString& contexto, const erros::Erro& motivo) {
    const auto* banco = dynamic_cast<const db::ErroBanco*>(&motivo);
    if (banco && !banco->comando().isEmpty())
        qCWarning(db::logBanco).noquote() << "mostrado:" << contexto << "|" << motivo.mensagem()
                                          << "| comando:" << banco->comando();
    QString texto = contexto;
    if (!motivo.mensagem().isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\n")) + motivo.mensagem();
    erro(texto);
}

void Dialogos::erroDeBanco(const QString& contexto, const db::ErroBanco& falha) {
    this->falha(contexto, falha);
}

}  // namespace rh::ui
