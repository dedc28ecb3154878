#include "nucleo/esquema/AcessoPorUsuario.h"

#include <QSet>
#include <QSqlQuery>

#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::nucleo {

using namespace db;

namespace {

const QStringList kPerfis{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("U"),
                          QStringLiteral("G"), QStringLiteral("D")};

QString grupo(const QString& perfil) {
    return "rh_perfil_" + perfil.toLower();
}

QStringList grupos(const QStringList& perfis) {
    QStringList r;
    for (const auto& p : perfis) r << grupo(p);
    return r;
}

bool noServidor(Conexao& c) {
    return c.dialeto().nome() == QLatin1String("postgres");
}

// Tables every profile reads and none writes: the organisation's campuses
// and applications, the authorisations, the history (its triggers write
// it), the migrations' record and DUAL.
const QSet<QString> kSomenteLeitura{"VORK_UNIDADES",      "VORK_APLICACOES",
                                    "VORK_AUTAPLICACOES", "RECH_HISTORICOSERVIDORES",
                                    "RECH_MIGRACOES",     "DUAL"};

// The rows a session sees. The sub-select that names no column of the row is
// computed once per statement: a session not held to a campus (the shared
// account, the organisation's other systems) pays one call per statement,
// not one per row.
constexpr char kPorUnidade[] =
    "(SELECT NOT RECH_SESSAO_RESTRITA()) OR CODUNIDADE = (SELECT RECH_UNIDADE_DA_SESSAO())";
// A person, dependent, assignment or head goes with its servant.
constexpr char kPorServidor[] =
    "(SELECT NOT RECH_SESSAO_RESTRITA()) OR RECH_VE_SERVIDOR(CODSERVIDOR)";
constexpr char kPorUsuario[] =
    "(SELECT NOT RECH_SESSAO_RESTRITA()) OR RECH_VE_SERVIDOR(CODUSUARIO)";

// The organisation's tables every campus shares, though they name a campus
// or a person: the campuses, the applications and who may use them, and the
// users' roles (no group reads that one at all).
const QSet<QString> kSemEscopo{"VORK_UNIDADES", "VORK_APLICACOES", "VORK_AUTAPLICACOES",
                               "RECH_PAPEIS_USUARIOS"};

bool ehColunaDeSenha(const QString& coluna) {
    return colunasForaDoHistorico().contains(coluna, Qt::CaseInsensitive);
}

struct ColunaDoBanco {
    QString nome, tipo;
};

std::vector<ColunaDoBanco> colunasDe(Conexao& c, const QString& esquema, const QString& relacao) {
    QSqlQuery q = c.executar(
        QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute "
                       "WHERE attrelid = CAST(:R AS regclass) AND attnum > 0 AND NOT "
                       "attisdropped ORDER BY attnum"),
        {{QStringLiteral("R"), QString(esquema + "." + relacao.toLower())}});
    std::vector<ColunaDoBanco> r;
    while (q.next()) r.push_back({q.value(0).toString(), q.value(1).toString()});
    return r;
}

// A function the policies call: the owner's rights, a pinned search path.
QString funcao(const QString& esquema, const QString& assinatura, const QString& retorno,
               const QString& linguagem, const QString& corpo) {
    return funcaoComDireitosDoDono(assinatura, retorno, linguagem, esquema, corpo,
                                   QStringLiteral("STABLE"));
}

// Roles belong to the whole server: databases migrated at the same time
// may create the same group, and the second one to commit finds it made.
QStringList comandosDosGrupos() {
    QString corpo = "DO $$\nBEGIN\n";
    auto seFaltar = [&](const QString& condicao, const QString& comando) {
        corpo += "IF NOT EXISTS (" + condicao + ") THEN\nBEGIN " + comando +
                 ";\nEXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;\nEND;\nEND "
                 "IF;\n";
    };
    for (const auto& g : QStringList{kGrupoUsuarios} + grupos(kPerfis))
        seFaltar("SELECT 1 FROM pg_roles WHERE rolname = '" + g + "'",
                 "CREATE ROLE " + g + " NOLOGIN");
    for (const auto& g : grupos(kPerfis))
        seFaltar("SELECT 1 FROM pg_auth_members WHERE roleid = CAST('" +
                     QLatin1String(kGrupoUsuarios) + "' AS regrole) AND member = CAST('" + g +
                     "' AS regrole)",
                 "GRANT " + QLatin1String(kGrupoUsuarios) + " TO " + g);
    return {corpo + "END\n$$"};
}

