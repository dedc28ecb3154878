/*
 * Composes the texts of the database exceptions. The first argument given to erros::Erro is the
 * message for the user; the second adds the driver's text and the failed statement for the log.
 * ErroConexaoPerdida builds its message from whether the link came back and whether an open
 * transaction was lost. ErroRegistroEmUso always uses one fixed message.
 */
#include "platform/db/ErroBanco.h"

namespace rh::db {

namespace {
QString descricao(const QString& mensagem, const QString& comando) {
    // With no statement the description is the message alone; otherwise the statement follows on
    // its own line.
    return comando.isEmpty() ? mensagem : mensagem + QStringLiteral("\n") + comando;
}
}  // namespace

ErroBanco::ErroBanco(const QString& mensagem, QString comando)
    : erros::Erro(mensagem, descricao(mensagem, comando)), m_comando(std::move(comando)) {}

// The driver text is trimmed and put in parentheses, e.g. "message (driver text)", then the
// statement is added on a new line.
ErroBanco::ErroBanco(const QString& mensagem, const QString& erroDriver, QString comando)
    : erros::Erro(mensagem, descricao(mensagem + QStringLiteral(" (") + erroDriver.trimmed() +
                                          QStringLiteral(")"),
                                      comando)),
      m_comando(std::move(comando)) {}

QString ErroConexaoPerdida::mensagemPara(Situacao situacao, Transacao transacao,
                                         const QString& banco) {
    QString texto =
        QStringLiteral("A conexão com o banco de dados ") + banco + QStringLiteral(" foi perdida");
    if (situacao == Situacao::NaoRestabelecida) {
        texto += QStringLiteral(
            " e não pôde ser restabelecida. Verifique a rede e o servidor; a próxima operação "
            "tentará conectar de novo.");
    } else {
        texto += QStringLiteral(" e foi restabelecida.");
    }
    // A lost transaction always adds the warning that nothing was saved. Without one, only a
    // restored link asks for the operation to be repeated; a link that did not come back ends with
    // the retry notice.
    if (transacao == Transacao::Desfeita)
        texto += QStringLiteral(
            " O que estava sendo gravado foi desfeito pelo servidor e nada dele ficou salvo: os "
            "dados digitados continuam na tela; confira e salve novamente.");
    else if (situacao == Situacao::Restabelecida)
        texto += QStringLiteral(" A operação não foi concluída; repita-a.");
    return texto;
}

ErroConexaoPerdida::ErroConexaoPerdida(Situacao situacao, Transacao transacao, const QString& banco,
                                       const QString& erroDriver, QString comando)
    : ErroBanco(mensagemPara(situacao, transacao, banco), erroDriver, std::move(comando)),
      m_situacao(situacao),
      m_transacao(transacao) {}

QString ErroRegistroEmUso::mensagemPadrao() {
    return QStringLiteral(
        "O registro está em uso por outro usuário. Nada foi alterado: tente novamente em "
        "alguns instantes.");
}

// Every lock conflict shows the same message; only the driver text and the statement differ.
ErroRegistroEmUso::ErroRegistroEmUso(const QString& erroDriver, QString comando)
    : ErroBanco(mensagemPadrao(), erroDriver, std::move(comando)) {}

}  // namespace rh::db
