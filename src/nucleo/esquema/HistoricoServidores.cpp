#include "nucleo/esquema/HistoricoServidores.h"

#include <QSqlQuery>

#include "nucleo/Sessao.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/Migracoes.h"

namespace rh::nucleo {

using namespace db;

namespace {

const QString kColunasDestino = QStringLiteral(
    "DTALTERACAO, USUARIO, PAPEL, MAQUINA, TABELA, OPERACAO, CHAVE, CODSERVIDOR, COLUNA, "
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

QString valor(const Dialeto& d, const DefColuna& c, const QString& linha) {
    return linha.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(4000))")
                           : d.textoEstavel(linha + "." + c.nome, c);
}

bool embutido(const Dialeto& d) {
    return d.nome() == QLatin1String("sqlite");
}

// Who changed the row, as the file's own triggers can know it. The server's
// triggers read the session's settings. SQLite has no such settings, and a
// function the program registers would make every write of another program
// (the sqlite3 client) fail: there the triggers write no author, and a
// trigger of the program's own connections (comandoAutoriaSqlite) fills it in.
// On the server the user is RECH_AUTOR_DA_SESSAO()'s (funcaoAutor).
QString autor(const Dialeto& d, Dialeto::ItemIdentidade item) {
    if (embutido(d)) return QStringLiteral("CAST(NULL AS TEXT)");
    return item == Dialeto::ItemIdentidade::Usuario ? QStringLiteral("RECH_AUTOR_DA_SESSAO()")
                                                    : d.identidade(item);
}

// The database role that wrote the row (the server's own word; none on SQLite).
QString papel(const Dialeto& d) {
    return embutido(d) ? QStringLiteral("CAST(NULL AS TEXT)")
                       : QStringLiteral("CAST(session_user AS VARCHAR(63))");
}

// The history's author on the server. A session of a user's own role
// (RECH_PAPEIS_USUARIOS, see AcessoPorUsuario) is that user's matriculation,
// whatever the client sets; a role of the users' groups that table does not
// know is named itself; only on other roles (the shared account) does the
// program's setting rh.usuario say who works. Written for a database with
// or without the users' roles.
QString funcaoAutor(const QString& esquema) {
    return funcaoComDireitosDoDono(
        QStringLiteral("RECH_AUTOR_DA_SESSAO()"), QStringLiteral("varchar"),
        QStringLiteral("plpgsql"), esquema,
        "DECLARE m varchar;\nBEGIN\n"
        "IF to_regclass('rech_papeis_usuarios') IS NOT NULL THEN\n"
        "SELECT CAST(NUMMATRIC AS VARCHAR(20)) INTO m FROM RECH_PAPEIS_USUARIOS WHERE PAPEL = "
        "session_user;\nIF m IS NOT NULL THEN RETURN m; END IF;\nEND IF;\n"
        "IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'rh_usuarios') THEN\n"
        "IF pg_has_role(session_user, 'rh_usuarios', 'MEMBER') AND NOT (SELECT rolsuper FROM "
        "pg_roles WHERE rolname = session_user) THEN\n"
        "RETURN CAST(LEFT(session_user, 20) AS VARCHAR(20));\nEND IF;\nEND IF;\n"
        "RETURN CAST(NULLIF(current_setting('rh.usuario', true), '') AS VARCHAR(20));\nEND",
        QStringLiteral("STABLE"));
}

// "INSERT INTO <history> (...) SELECT <when>, <who>, <where>, <table>,
// <operation>, <key>, <servant>" of a row (`linha`: NEW or OLD); the column
// and its two values follow.
QString inicioDaInsercao(const Dialeto& d, const TabelaAuditada& a, const char* operacao,
                         const QString& linha) {
    return "INSERT INTO " + QString::fromLatin1(kTabelaHistorico) + " (" + kColunasDestino +
           ")\nSELECT " + d.agora() + ", " + autor(d, Dialeto::ItemIdentidade::Usuario) + ", " +
           papel(d) + ", " + autor(d, Dialeto::ItemIdentidade::Maquina) + ", '" + a.tabela.nome +
           "', '" + QLatin1String(operacao) + "', " + chaveDaLinha(d, a.tabela, linha) + ", " +
           linha + "." + a.colunaServidor;
}

// The author of the history rows a connection of the program writes on
// SQLite: a TEMP trigger lives with the connection that creates it (another
// program never sees it) and may read the identity the program registers on
// it. It fills in the user and workstation of each new row written without
// one, once the connection has been told who works on it.
QString comandoAutoriaSqlite(const Dialeto& d) {
    const QString t = QString::fromLatin1(kTabelaHistorico);
    const QString usuario = d.identidade(Dialeto::ItemIdentidade::Usuario);
    const QString maquina = d.identidade(Dialeto::ItemIdentidade::Maquina);
    return "CREATE TEMP TRIGGER IF NOT EXISTS TRG_HIST_AUTORIA AFTER INSERT ON main." + t +
           " FOR EACH ROW WHEN NEW.USUARIO IS NULL AND NEW.MAQUINA IS NULL AND (" + usuario +
           " IS NOT NULL OR " + maquina + " IS NOT NULL) BEGIN\nUPDATE " + t +
           " SET USUARIO = " + usuario + ", MAQUINA = " + maquina +
           " WHERE CODHISTORICO = NEW.CODHISTORICO;\nEND";
}

// Installs the author's trigger on a SQLite connection whose database has
// the history table (nothing to do on the server or before the table).
void instalarAutoriaSqlite(Conexao& conexao) {
    if (!embutido(conexao.dialeto())) return;
    const QVariant existe =
        conexao.valor(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND "
                                     "UPPER(name) = :T"),
                      {{QStringLiteral("T"), QString::fromLatin1(kTabelaHistorico)}});
    if (existe.isNull()) return;
    conexao.executar(comandoAutoriaSqlite(conexao.dialeto()));
}

// The rows of an insert (every audited column that has a value, none
// before) or of a delete (every one that had a value, none after). The
// stored value is tested first, so an empty column is never rendered.
QString inclusaoOuExclusao(const Dialeto& d, const TabelaAuditada& a, bool inclusao) {
    const QString linha = inclusao ? QStringLiteral("NEW") : QStringLiteral("OLD");
    QStringList colunas;
    for (const auto& c : a.tabela.colunas) {
        if (!auditada(c)) continue;
        const QString texto = valor(d, c, linha), nulo = valor(d, c, {});
        colunas << QStringLiteral(
                       "SELECT '%1' AS COLUNA, %2 AS ANTES, %3 AS DEPOIS WHERE %4.%1 "
                       "IS NOT NULL")
                       .arg(c.nome, inclusao ? nulo : texto, inclusao ? texto : nulo, linha);
    }
    return inicioDaInsercao(d, a, inclusao ? kHistoricoInclusao : kHistoricoExclusao, linha) +
           ", V.COLUNA, V.ANTES, V.DEPOIS\nFROM (" + colunas.join(QStringLiteral("\nUNION ALL ")) +
           ") V\nWHERE " + (inclusao ? "V.DEPOIS" : "V.ANTES") + " IS NOT NULL";
}

QString nomeGatilho(const QString& tabela) {
    return "TRG_HIST_" + tabela;
}

// The row an update of one column writes: its value before and after,
// unless the two read the same (a date stored otherwise on SQLite).
// `diferente` is the dialect's null-safe "is distinct".
QString alteracaoDaColuna(const Dialeto& d, const TabelaAuditada& a, const DefColuna& c,
                          const char* diferente) {
    const QString antes = valor(d, c, "OLD"), depois = valor(d, c, "NEW");
    return inicioDaInsercao(d, a, kHistoricoAlteracao, QStringLiteral("NEW")) + ", '" + c.nome +
           "', " + antes + ", " + depois + "\nWHERE " + antes + " " + QLatin1String(diferente) +
           " " + depois;
}

// An update is recorded by one trigger per audited column, fired only by an
// UPDATE that sets the column ("AFTER UPDATE OF") and changes it (WHEN, on
// the stored values), so a save pays for the columns it changed and for
// nothing else. On SQLite, which compiles every trigger an UPDATE may fire
// into the statement, an UPDATE of two columns carries two small inserts;
// on PostgreSQL the server tests the column list and the condition itself
// and calls the column's function only for a change, where one function
// testing every column cost a PL/pgSQL expression per column at each save.
QStringList comandosSqlite(const Dialeto& d, const TabelaAuditada& a) {
    const QString t = a.tabela.nome, g = nomeGatilho(t);
    auto gatilho = [&](const QString& sufixo, const QString& evento,
                       const QString& corpo) -> QString {
        return "CREATE TRIGGER " + g + sufixo + " AFTER " + evento + " ON " + t + " FOR EACH ROW " +
               corpo;
    };
    QStringList comandos{
        gatilho("_I", "INSERT", "BEGIN\n" + inclusaoOuExclusao(d, a, true) + ";\nEND"),
        gatilho("_E", "DELETE", "BEGIN\n" + inclusaoOuExclusao(d, a, false) + ";\nEND")};
    for (const auto& c : a.tabela.colunas) {
        if (!auditada(c)) continue;
        comandos << gatilho("_A_" + c.nome, "UPDATE OF " + c.nome,
                            "WHEN OLD." + c.nome + " IS NOT NEW." + c.nome + " BEGIN\n" +
                                alteracaoDaColuna(d, a, c, "IS NOT") + ";\nEND");
    }
    return comandos;
}

// A trigger function on the server, with its owner's rights: the program's
// role needs no right to write the history table itself (it only reads it),
// and a caller's temporary table named like the history receives nothing. A
// generic plan: its statement is planned once per session instead of at
// each of its first calls.
QStringList funcaoDeGatilho(const QString& nome, const QString& esquema, const QString& corpo) {
    // The server cuts longer names, and two columns could then share one.
    if (nome.size() > 63)
        throw ErroBanco(QStringLiteral("Nome longo demais para o histórico: ") + nome);
    return {
        funcaoComDireitosDoDono(nome + "()", QStringLiteral("trigger"), QStringLiteral("plpgsql"),
                                esquema, "BEGIN\n" + corpo + ";\nRETURN NULL;\nEND",
                                QStringLiteral("SET plan_cache_mode = force_generic_plan")),
        "REVOKE ALL ON FUNCTION " + nome + "() FROM PUBLIC"};
}

QStringList comandosPostgres(const Dialeto& d, const TabelaAuditada& a, const QString& esquema) {
    if (esquema.isEmpty())
        throw ErroBanco(QStringLiteral("O esquema do histórico no servidor não foi informado."));
    const QString t = a.tabela.nome, f = "RECH_FN_HIST_" + t;
    QStringList comandos{funcaoAutor(esquema)};
    comandos += funcaoDeGatilho(f, esquema,
                                "IF TG_OP = 'INSERT' THEN\n" + inclusaoOuExclusao(d, a, true) +
                                    ";\nELSE\n" + inclusaoOuExclusao(d, a, false) + ";\nEND IF");
    comandos << "CREATE TRIGGER " + nomeGatilho(t) + " AFTER INSERT OR DELETE ON " + t +
                    " FOR EACH ROW EXECUTE FUNCTION " + f + "()";
    // Trigger names belong to their table on the server: the column names one.
    for (const auto& c : a.tabela.colunas) {
        if (!auditada(c)) continue;
        const QString fc = f + "_" + c.nome;
        comandos << funcaoDeGatilho(fc, esquema, alteracaoDaColuna(d, a, c, "IS DISTINCT FROM"));
        comandos << "CREATE TRIGGER TRG_HIST_A_" + c.nome + " AFTER UPDATE OF " + c.nome + " ON " +
                        t + " FOR EACH ROW WHEN (OLD." + c.nome + " IS DISTINCT FROM NEW." +
                        c.nome + ") EXECUTE FUNCTION " + fc + "()";
    }
    return comandos;
}

// Removes a table's history triggers: every trigger of the table whose name
// is the history's (also those of columns no longer audited, and the single
// update trigger of older installations).
void remover(Conexao& conexao, const QString& tabela) {
    const bool servidor = conexao.dialeto().nome() == QLatin1String("postgres");
    const QString catalogo =
        servidor ? QStringLiteral(
                       "SELECT tgname FROM pg_trigger WHERE tgrelid = CAST(LOWER(:T) AS regclass) "
                       "AND NOT tgisinternal AND UPPER(tgname) LIKE :G ESCAPE '!'")
                 : QStringLiteral(
                       "SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                       "UPPER(tbl_name) = UPPER(:T) AND UPPER(name) LIKE :G ESCAPE '!'");
    QStringList nomes;
    QSqlQuery q = conexao.executarLeitura(
        catalogo,
        {{QStringLiteral("T"), tabela}, {QStringLiteral("G"), QStringLiteral("TRG!_HIST!_%")}});
    while (q.next()) nomes << q.value(0).toString();
    for (const auto& nome : nomes)
        conexao.executar("DROP TRIGGER IF EXISTS " + nome +
                         (servidor ? " ON " + tabela : QString()));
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
         texto(QStringLiteral("MAQUINA"), 15), texto(QStringLiteral("PAPEL"), 63),
         obrigatoria(texto(QStringLiteral("TABELA"), 40)),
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

QStringList comandosHistorico(const Dialeto& dialeto, const TabelaAuditada& tabela,
                              const QString& esquema) {
    if (embutido(dialeto)) return comandosSqlite(dialeto, tabela);
    if (dialeto.nome() == QLatin1String("postgres"))
        return comandosPostgres(dialeto, tabela, esquema);
    throw ErroBanco(QStringLiteral("O histórico dos servidores não é gravado neste banco: ") +
                    dialeto.nome());
}

QString esquemaDoHistorico(Conexao& conexao) {
    if (conexao.dialeto().nome() != QLatin1String("postgres")) return {};
    return conexao.valor(QStringLiteral("SELECT quote_ident(current_schema())")).toString();
}

QString funcaoComDireitosDoDono(const QString& assinatura, const QString& retorno,
                                const QString& linguagem, const QString& esquema,
                                const QString& corpo, const QString& atributos) {
    return "CREATE OR REPLACE FUNCTION " + assinatura + " RETURNS " + retorno + " LANGUAGE " +
           linguagem + (atributos.isEmpty() ? QString() : " " + atributos) +
           " SECURITY DEFINER SET search_path = " + esquema + ", pg_temp AS $$\n" + corpo + "\n$$";
}

// The role that wrote a history row came later than the table: an older
// table gets the column before triggers that write it.
void garantirColunaPapel(Conexao& conexao) {
    const bool servidor = conexao.dialeto().nome() == QLatin1String("postgres");
    const QString existe =
        servidor ? QStringLiteral(
                       "SELECT 1 FROM information_schema.columns WHERE table_schema = "
                       "current_schema() AND UPPER(table_name) = :T AND "
                       "UPPER(column_name) = 'PAPEL'")
                 : QStringLiteral(
                       "SELECT 1 FROM pragma_table_info(:T) WHERE UPPER(name) = "
                       "'PAPEL'");
    if (!conexao.valor(existe, {{QStringLiteral("T"), QString::fromLatin1(kTabelaHistorico)}})
             .isNull())
        return;
    conexao.executar(QStringLiteral("ALTER TABLE ") + QLatin1String(kTabelaHistorico) +
                     " ADD COLUMN PAPEL VARCHAR(63)");
}

void instalarHistorico(Conexao& conexao, const std::vector<TabelaAuditada>& tabelas) {
    garantirColunaPapel(conexao);
    const QString esquema = esquemaDoHistorico(conexao);
    for (const auto& t : tabelas) {
        remover(conexao, t.tabela.nome);
        conexao.executarTodos(comandosHistorico(conexao.dialeto(), t, esquema));
    }
    // The connection that creates the history writes its authors from now on.
    instalarAutoriaSqlite(conexao);
}

void prepararAutoriaDoHistorico(Conexao& conexao) {
    instalarAutoriaSqlite(conexao);
}

void removerHistorico(Conexao& conexao, const std::vector<TabelaAuditada>& tabelas) {
    for (const auto& t : tabelas) remover(conexao, t.tabela.nome);
}

void identificarSessao(Conexao& conexao, const Sessao& sessao) {
    const QVariant matricula =
        conexao.valor(QStringLiteral("SELECT NUMMATRIC FROM VORK_USUARIOS WHERE CODUSUARIO = :C"),
                      {{QStringLiteral("C"), sessao.CodUsuario}});
    conexao.definirIdentidade(matricula.isNull() ? QString() : matricula.toString(),
                              sessao.NomeMaquina);
}

}  // namespace rh::nucleo
