/*
 * Keeps a schema under versioned migrations and builds DDL from schema declarations. adicionar
 * collects and validates the steps. aplicarPendentes then ensures the RECH_MIGRACOES control table
 * exists, sorts the steps, and refuses the whole run if any module has a gap or a pending version
 * below an applied one. Each pending step then runs together with its control-table record in one
 * GuardaTransacao. criarTabela and criarVisao write CREATE statements in the connection's dialect.
 */
#include "platform/db/Migracoes.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::db {

// A module's versions must be unique and at least 1. verificarOrdem later checks that they have no
// gaps.
void Migrador::adicionar(Migracao migracao) {
    if (migracao.modulo.isEmpty())
        throw ErroBanco(QStringLiteral("Migração sem módulo: ") + migracao.descricao);
    if (migracao.versao < 1)
        throw ErroBanco(
            QStringLiteral("Migração do módulo %1 com versão %2: as versões começam em 1.")
                .arg(migracao.modulo)
                .arg(migracao.versao));
    for (const auto& m : m_migracoes)
        if (m.modulo == migracao.modulo && m.versao == migracao.versao)
            throw ErroBanco(QStringLiteral("Migração repetida: módulo %1, versão %2.")
                                .arg(migracao.modulo)
                                .arg(migracao.versao));
    m_migracoes.push_back(std::move(migracao));
}

namespace {

// Whether the database has the table, as the driver lists the tables of the
// connection's schema (on PostgreSQL, "schema.table" outside public).
bool existeTabela(Conexao& conexao, const QString& nome) {
    // On a dialect that does not allow simultaneous reads, pending reads are finished before the
    // driver lists the tables on the same connection.
    if (!conexao.dialeto().permiteLeiturasSimultaneas()) conexao.concluirLeiturasPendentes();
    const QStringList tabelas = conexao.banco().tables(QSql::Tables);
    // Names are compared case-insensitively, so a server that reports rech_migracoes still matches
    // RECH_MIGRACOES.
    return std::any_of(tabelas.begin(), tabelas.end(),
                       [&](const QString& t) { return t.compare(nome, Qt::CaseInsensitive) == 0; });
}

}  // namespace

void Migrador::garantirTabelaDeControle() {
    // The check runs at most once per Migrador, however many calls need it.
    if (m_controleVerificado) return;
    m_controleVerificado = true;
    // Looked up first: the program's role on a server may not create objects,
    // and the server checks that right even for a CREATE ... IF NOT EXISTS of
    // a table that is there.
    if (existeTabela(m_conexao, QStringLiteral("RECH_MIGRACOES"))) return;
    m_conexao.executar(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS RECH_MIGRACOES (MODULO VARCHAR(40) NOT NULL, VERSAO INTEGER "
        "NOT NULL, "
        "DESCRICAO VARCHAR(200), APLICADAEM VARCHAR(19), PRIMARY KEY (MODULO, VERSAO))"));
}

int Migrador::versaoAplicada(const QString& modulo) {
    garantirTabelaDeControle();
    const QVariant v = m_conexao.valor(
        QStringLiteral("SELECT MAX(VERSAO) FROM RECH_MIGRACOES WHERE MODULO = :MODULO"),
        {{"MODULO", modulo}});
    // MAX over no rows yields NULL, which is read as version 0.
    return v.isNull() ? 0 : v.toInt();
}

QList<int> Migrador::versoesAplicadas(const QString& modulo) {
    garantirTabelaDeControle();
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("SELECT VERSAO FROM RECH_MIGRACOES WHERE MODULO = :MODULO ORDER BY VERSAO"),
        {{"MODULO", modulo}});
    QList<int> versoes;
    while (q.next()) versoes << q.value(0).toInt();
    return versoes;
}

// Steps are ordered by the position where their module first appeared, then by version. For
// example, adding core 2, folha 1 and core 1 gives core 1, core 2, folha 1.
std::vector<Migracao> Migrador::emOrdem() const {
    QStringList modulos;  // in order of first appearance
    for (const auto& m : m_migracoes)
        if (!modulos.contains(m.modulo)) modulos << m.modulo;
    auto ordem = m_migracoes;
    // std::sort is not stable, but there are no ties to keep: adicionar refuses a repeated module
    // and version.
    std::sort(ordem.begin(), ordem.end(), [&modulos](const Migracao& a, const Migracao& b) {
        return std::pair(modulos.indexOf(a.modulo), a.versao) <
               std::pair(modulos.indexOf(b.modulo), b.versao);
    });
    return ordem;
}

