/*
 * Builds the assignment tests' world: one schema registry of the core, servant-register and
 * assignment modules, whose catalogue is computed once and returned by both fixtures. preparar
 * migrates, fills the reference rows, picks two active sectors on different campuses, gives them
 * unique names and inserts four servants. historicoLotacoes reads a servant's assignment rows back
 * as text lines, so tests compare whole histories with one equality.
 */
#include "assignments/FixtureLotacoes.h"

#include <QSqlQuery>

#include "app/demo/Demo.h"
#include "assignments/esquema/EsquemaLotacoes.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"

namespace rh::teste {

const nucleo::RegistroEsquemas& esquemasLotacoes() {
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        // The servant window (its buttons open these windows) reads the
        // servants' own tables.
        e.adicionar(servants::moduloCadastroServidores());
        e.adicionar(assignments::moduloLotacoes());
        return e;
    }();
    return r;
}

namespace {
std::shared_ptr<const db::Catalogo> catalogoLotacoes() {
    // Computed on the first call and reused, so FixtureLotacoes and FixtureJanelasLotacoes share
    // one catalogue object.
    static const auto c = esquemasLotacoes().catalogo();
    return c;
}
}  // namespace

void MundoLotacoes::inserirServidor(db::Conexao& c, int codigo, const QString& nome, int unidade) {
    // The registration number is derived from the code, so it differs for each servant: servant
    // 901 gets 1000901.
    c.executar(QStringLiteral("INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME) "
                              "VALUES (:C, 'S', :M, :N)"),
               {{QStringLiteral("C"), codigo},
                {QStringLiteral("M"), 1000000 + codigo},
                {QStringLiteral("N"), nome}});
    c.executar(QStringLiteral("INSERT INTO VORK_SERVIDORES (CODSERVIDOR, DTADMISSAO, SITUACAO, "
                              "CODUNIDADE) VALUES (:C, :A, 'A', :U)"),
               {{QStringLiteral("C"), codigo},
                {QStringLiteral("A"), QDate(2005, 3, 1)},
                {QStringLiteral("U"), unidade}});
}

void MundoLotacoes::preparar(db::Conexao& c) {
    esquemasLotacoes().aplicarMigracoes(c);
    app::preencherReferencias(c);
    // The lowest-coded active sector of campus 1; if there were none, MIN gives NULL and
    // toLongLong turns it into 0.
    kSetorA = c.valor(QStringLiteral("SELECT MIN(CODSETOR) FROM VORK_SETORES WHERE SITUACAO = "
                                     "'ATIVO' AND CODUNIDADE = 1"))
                  .toLongLong();
    // The first active sector of any other campus, by code; when no row comes back, kSetorB and
    // kUnidadeB keep 0.
    QSqlQuery q = c.executar(
        QStringLiteral("SELECT CODSETOR, CODUNIDADE FROM VORK_SETORES WHERE SITUACAO = 'ATIVO' "
                       "AND CODUNIDADE <> 1 ORDER BY CODSETOR"));
    if (q.next()) {
        kSetorB = q.value(0).toLongLong();
        kUnidadeB = q.value(1).toInt();
    }
    // Tells the driver no more rows will be fetched from this result before the updates run on the
    // same connection.
    q.finish();
    // Every campus has a sector of the same name: the tests' two sectors get
    // names of their own, so a search by name finds exactly them.
    for (const auto& [setor, nome] : {std::pair{kSetorA, QStringLiteral("SETOR DE TESTE A")},
                                      std::pair{kSetorB, QStringLiteral("SETOR DE TESTE B")}})
        c.executar(QStringLiteral("UPDATE VORK_SETORES SET DESCRICAO = :D WHERE CODSETOR = :S"),
                   {{QStringLiteral("D"), nome}, {QStringLiteral("S"), setor}});
    // The four servants get the default unit 1 and no assignment row, so each test starts them
    // with an empty history.
    inserirServidor(c, kAna, QStringLiteral("ANA MARIA"));
    inserirServidor(c, kBruno, QStringLiteral("BRUNO"));
    inserirServidor(c, kCarla, QStringLiteral("CARLA"));
    inserirServidor(c, kDavi, QStringLiteral("DAVI"));
}

// Ordered by start date and then by CODLOTACAO, so two rows starting on the same day keep a fixed
// order; a null end date becomes an invalid QDate, whose ISO text is empty.
QStringList historicoLotacoes(db::Conexao& c, qlonglong codServidor) {
    QSqlQuery q = c.executar(
        QStringLiteral("SELECT CODSETOR, DATAINICIO, DATAFINAL, SITUACAO FROM RECH_LOTACOES "
                       "WHERE CODSERVIDOR = :S ORDER BY DATAINICIO, CODLOTACAO"),
        {{QStringLiteral("S"), codServidor}});
    QStringList linhas;
    while (q.next())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(q.value(0).toLongLong())
                      .arg(q.value(1).toDate().toString(Qt::ISODate),
                           q.value(2).toDate().toString(Qt::ISODate), q.value(3).toString());
    return linhas;
}

std::shared_ptr<const db::Catalogo> FixtureLotacoes::catalogo() {
    return catalogoLotacoes();
}

qlonglong FixtureLotacoes::contar(const QString& sql, const db::Parametros& parametros) {
    return conexao().valor(sql, parametros).toLongLong();
}

std::shared_ptr<const db::Catalogo> FixtureJanelasLotacoes::catalogo() {
    return catalogoLotacoes();
}

qlonglong FixtureJanelasLotacoes::contar(const QString& sql, const db::Parametros& parametros) {
    return conexao().valor(sql, parametros).toLongLong();
}

}  // namespace rh::teste
