/*
 * Defines the pensioners' table RECH_PENSIONISTAS and packages it as the schema module
 * "pensionistas": its catalogue entry, its versioned migrations, its audited table and a filler
 * for demo rows. tabelaPensionistas is the single definition that the catalogue, migration 1 and
 * the audit list all build from, so a column change there reaches all three. The demo filler reads
 * the servants in situation "B" through VORK_USUARIOS and VORK_SERVIDORES and a plan from
 * RECH_PLANOSSAUDE, so it inserts nothing unless such servants already exist. Every generated
 * value is derived from counters, so the same data gives the same rows on every run.
 */
#include "nucleo/esquema/EsquemaPensionistas.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>

#include "nucleo/configuracao/OrganizacaoDemo.h"
#include "platform/db/Conexao.h"

namespace rh::nucleo {

using namespace db;

// CODPENSIONISTA is the generated key; the two foreign keys tie CODUSUARIO to the founding
// servant's person row and CODPLANOSAUDE to a health plan.
DefTabela tabelaPensionistas() {
    return {QStringLiteral("RECH_PENSIONISTAS"),
            {chaveGerada(QStringLiteral("CODPENSIONISTA")),
             inteiro(QStringLiteral("CODUSUARIO")),
             inteiro(QStringLiteral("NUMMATRIC")),
             texto(QStringLiteral("NOME"), 60),
             texto(QStringLiteral("ENDERECO"), 40),
             texto(QStringLiteral("COMPLEMENTO"), 40),
             texto(QStringLiteral("BAIRRO"), 30),
             texto(QStringLiteral("CIDADE"), 30),
             texto(QStringLiteral("ESTADO"), 2),
             texto(QStringLiteral("CEP"), 9),
             texto(QStringLiteral("FONERES"), 15),
             texto(QStringLiteral("CELULAR"), 15),
             texto(QStringLiteral("SEXO"), 1),
             inteiro(QStringLiteral("ESTADOCIVIL")),
             data(QStringLiteral("DTNASC")),
             texto(QStringLiteral("CIDADENASC"), 30),
             texto(QStringLiteral("ESTADONASC"), 2),
             inteiro(QStringLiteral("NACIONALIDADE")),
             texto(QStringLiteral("IDENTIDADE"), 16),
             data(QStringLiteral("DTEMISSAO")),
             texto(QStringLiteral("ORGAOEMISSOR"), 15),
             texto(QStringLiteral("CPF"), 11),
             texto(QStringLiteral("TITELEITOR"), 15),
             texto(QStringLiteral("ZONAELEITORAL"), 3),
             texto(QStringLiteral("SECAOELEITORAL"), 3),
             texto(QStringLiteral("EMAIL"), 40),
             texto(QStringLiteral("SITUACAO"), 7),
             data(QStringLiteral("DTINIBENEFICIO")),
             data(QStringLiteral("DTFINBENEFICIO")),
             texto(QStringLiteral("TIPOPENSAO"), 10),
             texto(QStringLiteral("GRAUPARENTESCO"), 7),
             texto(QStringLiteral("MOTIVO"), 21),
             inteiro(QStringLiteral("CODPLANOSAUDE"))},
            {QStringLiteral("FOREIGN KEY (CODUSUARIO) REFERENCES VORK_USUARIOS (CODUSUARIO)"),
             QStringLiteral(
                 "FOREIGN KEY (CODPLANOSAUDE) REFERENCES RECH_PLANOSSAUDE (CODPLANOSAUDE)")}};
}

// Builds a fresh definition on each call, so the catalogue and migration 1 always see the same
// columns.
void registrarCatalogoPensionistas(Catalogo& catalogo) {
    catalogo.registrar(tabelaPensionistas());
}

// Migrations 2 to 6 all pass this same list to instalarHistorico.
std::vector<TabelaAuditada> pensionistasAuditados() {
    return {{tabelaPensionistas(), QStringLiteral("CODUSUARIO")}};
}

// Step 1 creates the table; steps 2 to 6 each call instalarHistorico again with the same list, so
// a database that ran an earlier step gets its history triggers rebuilt by each later one. What
// differs between those steps lies in instalarHistorico, as their descriptions say.
std::vector<Migracao> migracoesPensionistas() {
    return {{QString::fromLatin1(kModuloPensionistas), 1, QStringLiteral("tabela de pensionistas"),
             [](Conexao& c) { criarTabela(c, tabelaPensionistas()); }},
            {QString::fromLatin1(kModuloPensionistas), 2,
             QStringLiteral("histórico das alterações dos pensionistas"),
             [](Conexao& c) { instalarHistorico(c, pensionistasAuditados()); }},
            {QString::fromLatin1(kModuloPensionistas), 3,
             QStringLiteral("gatilhos do histórico refeitos (no SQLite, um por coluna)"),
             [](Conexao& c) { instalarHistorico(c, pensionistasAuditados()); }},
            {QString::fromLatin1(kModuloPensionistas), 4,
             QStringLiteral("gatilhos do histórico refeitos (no SQLite, também para outros "
                            "programas)"),
             [](Conexao& c) { instalarHistorico(c, pensionistasAuditados()); }},
            {QString::fromLatin1(kModuloPensionistas), 5,
             QStringLiteral("gatilhos do histórico refeitos (no servidor, o esquema temporário "
                            "por último)"),
             [](Conexao& c) { instalarHistorico(c, pensionistasAuditados()); }},
            {QString::fromLatin1(kModuloPensionistas), 6,
             QStringLiteral("gatilhos do histórico refeitos (autor dado pelo servidor)"),
             [](Conexao& c) { instalarHistorico(c, pensionistasAuditados()); }}};
}

namespace {

// The demo's pensioners: for every servant who founded a pension (situation
// "B"), the widow(er) for life and, for every other founder, a child whose
// temporary pension has ended or is still running. Their surnames are the
// founder's, so the founder is easy to find.
void preencherDemoPensionistas(Conexao& c, const ParametrosDemo&) {
    // One founding servant, as read by the query below.
    struct Instituidor {
        qlonglong codigo;
        QString nome;
        QString sexo;
        QDate nascimento;
    };
    QList<Instituidor> instituidores;
    // Persons and servants share the key (CODSERVIDOR = CODUSUARIO). Ordering by code fixes which
    // founder gets which counter n, and with it every derived name, date and number.
    QSqlQuery q = c.executar(QStringLiteral(
        "SELECT U.CODUSUARIO, U.NOME, U.SEXO, U.DTNASC FROM VORK_USUARIOS U JOIN VORK_SERVIDORES "
        "S ON S.CODSERVIDOR = U.CODUSUARIO WHERE S.SITUACAO = 'B' ORDER BY U.CODUSUARIO"));
    while (q.next())
        instituidores.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toDate()});
    // Releases the result set before the inserts below run on the same connection.
    q.finish();

