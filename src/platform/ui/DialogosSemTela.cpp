/*
 * Answers the dialog hooks without showing anything: messages are only recorded in m_mensagens,
 * yes/no questions answer no, three-way questions answer Cancelar, and file choices return empty,
 * as if the user had given up.
 */
#include "platform/ui/DialogosSemTela.h"

namespace rh::ui {

void DialogosSemTela::mostrar(TipoMensagem, const QString& texto, const QString&) {
    m_mensagens << texto;
}

bool DialogosSemTela::perguntarSimNao(const QString&, const QString&) {
    return false;
}

Dialogos::Resposta DialogosSemTela::perguntarSimNaoCancelar(const QString&, const QString&) {
    return Resposta::Cancelar;
}

QString DialogosSemTela::escolherArquivoParaSalvar(const QString&, const QString&, const QString&,
                                                   const QString&) {
    return {};
}

QString DialogosSemTela::escolherArquivoParaAbrir(const QString&, const QString&, const QString&) {
    return {};
}

}  // namespace rh::ui
