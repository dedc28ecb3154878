/*
 * Describes the seven payment tables as DefTabela values. tabelasPagamentos is the single list
 * used both to register the catalogue and, in migration 1, to create the tables with their extra
 * indexes. Migration 2 has nucleo::adicionarRegras add the non-negative amount rules and the
 * EM_VIGOR rule. That call first counts the stored rows that break each rule and refuses to change
 * anything if any do. moduloPagamentos bundles the module name, catalogue registration, migrations
 * and demo filler for the schema registry.
 */
#include "payments/esquema/EsquemaPagamentos.h"

#include "payments/esquema/DemoPagamentos.h"
#include "platform/db/Conexao.h"

namespace rh::payments {

using namespace db;

namespace {

// The default is placed into the column's SQL as it is, so a text default must carry its own
// quotes, as in "'S'".
DefColuna comPadrao(DefColuna coluna, const QString& padrao) {
    coluna.padrao = padrao;
    return coluna;
}

// EMVIGOR is required, defaults to 'S', and is held to 'S' or 'N' by the table CHECK.
DefTabela decretos() {
    return {QStringLiteral("RECH_DECRETOS"),
            {chaveGerada(QStringLiteral("CODDECRETO")),
             obrigatoria(inteiro(QStringLiteral("NRDECRETO"))),
             obrigatoria(data(QStringLiteral("DATADECRETO"))),
             comPadrao(obrigatoria(texto(QStringLiteral("EMVIGOR"), 1)), QStringLiteral("'S'"))},
            {QStringLiteral("CHECK (EMVIGOR IN ('S', 'N'))")}};
}

// Every ordinance needs a decree that exists. NR_DOU and DATA_DOU may be null.
DefTabela portarias() {
    return {QStringLiteral("RECH_PORTARIAS"),
            {chaveGerada(QStringLiteral("CODPORTARIA")),
             obrigatoria(inteiro(QStringLiteral("NRPORTARIA"))),
             obrigatoria(data(QStringLiteral("DATAPORTARIA"))), inteiro(QStringLiteral("NR_DOU")),
             data(QStringLiteral("DATA_DOU")), obrigatoria(inteiro(QStringLiteral("CODDECRETO")))},
            {QStringLiteral("FOREIGN KEY (CODDECRETO) REFERENCES RECH_DECRETOS (CODDECRETO)")}};
}

// Without a table CHECK here, EM_VIGOR is limited to 'S' or 'N' only by the rule
// CK_ATIVMASTER_EM_VIGOR that migration 2 adds.
DefTabela atividadesMaster() {
    // CODDECRETO and CODPORTARIA hold 0 when never chosen and null for
    // "<NÃO HÁ>", so they carry no foreign key.
    return {QStringLiteral("RECH_ATIVIDADES_MASTER"),
            {chaveGerada(QStringLiteral("CODATIVMASTER")),
             texto(QStringLiteral("DESCRATIVMASTER"), 500), inteiro(QStringLiteral("CODDECRETO")),
             inteiro(QStringLiteral("CODPORTARIA")), texto(QStringLiteral("EM_VIGOR"), 1)},
            {}};
}

// PERCENTUAL is required, with six digits and four of them decimals. VALORMINIMO may be null, and
// a null passes the non-negative rule because an unknown condition is accepted.
DefTabela percentuais() {
    return {QStringLiteral("RECH_PERCENTUAIS_ATIVIDADES"),
            {chaveGerada(QStringLiteral("CODPERCENTUAL_ATIVIDADE")),
             obrigatoria(inteiro(QStringLiteral("CODATIVIDADEMASTER"))),
             texto(QStringLiteral("DESCRPERCENTUAL_ATIVIDADE"), 120),
             obrigatoria(decimal(QStringLiteral("PERCENTUAL"), 6, 4)),
             decimal(QStringLiteral("VALORMINIMO"), 9, 2)},
            {QStringLiteral("FOREIGN KEY (CODATIVIDADEMASTER) REFERENCES RECH_ATIVIDADES_MASTER "
                            "(CODATIVMASTER)")}};
}

// SITUACAO is held to 'A' or 'I' here. The limit of one 'A' row comes from the partial unique
// index made in criarTabelas.
DefTabela maiorVencimento() {
    // The key comes from the database, so two clients saving at once never
    // get the same code.
    return {QStringLiteral("RECH_MAIORVENCIMENTO"),
            {chaveGerada(QStringLiteral("CODMAIORVENCIMENTO")),
             obrigatoria(decimal(QStringLiteral("VENCIMENTO"), 9, 2)),
             data(QStringLiteral("DATAINICIO")), data(QStringLiteral("DATAFIM")),
             obrigatoria(texto(QStringLiteral("SITUACAO"), 1))},
            {QStringLiteral("CHECK (SITUACAO IN ('A', 'I'))")}};
}

DefTabela atividades() {
    return {QStringLiteral("RECH_ATIVIDADES"),
            {chaveGerada(QStringLiteral("CODATIVIDADE")),
             obrigatoria(inteiro(QStringLiteral("CODPERCENTUAL_ATIVIDADE"))),
             texto(QStringLiteral("DESCRATIVIDADE"), 120), texto(QStringLiteral("NREDITAL"), 40),
             data(QStringLiteral("DATA")), texto(QStringLiteral("NRPROCESSO"), 30)},
            {QStringLiteral("FOREIGN KEY (CODPERCENTUAL_ATIVIDADE) REFERENCES "
                            "RECH_PERCENTUAIS_ATIVIDADES (CODPERCENTUAL_ATIVIDADE)")}};
}

// The key is the pair (CODATIVIDADE, CODSERVIDOR). A servant must exist in VORK_USUARIOS.
// CODMAIORVENCIMENTO may be null, and then it refers to no salary row.
DefTabela pagamentos() {
    // One payment per servant per activity.
    return {
        QStringLiteral("RECH_PGTO_ATIVIDADES"),
        {chave(inteiro(QStringLiteral("CODATIVIDADE"))),
         chave(inteiro(QStringLiteral("CODSERVIDOR"))), decimal(QStringLiteral("QTDEHORAS"), 9, 2),
         decimal(QStringLiteral("HORAMAXTRABALHADA"), 9, 2),
         decimal(QStringLiteral("VALOR"), 10, 2), inteiro(QStringLiteral("CODMAIORVENCIMENTO"))},
        {QStringLiteral("FOREIGN KEY (CODATIVIDADE) REFERENCES RECH_ATIVIDADES (CODATIVIDADE)"),
         QStringLiteral("FOREIGN KEY (CODSERVIDOR) REFERENCES VORK_USUARIOS (CODUSUARIO)"),
         QStringLiteral("FOREIGN KEY (CODMAIORVENCIMENTO) REFERENCES RECH_MAIORVENCIMENTO "
                        "(CODMAIORVENCIMENTO)")}};
}

// Tables are created in tabelasPagamentos order, where each foreign key names a table listed
// earlier. The indexes use IF NOT EXISTS.
void criarTabelas(Conexao& c) {
    for (const auto& t : tabelasPagamentos()) criarTabela(c, t);
    // At most one active highest salary, whichever client writes it.
    c.executar(
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_MAIORVENCIMENTO_ATIVO ON "
                       "RECH_MAIORVENCIMENTO (SITUACAO) WHERE SITUACAO = 'A'"));
    // Speeds up finding the ordinances of a decree.
    c.executar(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_PORTARIAS_DECRETO ON RECH_PORTARIAS "
                       "(CODDECRETO)"));
    // Speeds up finding a servant's payments; the primary key begins with the activity instead.
    c.executar(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_PGTO_SERVIDOR ON RECH_PGTO_ATIVIDADES "
                       "(CODSERVIDOR)"));
}

}  // namespace

