#include "nucleo/esquema/HistoricoServidores.h"

#include "nucleo/Sessao.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/Migracoes.h"

namespace rh::nucleo {

using namespace db;

namespace {

const QString kColunasDestino = QStringLiteral(
    "DTALTERACAO, USUARIO, MAQUINA, TABELA, OPERACAO, CHAVE, CODSERVIDOR, COLUNA, "
    "VALORANTERIOR, VALORNOVO");

bool auditada(const DefColuna& c) {
    return !c.chave && !colunasForaDoHistorico().contains(c.nome, Qt::CaseInsensitive);
}

// The row's key as text ("12", or "12;3" for a composite key).
QString chaveDaLinha(const Dialeto& d, const DefTabela& t, const QString& linha) {
    QStringList partes;
    for (const auto& c : t.colunas)
        if (c.chave) partes << "COALESCE(" + d.textoEstavel(linha + "." + c.nome, c) + ", '')";
    if (partes.isEmpty()) throw ErroBanco(QStringLiteral("Tabela sem chave: ") + t.nome);
    return partes.join(QStringLiteral(" || ';' || "));
}

// The name, the value before and the value after of every audited column.
struct Valores {
    QString antes;   // "OLD" or empty (insert)
    QString depois;  // "NEW" or empty (delete)
};

QString valor(const Dialeto& d, const DefColuna& c, const QString& linha) {
    return linha.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(4000))")
                           : d.textoEstavel(linha + "." + c.nome, c);
}

// The condition of a column that counts: not null for an insert or a
// delete, changed for an update (`diferente`: the dialect's null-safe "is
// distinct"). Tested on the stored values, so a column that did not change
// is never rendered as text; the rendered texts are compared again after.
QString colunaConta(const DefColuna& c, const Valores& v, const char* diferente) {
    if (v.antes.isEmpty()) return v.depois + "." + c.nome + " IS NOT NULL";
    if (v.depois.isEmpty()) return v.antes + "." + c.nome + " IS NOT NULL";
    return v.antes + "." + c.nome + " " + QLatin1String(diferente) + " " + v.depois + "." + c.nome;
}

// SELECT ... that writes the history of one row: `v` names the rows
// (NEW/OLD), `operacao` I/A/E, `filtro` keeps the columns that count.
QString insercaoHistorico(const Dialeto& d, const TabelaAuditada& a, const Valores& v,
                          const char* operacao, const QString& filtro, const char* diferente) {
    const DefTabela& t = a.tabela;
    const QString linha = v.depois.isEmpty() ? v.antes : v.depois;
    QStringList colunas;
    for (const auto& c : t.colunas) {
        if (!auditada(c)) continue;
        colunas << QStringLiteral("SELECT '%1' AS COLUNA, %2 AS ANTES, %3 AS DEPOIS WHERE %4")
                       .arg(c.nome, valor(d, c, v.antes), valor(d, c, v.depois),
                            colunaConta(c, v, diferente));
    }
    return "INSERT INTO " + QString::fromLatin1(kTabelaHistorico) + " (" + kColunasDestino +
           ")\nSELECT " + d.agora() + ", " + d.identidade(Dialeto::ItemIdentidade::Usuario) + ", " +
           d.identidade(Dialeto::ItemIdentidade::Maquina) + ", '" + t.nome + "', '" +
           QLatin1String(operacao) + "', " + chaveDaLinha(d, t, linha) + ", " + linha + "." +
           a.colunaServidor + ", V.COLUNA, V.ANTES, V.DEPOIS\nFROM (" +
           colunas.join(QStringLiteral("\nUNION ALL ")) + ") V\nWHERE " + filtro;
}

// The update on the server: a save that changed nothing audited leaves at
// once (the rows compared whole, one test); otherwise the author, the
// machine and the row's key are worked out once into the function's
// variables, then one test per column (a plain expression, cheap for
// PL/pgSQL) and an insert only for the columns that changed, so a save that
// touches two columns pays for two rows, not for every column.
QString alteracoesPorColuna(const Dialeto& d, const TabelaAuditada& a) {
    const DefTabela& t = a.tabela;
    QStringList blocos{
        QStringLiteral("IF OLD IS NOT DISTINCT FROM NEW THEN\nRETURN NULL;\nEND IF;"),
        "hist_usuario := " + d.identidade(Dialeto::ItemIdentidade::Usuario) + ";",
        "hist_maquina := " + d.identidade(Dialeto::ItemIdentidade::Maquina) + ";",
        "hist_chave := " + chaveDaLinha(d, t, "NEW") + ";"};
    for (const auto& c : t.colunas) {
        if (!auditada(c)) continue;
        blocos << "IF OLD." + c.nome + " IS DISTINCT FROM NEW." + c.nome + " THEN\nINSERT INTO " +
                      QLatin1String(kTabelaHistorico) + " (" + kColunasDestino + ") VALUES (" +
                      d.agora() + ", hist_usuario, hist_maquina, '" + t.nome + "', '" +
                      QLatin1String(kHistoricoAlteracao) + "', hist_chave, NEW." +
                      a.colunaServidor + ", '" + c.nome + "', " + valor(d, c, "OLD") + ", " +
                      valor(d, c, "NEW") + ");\nEND IF;";
    }
    return blocos.join('\n');
}

QString nomeGatilho(const QString& tabela) {
    return "TRG_HIST_" + tabela;
}

QStringList comandosSqlite(const Dialeto& d, const TabelaAuditada& a) {
    const QString t = a.tabela.nome, g = nomeGatilho(t);
    auto gatilho = [&](const char* sufixo, const char* evento, const QString& corpo) -> QString {
        return "CREATE TRIGGER " + g + sufixo + " AFTER " + QLatin1String(evento) + " ON " + t +
               " FOR EACH ROW BEGIN\n" + corpo + ";\nEND";
    };
    return {
        gatilho("_I", "INSERT",
                insercaoHistorico(d, a, {{}, "NEW"}, kHistoricoInclusao, "V.DEPOIS IS NOT NULL",
                                  "IS NOT")),
        gatilho("_A", "UPDATE",
                insercaoHistorico(d, a, {"OLD", "NEW"}, kHistoricoAlteracao,
                                  "V.ANTES IS NOT V.DEPOIS", "IS NOT")),
        gatilho("_E", "DELETE",
                insercaoHistorico(d, a, {"OLD", {}}, kHistoricoExclusao, "V.ANTES IS NOT NULL",
                                  "IS NOT")),
    };
}

QStringList comandosPostgres(const Dialeto& d, const TabelaAuditada& a) {
    const QString t = a.tabela.nome, g = nomeGatilho(t), f = "RECH_FN_HIST_" + t;
    // SECURITY DEFINER: the rows are written with the rights of the
    // function's owner, so the program's role needs no right to write the
    // history table itself (it only reads it). A generic plan: the statement
    // is planned once per session instead of at each of its first calls.
    const char* distinto = "IS DISTINCT FROM";
    return {"CREATE OR REPLACE FUNCTION " + f +
                "() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM "
                "CURRENT SET plan_cache_mode = force_generic_plan AS $$\nDECLARE\n"
                "hist_usuario text;\nhist_maquina text;\nhist_chave text;\nBEGIN\n"
                "IF TG_OP = 'INSERT' THEN\n" +
                insercaoHistorico(d, a, {{}, "NEW"}, kHistoricoInclusao, "V.DEPOIS IS NOT NULL",
                                  distinto) +
                ";\nELSIF TG_OP = 'UPDATE' THEN\n" + alteracoesPorColuna(d, a) + "\nELSE\n" +
                insercaoHistorico(d, a, {"OLD", {}}, kHistoricoExclusao, "V.ANTES IS NOT NULL",
                                  distinto) +
                ";\nEND IF;\nRETURN NULL;\nEND\n$$",
            "REVOKE ALL ON FUNCTION " + f + "() FROM PUBLIC",
            "CREATE TRIGGER " + g + " AFTER INSERT OR UPDATE OR DELETE ON " + t +
                " FOR EACH ROW EXECUTE FUNCTION " + f + "()"};
}

QStringList remocao(const Dialeto& d, const QString& tabela) {
    const QString g = nomeGatilho(tabela);
    if (d.nome() == QLatin1String("postgres"))
        return {"DROP TRIGGER IF EXISTS " + g + " ON " + tabela};
    return {"DROP TRIGGER IF EXISTS " + g + "_I", "DROP TRIGGER IF EXISTS " + g + "_A",
            "DROP TRIGGER IF EXISTS " + g + "_E"};
}

}  // namespace