// Whether the session's role is a member of a group, null when the group
// does not exist.
QString membro(const QString& grupoDoServidor) {
    return "pg_has_role(session_user, (SELECT oid FROM pg_roles WHERE rolname = '" +
           grupoDoServidor + "'), 'MEMBER')";
}

QStringList comandosDasFuncoes(const QString& esquema) {
    const QString t = QString::fromLatin1(kTabelaPapeis);
    const QString meu = "(SELECT %1 FROM " + t + " WHERE PAPEL = session_user)";
    return {
        // Whether the session is held to one campus: a user's own role of a
        // profile other than "A". The shared account, the organisation's
        // other systems and the owner are not. A group the server lacks
        // counts as no membership.
        funcao(esquema, "RECH_SESSAO_RESTRITA()", "boolean", "sql",
               "SELECT CASE WHEN COALESCE(" + membro("rh_perfil_a") +
                   ", false) THEN false\nWHEN EXISTS " + meu.arg("1") +
                   " THEN true\nELSE COALESCE(" + membro(kGrupoUsuarios) + ", false) END"),
        funcao(esquema, "RECH_UNIDADE_DA_SESSAO()", "numeric", "sql",
               "SELECT " + meu.arg("CAST(CODUNIDADE AS NUMERIC)")),
        funcao(esquema, "RECH_VE_UNIDADE(u NUMERIC)", "boolean", "sql",
               "SELECT NOT RECH_SESSAO_RESTRITA() OR COALESCE(u = RECH_UNIDADE_DA_SESSAO(), "
               "false)"),
        // A person is seen when not a servant, or a servant of a campus seen.
        funcao(esquema, "RECH_VE_SERVIDOR(s NUMERIC)", "boolean", "sql",
               "SELECT COALESCE((SELECT RECH_VE_UNIDADE(CODUNIDADE) FROM VORK_SERVIDORES WHERE "
               "CODSERVIDOR = s), true)"),
        funcaoComDireitosDoDono(
            QStringLiteral("RECH_MUDA_UNIDADE(u NUMERIC)"), QStringLiteral("void"),
            QStringLiteral("plpgsql"), esquema,
            "BEGIN\nIF NOT COALESCE(" + membro("rh_perfil_a") +
                ", false) THEN\n"
                "RAISE EXCEPTION 'Somente o perfil A muda de unidade.';\nEND IF;\n"
                "IF NOT EXISTS (SELECT 1 FROM VORK_UNIDADES WHERE CODUNIDADE = u) THEN\n"
                "RAISE EXCEPTION 'Unidade inexistente: %', u;\nEND IF;\n"
                "UPDATE " +
                t + " SET CODUNIDADE = u WHERE PAPEL = session_user;\nEND"),
        // The user's own password digest (no group may read or write the
        // column itself).
        funcaoComDireitosDoDono(
            QStringLiteral("RECH_GRAVA_SENHA(p_senha VARCHAR, p_password VARCHAR)"),
            QStringLiteral("void"), QStringLiteral("plpgsql"), esquema,
            "BEGIN\nUPDATE VORK_USUARIOS SET SENHA = p_senha, PASSWORD = p_password, DTSENHA = "
            "CURRENT_DATE WHERE CODUSUARIO = " +
                meu.arg("CODUSUARIO") +
                ";\nIF NOT FOUND THEN\nRAISE EXCEPTION 'Papel sem usuário: %', session_user;\n"
                "END IF;\nEND"),
        // Their users are granted them with the groups (concederPermissoes).
        "REVOKE ALL ON FUNCTION RECH_MUDA_UNIDADE(NUMERIC) FROM PUBLIC",
        "REVOKE ALL ON FUNCTION RECH_GRAVA_SENHA(VARCHAR, VARCHAR) FROM PUBLIC",
    };
}

// A table or view of the schema, as row security and the users' views see it.
struct RelacaoDoEsquema {
    QString nome;
    bool visao = false, temSenha = false;
    const char* escopo = nullptr;  // the condition of its campus, nullptr: none
    QString semSenha;              // its columns other than passwords
};

