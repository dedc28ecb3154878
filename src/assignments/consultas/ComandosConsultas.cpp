/*
 * Builds the SQL and named parameters of the assignment queries. unidadeDoFiltro turns the session
 * and a campus choice into an optional campus. Each comando function adds a campus condition and
 * its :CODUNIDADE parameter only when a campus is given, and writes its text orderings through the
 * database dialect.
 */
#include "assignments/consultas/ComandosConsultas.h"

#include "nucleo/Sessao.h"
#include "platform/db/Dialeto.h"

namespace rh::assignments {

std::optional<int> unidadeDoFiltro(const nucleo::Sessao& sessao, const QVariant& escolhida,
                                   const QVariant& atualDaLista) {
    // Non-administrators are always limited to their own campus, whatever was chosen.
    if (!sessao.administrador()) return sessao.CodUnidade;
    const QVariant valor = escolhida.isNull() ? atualDaLista : escolhida;
    // For administrators the explicit choice wins, otherwise the list's current value is used, and
    // null or -1 means every campus. For example, a null choice with 3 current in the list gives
    // 3, while a choice of -1 gives no filter.
    if (valor.isNull() || valor.toInt() == -1) return std::nullopt;
    return valor.toInt();
}

db::Comando comandoSetoresAtivos(const db::Dialeto& dialeto, std::optional<int> unidade) {
    db::Comando c;
    c.sql = QStringLiteral("SELECT * FROM VORK_VW_SETORES\nWHERE SITUACAO='ATIVO'\n");
    if (unidade) {
        c.sql += QStringLiteral("AND CODUNIDADE=:CODUNIDADE\n");
        c.parametros.insert(QStringLiteral("CODUNIDADE"), *unidade);
    }
    c.sql += QStringLiteral("ORDER BY ") + dialeto.ordemAlfabetica(QStringLiteral("DESCRICAO2"));
    return c;
}

db::Comando comandoLotacoesDoSetor(const db::Dialeto& dialeto, qlonglong codSetor) {
    // Only servants in situation A or T are listed, sorted by sector and then by servant name.
    return {QStringLiteral("select * from RECH_VW_LOTACOES WHERE CODSETOR = :CODSETOR AND "
                           "SITUACAO_SERVIDOR IN ('A','T') ORDER BY ") +
                dialeto.ordemAlfabetica(QStringLiteral("NOMESETOR")) + QLatin1Char(',') +
                dialeto.ordemAlfabetica(QStringLiteral("NOMESERVIDOR")),
            {{QStringLiteral("CODSETOR"), codSetor}}};
}

db::Comando comandoChefias(const db::Dialeto& dialeto, const FiltroChefias& f) {
    const bool porSetor = f.ordem == OrdemChefias::PorSetor;
    db::Comando c;
    c.sql = QStringLiteral(
        "select R.*, CASE WHEN SITUACAO = 'ATIVO' THEN 'SIM' ELSE 'NÃO' END AS SITUACAO_CHEFIA "
        "from RECH_VW_HISTORICOCHEFIAS R where 0=0\n");
    // For a single chief or sector, the same :CODIGO parameter is matched against CODSETOR when
    // ordering by sector, and against CODUSUARIO otherwise.
    if (f.tipo == TipoChefias::Individual) {
        c.sql += porSetor ? QStringLiteral("AND CODSETOR=:CODIGO\n")
                          : QStringLiteral("AND CODUSUARIO=:CODIGO\n");
        c.parametros.insert(QStringLiteral("CODIGO"), f.codigoEscolhido);
    }
    // The query takes current chiefs only, or former (DESLIGADO) ones as well.
    c.sql += f.historico == HistoricoChefias::Atuais
                 ? QStringLiteral("AND SITUACAO = 'ATIVO'\n")
                 : QStringLiteral("AND SITUACAO IN ('DESLIGADO','ATIVO')\n");
    if (f.unidade) {
        c.sql += QStringLiteral("AND codunidade = :CODUNIDADE\n");
        c.parametros.insert(QStringLiteral("CODUNIDADE"), *f.unidade);
    }
    c.sql += QStringLiteral("order by ") +
             dialeto.ordemAlfabetica(porSetor ? QStringLiteral("SETOR")
                                              : QStringLiteral("NOMESERVIDOR"));
    return c;
}

db::Comando comandoResponsaveis(const db::Dialeto& dialeto, std::optional<int> unidade,
                                OrdemResponsaveis ordem) {
    db::Comando c;
    c.sql = QStringLiteral("select * from rech_vw_responsaveis where SITUACAO = 'ATIVO'\n");
    if (unidade) {
        c.sql += QStringLiteral("AND codunidade = :CODUNIDADE\n");
        c.parametros.insert(QStringLiteral("CODUNIDADE"), *unidade);
    }
    // Rows are always grouped by school first; the hierarchy order uses the raw NIVEL column
    // rather than an alphabetical one.
    c.sql += QStringLiteral("order by UNIDADEESCOLAR, ");
    switch (ordem) {
        case OrdemResponsaveis::NomeDoCargo:
            c.sql += dialeto.ordemAlfabetica(QStringLiteral("DENOMINACAO"));
            break;
        case OrdemResponsaveis::NomeDoServidor:
            c.sql += dialeto.ordemAlfabetica(QStringLiteral("NOMESERVIDOR"));
            break;
        case OrdemResponsaveis::Hierarquia:
            c.sql += QStringLiteral("NIVEL");
            break;
    }
    return c;
}

db::Comando comandoResponsaveisInicial(const db::Dialeto& dialeto, std::optional<int> unidade) {
    db::Comando c;
    // Unlike comandoResponsaveis, this query has no situation filter, so the campus condition
    // comes first and opens with where.
    c.sql = QStringLiteral("select * from rech_vw_responsaveis\n");
    if (unidade) {
        c.sql += QStringLiteral("where codunidade = :CODUNIDADE\n");
        c.parametros.insert(QStringLiteral("CODUNIDADE"), *unidade);
    }
    c.sql += QStringLiteral("order by unidadeescolar, ") +
             dialeto.ordemAlfabetica(QStringLiteral("nomeservidor"));
    return c;
}

}  // namespace rh::assignments