const QStringList& colunasForaDoHistorico() {
    // VORK_USUARIOS: the password's digest and its clear text; VORK_SERVIDORES:
    // the academic system's passwords.
    static const QStringList colunas{QStringLiteral("SENHA"), QStringLiteral("PASSWORD"),
                                     QStringLiteral("SENHALANCNOTAS"),
                                     QStringLiteral("SENHALANCCONTEUDOS")};
    return colunas;
}

DefTabela tabelaHistorico() {
    return {
        QString::fromLatin1(kTabelaHistorico),
        {chaveGerada(QStringLiteral("CODHISTORICO")),
         obrigatoria(dataHora(QStringLiteral("DTALTERACAO"))), texto(QStringLiteral("USUARIO"), 20),
         texto(QStringLiteral("MAQUINA"), 15), obrigatoria(texto(QStringLiteral("TABELA"), 40)),
         obrigatoria(texto(QStringLiteral("OPERACAO"), 1)), texto(QStringLiteral("CHAVE"), 60),
         inteiro(QStringLiteral("CODSERVIDOR")), obrigatoria(texto(QStringLiteral("COLUNA"), 40)),
         memo(QStringLiteral("VALORANTERIOR")), memo(QStringLiteral("VALORNOVO"))},
        {}};
}

void criarTabelaHistorico(Conexao& conexao) {
    criarTabela(conexao, tabelaHistorico());
    conexao.executar(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_HISTORICO_SERVIDOR ON ") +
                     QLatin1String(kTabelaHistorico) + " (CODSERVIDOR, DTALTERACAO)");
}