    // Wives' first names for founders who are not "F"; husbands' names go to female founders. The
    // modulus at the spouse row (4 or 3) must match these list sizes.
    static const QStringList conjugesF = {
        QStringLiteral("MARIA DAS GRAÇAS"), QStringLiteral("LÚCIA HELENA"),
        QStringLiteral("TEREZINHA DE JESUS"), QStringLiteral("ANA CLÁUDIA")};
    static const QStringList conjugesM = {QStringLiteral("JOSÉ CARLOS"),
                                          QStringLiteral("ANTÔNIO MARCOS"),
                                          QStringLiteral("JOÃO BATISTA")};
    // Children's first names, indexed by n % 4.
    static const QStringList filhos = {QStringLiteral("PEDRO HENRIQUE"), QStringLiteral("JÚLIA"),
                                       QStringLiteral("GABRIEL"), QStringLiteral("LETÍCIA")};
    // They live in the organisation's state, as its servants do.
    const OrganizacaoDemo& organizacao = organizacaoDemo();
    // Indexed by n % size, so the list must not be empty.
    const QStringList& cidades = organizacao.cidadesDosMoradores;
    // The demo's "today": the dates below are placed before or after it.
    const QDate referencia = dataReferenciaDemo();
    // The lowest health-plan code; MIN over an empty table gives NULL, and then CODPLANOSAUDE
    // stays null.
    const QVariant plano =
        c.valor(QStringLiteral("SELECT MIN(CODPLANOSAUDE) FROM RECH_PLANOSSAUDE"));