// Every table and view of the schema. A relation is held to a campus by the
// first of its columns CODUNIDADE (its own campus), CODSERVIDOR or CODUSUARIO
// (its servant's), so a module's new table of a servant's file is held as
// soon as it exists.
std::vector<RelacaoDoEsquema> relacoesDoEsquema(Conexao& c) {
    QStringList senhas;
    for (const auto& col : colunasForaDoHistorico()) senhas << "'" + col.toUpper() + "'";
    const QString ehSenha = "UPPER(a.attname) IN (" + senhas.join(QStringLiteral(", ")) + ")";
    QSqlQuery q = c.executar(
        "SELECT UPPER(c.relname), c.relkind IN ('v', 'm'), bool_or(" + ehSenha +
        "), bool_or(UPPER(a.attname) = 'CODUNIDADE'), bool_or(UPPER(a.attname) = "
        "'CODSERVIDOR'), bool_or(UPPER(a.attname) = 'CODUSUARIO'), string_agg(CASE WHEN NOT " +
        ehSenha +
        " THEN quote_ident(a.attname) END, ', ' ORDER BY a.attnum) FROM pg_class c JOIN "
        "pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped WHERE "
        "c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind IN ('r', 'p', 'v', "
        "'m') GROUP BY c.relname, c.relkind ORDER BY 1");
    std::vector<RelacaoDoEsquema> r;
    while (q.next()) {
        RelacaoDoEsquema rel{q.value(0).toString(), q.value(1).toBool(), q.value(2).toBool(),
                             nullptr, q.value(6).toString()};
        if (!kSemEscopo.contains(rel.nome))
            rel.escopo = q.value(3).toBool()   ? kPorUnidade
                         : q.value(4).toBool() ? kPorServidor
                         : q.value(5).toBool() ? kPorUsuario
                                               : nullptr;
        r.push_back(std::move(rel));
    }
    return r;
}

// Whether the users read a relation through a view of rh_acesso of the same
// name: a view held to a campus or showing a password (a view of the schema
// runs with its owner's rights, past the row security of its tables), and a
// table showing a password (read with the user's rights, without the
// password, so that "SELECT *" keeps working).
bool temVisaoDeAcesso(const RelacaoDoEsquema& r) {
    return r.temSenha || (r.visao && r.escopo);
}

// Row security: the policy names every role (so the organisation's other
// systems keep reading through it: for them the condition is true); the
// owner of the tables is not subject to it.
QStringList comandosDaSeguranca(const std::vector<RelacaoDoEsquema>& relacoes) {
    QStringList r;
    for (const auto& rel : relacoes) {
        if (rel.visao || !rel.escopo) continue;
        const QString cond = QString::fromLatin1(rel.escopo);
        r << "ALTER TABLE " + rel.nome + " ENABLE ROW LEVEL SECURITY"
          << "DROP POLICY IF EXISTS RH_UNIDADE ON " + rel.nome
          << "CREATE POLICY RH_UNIDADE ON " + rel.nome + " FOR ALL TO PUBLIC USING (" + cond +
                 ") WITH CHECK (" + cond + ")";
    }
    return r;
}

// The users' views of rh_acesso. A view over a table runs with the user's
// rights (the table's row security and column grants apply, and it can be
// written through); a view over a view of the schema keeps only the rows of
// the user's campus.
void criarVisoesDeAcesso(Conexao& c, const QString& esquema,
                         const std::vector<RelacaoDoEsquema>& relacoes) {
    c.executar("CREATE SCHEMA IF NOT EXISTS " + QLatin1String(kEsquemaAcesso));
    for (const auto& rel : relacoes) {
        if (!temVisaoDeAcesso(rel)) continue;
        QStringList colunas;
        for (const auto& col : colunasDe(c, esquema, rel.nome))
            colunas << (ehColunaDeSenha(col.nome) ? "CAST(NULL AS " + col.tipo + ") AS " + col.nome
                                                  : col.nome);
        const bool filtrada = rel.visao && rel.escopo;
        const QString destino = QLatin1String(kEsquemaAcesso) + "." + rel.nome;
        c.executar("DROP VIEW IF EXISTS " + destino);
        c.executar("CREATE VIEW " + destino +
                   (filtrada ? QStringLiteral(" WITH (security_barrier)")
                             : QStringLiteral(" WITH (security_invoker)")) +
                   " AS SELECT " + colunas.join(QStringLiteral(", ")) + " FROM " + esquema + "." +
                   rel.nome + (filtrada ? " WHERE " + QString::fromLatin1(rel.escopo) : QString()));
    }
}

// Runs the statement the server's format() builds: role names and
// passwords go through %I and %L, never pasted by the program.
void executarFormatado(Conexao& c, const QString& formato, const Parametros& parametros) {
    c.executar(c.valor("SELECT format(" + formato + ")", parametros).toString());
}

