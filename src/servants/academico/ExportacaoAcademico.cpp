/*
 * Exports one servant to the academic database after a chain of checks. The consultation profile
 * is refused, the servant is read from the main connection and the user confirms.
 * motivoParaNaoExportar then validates the data, the academic schema is prepared and an existing
 * person is looked up, and a new person needs a configured initial password. Only then are the
 * write parameters built and GravacaoAcademico::gravar called, with its messages shown through the
 * dialogs.
 */
#include "servants/academico/ExportacaoAcademico.h"

#include <QDateTime>

#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "servants/academico/EsquemaAcademico.h"
#include "servants/academico/GravacaoAcademico.h"
#include "servants/academico/ServidorExportacao.h"

namespace rh::servants {

namespace {

// The first check the servant fails, or empty when it passes them all.
QString motivoParaNaoExportar(const ServidorExportacao& s) {
    // The checks run in this order and stop at the first failure, so the user sees one reason at a
    // time.
    if (s.doPessoal("NOME").isNull() || s.funcional.isEmpty())
        return QStringLiteral("É NECESSÁRIO PESQUISAR UM SERVIDOR PARA A EXPORTAÇÃO");
    if (s.doFuncional("CODUNIDADE").isNull())
        return QStringLiteral("UNIDADE DE LOTAÇÃO NÃO CADASTRADA");
    // A login of blanks is no login: the account would have none.
    if (s.login().isEmpty()) return QStringLiteral("USUÁRIO SEM LOGIN E/OU EMAIL INSTITUCIONAL");
    if (s.codDepartamento.isNull())
        return QStringLiteral(
            "O \"CÓDIGO DO DEPARTAMENTO\" NÃO ESTÁ ATUALIZADA NA TABELA DE UNIDADES.");
    return {};
}

}  // namespace

void ExportacaoAcademico::ToolButtonExpQAcademicoClick(qlonglong codigoServidor) {
    auto& dialogos = m_contexto.dialogos;
    // The consultation profile "C" is refused before anything is read.
    if (m_contexto.sessao.Perfil == QLatin1String("C")) {
        dialogos.aviso(
            QStringLiteral("O PERFIL DE CONSULTA NÃO PERMITE EXPORTAR PARA O Q-ACADÊMICO."));
        return;
    }
    auto& principal = m_contexto.dm.ADOConnecOracle();
    // Read before the confirmation, whose text shows the servant's matriculation.
    const ServidorExportacao servidor = ServidorExportacao::ler(principal, codigoServidor);
    if (!dialogos.confirmar(
            QStringLiteral("Confirma a exportação dos dados do servidor NR.SIAPE: ") +
                servidor.matricula() + QStringLiteral(" para o Q-Acadêmico?"),
            QStringLiteral("Atenção")))
        return;
    if (const QString motivo = motivoParaNaoExportar(servidor); !motivo.isEmpty()) {
        dialogos.informacao(motivo);
        return;
    }

    db::Conexao* academico = nullptr;
    qlonglong pessoa = -1;
    try {
        academico = &m_contexto.dm.ADOConnectionQAcademico();
        // Creates or upgrades the academic tables on each export, without demo rows.
        // pessoaExistente is then asked with empty write parameters.
        prepararBancoAcademico(*academico);
        pessoa = GravacaoAcademico(*academico, servidor, {}).pessoaExistente();
    } catch (const db::ErroBanco& e) {
        dialogos.erroDeBanco(QStringLiteral("Não foi possível consultar o Q-Acadêmico."), e);
        return;
    }
    // A code of 1 or more means the person was already exported, and the user must agree to an
    // update.
    if (pessoa >= 1 && !dialogos.confirmar(QStringLiteral(
                           "Este servidor já foi exportado. Deseja atualizar os seus dados?")))
        return;
    const QString senha = m_contexto.configuracao.textos.senhaInicialAcademico;
    // The initial password is needed only for a new person, so an update goes ahead without one.
    if (pessoa < 1 && senha.isEmpty()) {
        dialogos.aviso(
            QStringLiteral("A SENHA INICIAL DOS USUÁRIOS DO Q-ACADÊMICO NÃO ESTÁ CONFIGURADA "
                           "(senha_inicial_academico em [instalacao]). NADA FOI EXPORTADO."));
        return;
    }

    ParametrosGravacaoAcademico parametros;
    parametros.agora = QDateTime::currentDateTime();
    // Drops the milliseconds: a current time of 14:03:27.845 is kept as 14:03:27.
    parametros.agora.setTime(QTime(parametros.agora.time().hour(), parametros.agora.time().minute(),
                                   parametros.agora.time().second()));
    parametros.estadoNatal = m_contexto.configuracao.textos.estadoNatal;
    parametros.senhaInicial = senha;
    try {
        // The database server's year and month, as the servant window reads them.
        auto& data = m_contexto.dm.Data;
        // The server date query is opened only when it is closed.
        if (!data.ativo()) data.abrir();
        parametros.anoServidor = data.valor(QStringLiteral("YYYY")).toInt();
        parametros.mesServidor = data.valor(QStringLiteral("MM")).toInt();
        GravacaoAcademico(*academico, servidor, parametros)
            .gravar(pessoa, [&](const QString& texto) { dialogos.informacao(texto); });
    } catch (const db::ErroBanco& e) {
        // Any database error during the write ends here with its message and is not rethrown.
        dialogos.erro(QStringLiteral("Não foi possível salvar!\rErro:") + e.mensagem());
    }
}

void registrarExportacaoAcademico(nucleo::RegistroJanelas& registro) {
    registro.registrarAcao(
        QString::fromLatin1(nucleo::acoes_servidor::kExportarAcademico),
        [](nucleo::ContextoJanela& contexto, const nucleo::AlvoAcao& alvo) {
            // Each run builds a fresh ExportacaoAcademico from the context and exports the
            // target's code.
            ExportacaoAcademico(contexto).ToolButtonExpQAcademicoClick(alvo.codigo);
        });
}

}  // namespace rh::servants