    // Incremented before each insert, so the first pensioner gets 8100001 and each one gets a
    // distinct number.
    int matricula = 8100000;
    int n = 0;
    for (const Instituidor& i : instituidores) {
        // The last space-separated word: "JOSÉ DA SILVA" gives "SILVA".
        const QString sobrenome = i.nome.section(QLatin1Char(' '), -1);
        // Any founder whose sex is not exactly "F", a blank one included, gets a widow.
        const bool viuva = i.sexo != QLatin1String("F");
        // Day at most 27 and month at most 12 keep the date valid in every month: n = 3 gives
        // 2015-04-04, n = 11 gives 2023-12-12.
        const QDate inicio = QDate(2012 + n % 12, 1 + n % 12, 1 + n % 27);
        struct Pensao {
            QString nome, sexo, parentesco, tipo, situacao, motivo;
            QDate nascimento, fim;
            int estadoCivil;
        };
        QList<Pensao> pensoes;
        // Spouse born two years and 40 days after the founder, or on a fixed date when the
        // founder's birth date is missing; marital status 5, no end and no motive.
        pensoes.append(
            {(viuva ? conjugesF : conjugesM).at(n % (viuva ? 4 : 3)) + QLatin1Char(' ') + sobrenome,
             viuva ? QStringLiteral("F") : QStringLiteral("M"), QStringLiteral("Cônjuge"),
             QStringLiteral("Vitalícia"), QStringLiteral("Ativo"), QString(),
             i.nascimento.isValid() ? i.nascimento.addYears(2).addDays(40) : QDate(1958, 5, 12),
             QDate(), 5});
        // Only odd n gets a child: n % 4 == 1 ends, n % 4 == 3 is still running.
        if (n % 2 == 1) {
            // A child whose pension ended came of age (21) before the demo's
            // today; one whose pension runs is still under age then.
            const bool terminou = n % 4 == 1;
            // The earlier of six years after the start and 1 to 200 days before the demo's today,
            // so an ended pension always ends before that today.
            const QDate maioridade =
                std::min(inicio.addYears(6), referencia.addDays(-(1 + n % 200)));
            // An ended child is born exactly 21 years before its end date. A running one is born
            // at least a year before the start and 10 to 19 years before the demo's today, so it
            // is under 21 then.
            const QDate nascimento =
                terminou ? maioridade.addYears(-21)
                         : std::min(inicio.addYears(-1), referencia.addYears(-(10 + n % 10)));
            pensoes.append({filhos.at(n % 4) + QLatin1Char(' ') + sobrenome,
                            n % 4 == 1 ? QStringLiteral("F") : QStringLiteral("M"),
                            QStringLiteral("Filho"), QStringLiteral("Temporária"),
                            terminou ? QStringLiteral("Inativo") : QStringLiteral("Ativo"),
                            terminou ? QStringLiteral("Maioridade") : QString(), nascimento,
                            terminou ? maioridade : QDate(), 1});
        }
        // Each pension, spouse first, takes the next matriculation.
        for (const Pensao& p : pensoes) {
            ++matricula;
            // For 8100001: 30000000000 + 56700007 = 30056700007, already 11 digits; right(11) caps
            // the length at the column size.
            const QString digitos = QString::number(30000000000LL + matricula * 7LL).right(11);
            // The same :UF fills both ESTADO and ESTADONASC; NACIONALIDADE is a literal 1, and
            // COMPLEMENTO is not listed.
            c.executar(
                QStringLiteral(
                    "INSERT INTO RECH_PENSIONISTAS (CODUSUARIO, NUMMATRIC, NOME, ENDERECO, BAIRRO, "
                    "CIDADE, ESTADO, CEP, FONERES, CELULAR, SEXO, ESTADOCIVIL, DTNASC, CIDADENASC, "
                    "ESTADONASC, NACIONALIDADE, IDENTIDADE, DTEMISSAO, ORGAOEMISSOR, CPF, "
                    "TITELEITOR, ZONAELEITORAL, SECAOELEITORAL, EMAIL, SITUACAO, DTINIBENEFICIO, "
                    "DTFINBENEFICIO, TIPOPENSAO, GRAUPARENTESCO, MOTIVO, CODPLANOSAUDE) VALUES "
                    "(:U, "
                    ":M, :N, :E, :B, :C, :UF, :CEP, :F, :CEL, :S, :EC, :DN, :CN, :UF, 1, :RG, "
                    ":DE, "
                    ":ORGAO, :CPF, :T, :Z, :SE, :EM, :SIT, :I, :FIM, :TP, :G, :MOT, :P)"),
                {{QStringLiteral("U"), i.codigo},
                 {QStringLiteral("M"), matricula},
                 {QStringLiteral("N"), p.nome},
                 {QStringLiteral("E"), QStringLiteral("RUA DAS ACÁCIAS, %1").arg(100 + n * 7)},
                 {QStringLiteral("B"), QStringLiteral("JARDIM PRIMAVERA")},
                 {QStringLiteral("C"), cidades.at(n % cidades.size())},
                 {QStringLiteral("UF"), organizacao.uf},
                 {QStringLiteral("ORGAO"), QString(QStringLiteral("SSP/") + organizacao.uf)},
                 {QStringLiteral("CEP"),
                  QStringLiteral("66%1-000").arg(100 + n % 900, 3, 10, QLatin1Char('0'))},
                 {QStringLiteral("F"), QStringLiteral("(%1) 3%2-%3")
                                           .arg(organizacao.ddd)
                                           .arg(300 + n)
                                           .arg(1000 + matricula % 9000)},
                 {QStringLiteral("CEL"), QStringLiteral("(%1) 9%2-%3")
                                             .arg(organizacao.ddd)
                                             .arg(8100 + n)
                                             .arg(2000 + matricula % 7000)},
                 {QStringLiteral("S"), p.sexo},
                 {QStringLiteral("EC"), p.estadoCivil},
                 {QStringLiteral("DN"), p.nascimento},
                 {QStringLiteral("CN"), cidades.at((n + 1) % cidades.size())},
                 {QStringLiteral("RG"), QString::number(1200000 + matricula % 800000)},
                 // Identity cards: issued at 18, or at 7 for one still under age.
                 {QStringLiteral("DE"), p.nascimento.addYears(18) <= referencia
                                            ? p.nascimento.addYears(18)
                                            : p.nascimento.addYears(7)},
                 {QStringLiteral("CPF"), digitos},
                 {QStringLiteral("T"), QString::number(100000000000LL + matricula)},
                 {QStringLiteral("Z"), QString::number(1 + n % 40)},
                 {QStringLiteral("SE"), QString::number(10 + n % 200)},
                 {QStringLiteral("EM"), QString()},
                 {QStringLiteral("SIT"), p.situacao},
                 {QStringLiteral("I"), inicio},
                 {QStringLiteral("FIM"), p.fim.isValid() ? QVariant(p.fim) : QVariant()},
                 {QStringLiteral("TP"), p.tipo},
                 {QStringLiteral("G"), p.parentesco},
                 {QStringLiteral("MOT"), p.motivo.isEmpty() ? QVariant() : QVariant(p.motivo)},
                 {QStringLiteral("P"), n % 3 == 0 ? plano : QVariant()}});
        }
        // Counts founders, not pensioners: a founder's spouse and child share one n.
        ++n;
    }
}

}  // namespace

// Brings the name, catalogue, migrations, demo filler and audited tables together; the {} leaves
// the fourth member default-constructed.
nucleo::ModuloEsquema moduloPensionistas() {
    return {QString::fromLatin1(kModuloPensionistas),
            registrarCatalogoPensionistas,
            migracoesPensionistas,
            {},
            preencherDemoPensionistas,
            pensionistasAuditados};
}

}  // namespace rh::nucleo