bool papelExiste(Conexao& c, const QString& papel, const QString& condicao = {}) {
    return !c.valor("SELECT 1 FROM pg_roles WHERE rolname = :R" + condicao,
                    {{QStringLiteral("R"), papel}})
                .isNull();
}

bool podeCriarPapeis(Conexao& c) {
    return c
        .valor(QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = "
                              "current_user"))
        .toBool();
}

// The groups are the server's, the rest is this database's (a database not
// yet upgraded to it has none of it).
bool acessoInstalado(Conexao& c) {
    return papelExiste(c, grupo(QStringLiteral("A"))) &&
           !c.valor(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = '") +
                    QLatin1String(kEsquemaAcesso) + "'")
                .isNull();
}

// Whether this database was upgraded to the per-user access (its users'
// table exists).
bool temTabelaDePapeis(Conexao& c) {
    return !c.valor("SELECT to_regclass('" + QString::fromLatin1(kTabelaPapeis).toLower() + "')")
                .isNull();
}

void tirarDoGrupo(Conexao& c, const QString& papel, const QString& grupoDoPapel) {
    const bool membro =
        !c.valor(QStringLiteral("SELECT 1 FROM pg_auth_members WHERE roleid = CAST(CAST(:G AS "
                                "TEXT) AS regrole) AND member = CAST(CAST(:P AS TEXT) AS regrole)"),
                 {{QStringLiteral("G"), grupoDoPapel}, {QStringLiteral("P"), papel}})
             .isNull();
    if (membro) c.executar("REVOKE " + grupoDoPapel + " FROM " + papel);
}

}  // namespace

std::optional<QString> grupoDoPerfil(const QString& perfil) {
    if (!kPerfis.contains(perfil)) return std::nullopt;
    return grupo(perfil);
}

QString papelDoUsuario(qlonglong matricula) {
    return "rh_" + QString::number(matricula);
}

namespace {

// The grants of every group on the relations of the schema as it stands.
void concederPermissoes(Conexao& c, const std::vector<RelacaoDoEsquema>& relacoes) {
    if (!acessoInstalado(c)) return;
    const QString esquema = esquemaDoHistorico(c);
    const QString todos = grupos(kPerfis).join(QStringLiteral(", "));
    const QString escritores =
        grupos({QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("G"), QStringLiteral("D")})
            .join(QStringLiteral(", "));
    const QString banco =
        c.valor(QStringLiteral("SELECT quote_ident(current_database())")).toString();
    QStringList comandos{
        "GRANT CONNECT ON DATABASE " + banco + " TO " + kGrupoUsuarios,
        "GRANT USAGE ON SCHEMA " + esquema + " TO " + kGrupoUsuarios,
        "GRANT USAGE ON SCHEMA " + QLatin1String(kEsquemaAcesso) + " TO " + kGrupoUsuarios,
        "GRANT EXECUTE ON FUNCTION RECH_MUDA_UNIDADE(NUMERIC) TO " + QLatin1String(kGrupoUsuarios),
        "GRANT EXECUTE ON FUNCTION RECH_GRAVA_SENHA(VARCHAR, VARCHAR) TO " +
            QLatin1String(kGrupoUsuarios)};
    // The copies of rh_acesso, made by protegerRelacoes as the owner (the
    // DBA's synchronisation finds them made).
    QSet<QString> copias;
    {
        QSqlQuery q = c.executar(
            "SELECT UPPER(relname) FROM pg_class WHERE relnamespace = "
            "CAST('" +
            QLatin1String(kEsquemaAcesso) + "' AS regnamespace)");
        while (q.next()) copias << q.value(0).toString();
    }
    for (const auto& r : relacoes) {
        comandos << "REVOKE ALL ON " + r.nome + " FROM " + todos;
        if (r.nome == QLatin1String(kTabelaPapeis)) continue;
        if (temVisaoDeAcesso(r) && copias.contains(r.nome)) {
            const QString v = QLatin1String(kEsquemaAcesso) + "." + r.nome;
            comandos << "REVOKE ALL ON " + v + " FROM " + todos
                     << "GRANT SELECT ON " + v + " TO " + todos;
            if (!r.visao && !kSomenteLeitura.contains(r.nome))
                comandos << "GRANT INSERT, UPDATE, DELETE ON " + v + " TO " + escritores;
        }
        if (r.visao) {
            if (!temVisaoDeAcesso(r)) comandos << "GRANT SELECT ON " + r.nome + " TO " + todos;
            continue;
        }
        const QString lista = r.temSenha ? " (" + r.semSenha + ")" : QString();
        comandos << "GRANT SELECT" + lista + " ON " + r.nome + " TO " + todos;
        // The usage audit is written by every login, read-only profile too.
        const QString quemEscreve = r.nome == QLatin1String("VORK_AUDITUSOS") ? todos : escritores;
        if (!kSomenteLeitura.contains(r.nome))
            comandos << "GRANT INSERT" + lista + ", UPDATE" + lista + ", DELETE ON " + r.nome +
                            " TO " + quemEscreve;
    }
    comandos << "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA " + esquema + " TO " + escritores;
    c.executarTodos(comandos);
}

}  // namespace