// Seven rules: six amount columns must be at least zero, and EM_VIGOR must be 'S' or 'N'.
std::vector<nucleo::RegraDeLinha> regrasPagamentos() {
    // The amounts are NUMERIC on the server and their canonical text on
    // SQLite: compared as numbers on both.
    const auto naoNegativo = [](const char* nome, const char* tabela, const char* coluna,
                                const char* descricao) {
        // The CAST makes the comparison numeric on SQLite as well, where the amounts are stored as
        // text. A negative value such as "-0.50" is then refused.
        return nucleo::RegraDeLinha{
            QString::fromLatin1(nome), QString::fromLatin1(tabela),
            QStringLiteral("CAST(%1 AS NUMERIC) >= 0").arg(QString::fromLatin1(coluna)),
            QString::fromUtf8(descricao)};
    };
    return {
        naoNegativo("CK_PGTO_QTDEHORAS", "RECH_PGTO_ATIVIDADES", "QTDEHORAS",
                    "as horas de um pagamento não são negativas"),
        naoNegativo("CK_PGTO_HORAMAX", "RECH_PGTO_ATIVIDADES", "HORAMAXTRABALHADA",
                    "o valor da hora de um pagamento não é negativo"),
        naoNegativo("CK_PGTO_VALOR", "RECH_PGTO_ATIVIDADES", "VALOR",
                    "o valor de um pagamento não é negativo"),
        naoNegativo("CK_PERCENTUAIS_PERCENTUAL", "RECH_PERCENTUAIS_ATIVIDADES", "PERCENTUAL",
                    "o percentual de uma atividade não é negativo"),
        naoNegativo("CK_PERCENTUAIS_VALORMINIMO", "RECH_PERCENTUAIS_ATIVIDADES", "VALORMINIMO",
                    "o valor mínimo de uma atividade não é negativo"),
        naoNegativo("CK_MAIORVENCIMENTO_VALOR", "RECH_MAIORVENCIMENTO", "VENCIMENTO",
                    "o maior vencimento não é negativo"),
        {QStringLiteral("CK_ATIVMASTER_EM_VIGOR"), QStringLiteral("RECH_ATIVIDADES_MASTER"),
         QStringLiteral("EM_VIGOR IN ('S', 'N')"),
         QStringLiteral("uma atividade principal está em vigor (S) ou não (N)")},
    };
}

// Order matters to criarTabelas, because each table's foreign keys reference only tables earlier
// in this list.
std::vector<DefTabela> tabelasPagamentos() {
    return {decretos(),        portarias(),  atividadesMaster(), percentuais(),
            maiorVencimento(), atividades(), pagamentos()};
}

void registrarCatalogoPagamentos(Catalogo& catalogo) {
    for (const auto& t : tabelasPagamentos()) catalogo.registrar(t);
}

// Two versions of the "pagamentos" module. Version 2 needs the tables of version 1, and on SQLite
// it enforces its rules through triggers rather than constraints.
std::vector<Migracao> migracoesPagamentos() {
    const QString modulo = QString::fromLatin1(kModuloPagamentos);
    return {{modulo, 1,
             QStringLiteral("decretos, portarias, atividades principais, percentuais, maior "
                            "vencimento, atividades e pagamentos"),
             criarTabelas},
            {modulo, 2, QStringLiteral("regras dos valores guardadas pelo banco (não negativos)"),
             [](Conexao& c) { nucleo::adicionarRegras(c, regrasPagamentos()); }}};
}

nucleo::ModuloEsquema moduloPagamentos() {
    return {QString::fromLatin1(kModuloPagamentos),
            registrarCatalogoPagamentos,
            migracoesPagamentos,
            {},
            preencherDemoPagamentos};
}

}  // namespace rh::payments