QStringList comandosHistorico(const Dialeto& dialeto, const TabelaAuditada& tabela) {
    if (dialeto.nome() == QLatin1String("sqlite")) return comandosSqlite(dialeto, tabela);
    if (dialeto.nome() == QLatin1String("postgres")) return comandosPostgres(dialeto, tabela);
    throw ErroBanco(QStringLiteral("O histórico dos servidores não é gravado neste banco: ") +
                    dialeto.nome());
}

void instalarHistorico(Conexao& conexao, const std::vector<TabelaAuditada>& tabelas) {
    for (const auto& t : tabelas) {
        conexao.executarTodos(remocao(conexao.dialeto(), t.tabela.nome));
        conexao.executarTodos(comandosHistorico(conexao.dialeto(), t));
    }
}

void removerHistorico(Conexao& conexao, const std::vector<TabelaAuditada>& tabelas) {
    for (const auto& t : tabelas) conexao.executarTodos(remocao(conexao.dialeto(), t.tabela.nome));
}

void identificarSessao(Conexao& conexao, const Sessao& sessao) {
    const QVariant matricula =
        conexao.valor(QStringLiteral("SELECT NUMMATRIC FROM VORK_USUARIOS WHERE CODUSUARIO = :C"),
                      {{QStringLiteral("C"), sessao.CodUsuario}});
    conexao.definirIdentidade(matricula.isNull() ? QString() : matricula.toString(),
                              sessao.NomeMaquina);
}

}  // namespace rh::nucleo