void instalarAcessoPorUsuario(Conexao& c) {
    if (!noServidor(c)) return;
    const QString esquema = esquemaDoHistorico(c);
    // An owner without the right to create roles (the production's
    // rh_admin) leaves the groups to the DBA's synchronisation.
    if (podeCriarPapeis(c)) c.executarTodos(comandosDosGrupos());
    c.executar("CREATE TABLE IF NOT EXISTS " + QLatin1String(kTabelaPapeis) +
               " (PAPEL VARCHAR(63) PRIMARY KEY, CODUSUARIO INTEGER NOT NULL, NUMMATRIC BIGINT "
               "NOT NULL, CODUNIDADE INTEGER)");
    c.executar("REVOKE ALL ON " + QLatin1String(kTabelaPapeis) + " FROM PUBLIC");
    c.executarTodos(comandosDasFuncoes(esquema));
    protegerRelacoes(c);
}

void protegerRelacoes(Conexao& c) {
    if (!noServidor(c) || !temTabelaDePapeis(c)) return;
    const auto relacoes = relacoesDoEsquema(c);
    c.executarTodos(comandosDaSeguranca(relacoes));
    criarVisoesDeAcesso(c, esquemaDoHistorico(c), relacoes);
    concederPermissoes(c, relacoes);
}

void concederPermissoes(Conexao& c) {
    if (noServidor(c)) concederPermissoes(c, relacoesDoEsquema(c));
}

QStringList RelatorioSincronizacao::linhas() const {
    QStringList r;
    for (const auto& p : criados) r << QStringLiteral("criado: ") + p;
    for (const auto& p : atualizados) r << QStringLiteral("atualizado: ") + p;
    for (const auto& p : desativados) r << QStringLiteral("desativado: ") + p;
    return r;
}