// Checks the whole run before anything is applied. For example, core versions 1, 2, 4 fail at 4
// because 3 is expected. Applied versions [1, 3] with version 2 pending fail because the last
// applied version, 3, is above 2.
void Migrador::verificarOrdem(const std::vector<Migracao>& ordem) {
    for (std::size_t i = 0; i < ordem.size(); ++i) {
        const Migracao& m = ordem[i];
        const bool primeiraDoModulo = i == 0 || ordem[i - 1].modulo != m.modulo;
        const int esperada = primeiraDoModulo ? 1 : ordem[i - 1].versao + 1;
        if (m.versao != esperada)
            throw ErroBanco(QStringLiteral("Migrações do módulo %1 fora de sequência: falta a "
                                           "versão %2 antes da versão %3.")
                                .arg(m.modulo)
                                .arg(esperada)
                                .arg(m.versao));
        if (!primeiraDoModulo) continue;
        // The list comes back sorted by the ORDER BY, so last() is the highest applied version.
        const QList<int> aplicadas = versoesAplicadas(m.modulo);
        // Walks only the run of steps belonging to this module, which the sort keeps together.
        for (std::size_t j = i; j < ordem.size() && ordem[j].modulo == m.modulo; ++j) {
            const int versao = ordem[j].versao;
            if (aplicadas.contains(versao)) continue;
            if (!aplicadas.isEmpty() && aplicadas.last() > versao)
                throw ErroBanco(
                    QStringLiteral("Migração fora de ordem: a versão %2 do módulo %1 não foi "
                                   "aplicada, mas o banco já tem a versão %3. Nada foi aplicado.")
                        .arg(m.modulo)
                        .arg(versao)
                        .arg(aplicadas.last()));
        }
    }
}

int Migrador::aplicarPendentes() {
    garantirTabelaDeControle();
    const std::vector<Migracao> ordem = emOrdem();
    verificarOrdem(ordem);
    int aplicadas = 0;
    for (const auto& m : ordem) {
        // Applied versions are read again for each step, so a step recorded earlier in this run is
        // skipped.
        if (versoesAplicadas(m.modulo).contains(m.versao)) continue;
        // If aplicar or the INSERT throws, the guard is never confirmed and the step and its
        // record are undone together.
        GuardaTransacao guarda(m_conexao);
        m.aplicar(m_conexao);
        m_conexao.executar(
            QStringLiteral("INSERT INTO RECH_MIGRACOES (MODULO, VERSAO, DESCRICAO, APLICADAEM) "
                           "VALUES (:MODULO, :VERSAO, :DESCRICAO, :APLICADAEM)"),
            {{"MODULO", m.modulo},
             {"VERSAO", m.versao},
             {"DESCRICAO", m.descricao},
             {"APLICADAEM",
              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        guarda.confirmar();
        ++aplicadas;
    }
    return aplicadas;
}

void criarTabela(Conexao& conexao, const DefTabela& t) {
    const Dialeto& d = conexao.dialeto();
    const QStringList chaves = t.chaves();
    // A single key column is declared inline by definicaoColuna. Keys [A, B] become the table
    // constraint "PRIMARY KEY (A, B)" instead.
    const bool chaveUnica = chaves.size() == 1;
    QStringList partes;
    for (const auto& c : t.colunas) partes << d.definicaoColuna(c, chaveUnica);
    if (chaves.size() > 1) partes << "PRIMARY KEY (" + chaves.join(", ") + ")";
    partes << t.restricoes;
    conexao.executar("CREATE TABLE " + t.nome + " (\n  " + partes.join(",\n  ") + "\n)");
}

void criarVisao(Conexao& conexao, const DefVisao& v) {
    // Dialect-specific SQL is used when the view has it for this dialect's name; otherwise the
    // generic sql is used.
    const QString sql = v.sqlPorDialeto.value(conexao.dialeto().nome(), v.sql);
    if (sql.isEmpty()) throw ErroBanco(QStringLiteral("Visão sem comando: ") + v.nome);
    // The view is dropped first, so creating it again replaces an existing one.
    conexao.executar("DROP VIEW IF EXISTS " + v.nome);
    conexao.executar("CREATE VIEW " + v.nome + " AS\n" + sql);
}

}  // namespace rh::db