RelatorioSincronizacao sincronizarUsuarios(Conexao& c, const QString& executavel,
                                           const std::optional<QString>& senhaInicial) {
    if (!noServidor(c))
        throw ErroBanco(QStringLiteral("Os papéis dos usuários existem somente no PostgreSQL."));
    if (!temTabelaDePapeis(c))
        throw ErroBanco(QStringLiteral(
            "O banco ainda não tem os papéis por usuário: atualize-o antes (--init-db)."));
    if (!podeCriarPapeis(c))
        throw ErroBanco(QStringLiteral(
            "Somente um papel com o direito de criar papéis (CREATEROLE) sincroniza os usuários."));
    c.executarTodos(comandosDosGrupos());
    concederPermissoes(c);
    const QString esquema = esquemaDoHistorico(c);
    const QString banco =
        c.valor(QStringLiteral("SELECT quote_ident(current_database())")).toString();
    struct Autorizado {
        QString papel, perfil;
        int codUsuario = 0, codUnidade = 0;
        qlonglong matricula = 0;
    };
    std::vector<Autorizado> autorizados;
    {
        QSqlQuery q = c.executar(
            QStringLiteral(
                "SELECT U.CODUSUARIO, U.NUMMATRIC, A.PERFIL, S.CODUNIDADE FROM VORK_AUTAPLICACOES "
                "A JOIN VORK_APLICACOES B ON B.CODAPLICACAO = A.CODAPLICACAO JOIN VORK_USUARIOS U "
                "ON U.CODUSUARIO = A.CODUSUARIO JOIN VORK_SERVIDORES S ON S.CODSERVIDOR = "
                "U.CODUSUARIO WHERE UPPER(B.EXECUTAVEL) = UPPER(:E) AND U.NUMMATRIC IS NOT NULL "
                "ORDER BY U.NUMMATRIC, A.CODAPLICACAO"),
            {{QStringLiteral("E"), executavel}});
        QSet<qlonglong> vistos;
        while (q.next()) {
            const qlonglong m = q.value(1).toLongLong();
            if (vistos.contains(m)) continue;  // the first authorisation counts, as at login
            vistos << m;
            autorizados.push_back({papelDoUsuario(m), q.value(2).toString().trimmed(),
                                   q.value(0).toInt(), q.value(3).toInt(), m});
        }
    }
    RelatorioSincronizacao relatorio;
    GuardaTransacao guarda(c);
    QSet<QString> ativos;
    for (const auto& a : autorizados) {
        // A profile the program does not know gives no rights: no role (one
        // left from an earlier profile is disabled below).
        const auto meuGrupo = grupoDoPerfil(a.perfil);
        if (!meuGrupo) continue;
        if (!papelExiste(c, a.papel)) {
            if (senhaInicial)
                executarFormatado(
                    c,
                    QStringLiteral(
                        "'CREATE ROLE %I LOGIN PASSWORD %L', CAST(:R AS TEXT), CAST(:S AS TEXT)"),
                    {{QStringLiteral("R"), a.papel}, {QStringLiteral("S"), *senhaInicial}});
            else
                c.executar("CREATE ROLE " + a.papel + " LOGIN");
            relatorio.criados << a.papel + " (" + a.perfil + ")";
        } else {
            c.executar("ALTER ROLE " + a.papel + " LOGIN");
            relatorio.atualizados << a.papel + " (" + a.perfil + ")";
        }
        for (const auto& p : kPerfis)
            if (grupo(p) != *meuGrupo) tirarDoGrupo(c, a.papel, grupo(p));
        c.executar("GRANT " + *meuGrupo + " TO " + a.papel);
        c.executar("ALTER ROLE " + a.papel + " IN DATABASE " + banco +
                   " SET search_path = " + kEsquemaAcesso + ", " + esquema);
        // Profile "A" keeps the campus it chose last; the others work on
        // their servant row's.
        c.executar(
            "INSERT INTO " + QLatin1String(kTabelaPapeis) +
                " (PAPEL, CODUSUARIO, NUMMATRIC, CODUNIDADE) VALUES (:P, :U, :M, :C) ON "
                "CONFLICT (PAPEL) DO UPDATE SET CODUSUARIO = EXCLUDED.CODUSUARIO, "
                "NUMMATRIC = EXCLUDED.NUMMATRIC, CODUNIDADE = CASE WHEN CAST(:A AS BOOLEAN) THEN " +
                kTabelaPapeis + ".CODUNIDADE ELSE EXCLUDED.CODUNIDADE END",
            {{QStringLiteral("P"), a.papel},
             {QStringLiteral("U"), a.codUsuario},
             {QStringLiteral("M"), a.matricula},
             {QStringLiteral("C"), a.codUnidade},
             {QStringLiteral("A"), a.perfil == QLatin1String("A")}});
        ativos << a.papel;
    }
    QStringList conhecidos;
    {
        QSqlQuery q =
            c.executar("SELECT PAPEL FROM " + QLatin1String(kTabelaPapeis) + " ORDER BY PAPEL");
        while (q.next()) conhecidos << q.value(0).toString();
    }
    for (const auto& papel : conhecidos) {
        if (ativos.contains(papel)) continue;
        // Kept in the table, so the role stays held to its campus should a
        // group ever be given back by hand.
        if (!papelExiste(c, papel, QStringLiteral(" AND rolcanlogin"))) continue;
        c.executar("ALTER ROLE " + papel + " NOLOGIN");
        for (const auto& p : kPerfis) tirarDoGrupo(c, papel, grupo(p));
        relatorio.desativados << papel;
    }
    guarda.confirmar();
    return relatorio;
}

void alterarSenhaDoPapel(Conexao& c, const QString& novaSenha) {
    executarFormatado(c,
                      QStringLiteral("'ALTER ROLE %I PASSWORD %L', session_user, CAST(:S AS TEXT)"),
                      {{QStringLiteral("S"), novaSenha}});
}

void mudarUnidadeDoPapel(Conexao& c, int codUnidade) {
    c.executar(QStringLiteral("SELECT RECH_MUDA_UNIDADE(:U)"), {{QStringLiteral("U"), codUnidade}});
}

}  // namespace rh::nucleo
