/*
 * Fills the payment tables with demo rows, parents before children: three decrees, four
 * ordinances, three main activities, the percentage rows of kPercentuais, three highest-salary
 * rows, the activities of kAtividades and the payments of each activity. Each payment is valued by
 * CalculoPagamento::calcular with the active salary, so its stored hours, hour rate and value
 * agree with that computation. Keys are written explicitly, and at the end each key generator is
 * moved past the demo's keys through the connection's dialect.
 */
#include "payments/esquema/DemoPagamentos.h"

#include <QDate>
#include <QList>

#include "payments/regras/CalculoPagamento.h"
#include "platform/db/Conexao.h"

namespace rh::payments {

namespace {

using numero::Decimal;

// A percentage row. Main activities get codes 1, 2, 3 in array order, so atividadeMaster is also
// the CODATIVIDADEMASTER written for the row.
struct PercentualDemo {
    int atividadeMaster;  // 1-based position in kAtividadesMaster
    const char* descricao;
    const char* percentual;
    const char* valorMinimo;  // nullptr: none
};

// One activity and the inputs of its payments. Percentage rows get codes in array order from 1, so
// percentual doubles as the stored CODPERCENTUAL_ATIVIDADE. mes is the month of the activity's
// date, always the 14th of 2026, and horas is each payment's base hours.
struct AtividadeDemo {
    int percentual;  // 1-based position in kPercentuais
    const char* descricao;
    const char* edital;
    const char* processo;
    int mes;
    const char* horas;
};

const char* const kAtividadesMaster[] = {"CURSOS E CONCURSOS - INSTRUTORIA",
                                         "CURSOS E CONCURSOS - BANCA EXAMINADORA",
                                         "CURSOS E CONCURSOS - LOGÍSTICA E APLICAÇÃO"};

// percentual and valorMinimo use a dot, so decimalDemo reads them as database text. A null
// valorMinimo stores a null VALORMINIMO and leaves the payment input without a minimum.
const PercentualDemo kPercentuais[] = {
    {1, "INSTRUTORIA EM CURSO DE FORMAÇÃO", "2.2", nullptr},
    {1, "INSTRUTORIA EM CURSO DE PÓS-GRADUAÇÃO", "2.2", "150.00"},
    {2, "ELABORAÇÃO DE QUESTÕES", "1.8", nullptr},
    {2, "CORREÇÃO DE PROVA DISCURSIVA", "1.65", "120.50"},
    {3, "FISCALIZAÇÃO DE PROVA", "1.2", nullptr},
    {3, "COORDENAÇÃO DE LOCAL DE PROVA", "1.5", "200.00"},
};

// Six activities, one for each percentage row in order. The last three share one process number.
// "12,5" uses a comma, so it is read as typed.
const AtividadeDemo kAtividades[] = {
    {1, "CURSO DE FORMAÇÃO DE TUTORES EAD", "01/2026", "23000.001234/2026-11", 2, "20"},
    {2, "ESPECIALIZAÇÃO EM ENSINO DE CIÊNCIAS - MÓDULO I", "07/2026", "23000.004567/2026-02", 4,
     "30"},
    {3, "PROCESSO SELETIVO DE CURSOS TÉCNICOS 2026/2", "12/2026", "23000.007890/2026-33", 6,
     "12,5"},
    {4, "CONCURSO DOCENTE - CORREÇÃO DAS DISCURSIVAS", "15/2026", "23000.009012/2026-40", 8, "16"},
    {5, "PROCESSO SELETIVO DE CURSOS TÉCNICOS 2026/2 - FISCAIS", "12/2026", "23000.007890/2026-33",
     6, "5"},
    {6, "PROCESSO SELETIVO 2026/2 - COORDENAÇÃO DE LOCAIS", "12/2026", "23000.007890/2026-33", 6,
     "8"},
};

// The choice of reader is set by the comma: "12,5" goes through lerDigitado, while "2.2" goes
// through lerBanco. Both results are dereferenced at once, so every literal passed here must
// parse.
Decimal decimalDemo(const char* texto) {
    const QString t = QString::fromLatin1(texto);
    return t.contains(QLatin1Char(',')) ? *Decimal::lerDigitado(t) : *Decimal::lerBanco(t);
}

}  // namespace

void preencherDemoPagamentos(db::Conexao& c, const nucleo::ParametrosDemo&) {
    // Appended to each edital after a space, so "01/2026" is stored as "01/2026 2026". The decree
    // loop below gives decree i the number 7000 + 113·i, for example 7113 dated 2013-03-11 for i =
    // 1. Only decree 1 is marked not in force.
    const QString ano = QStringLiteral("2026");
    // Keys are given explicitly, as the other demos do, so the rows are the
    // same on every backend.
    for (int i = 1; i <= 3; ++i)
        c.executar(QStringLiteral("INSERT INTO RECH_DECRETOS (CODDECRETO, NRDECRETO, DATADECRETO, "
                                  "EMVIGOR) VALUES (:C, :N, :D, :V)"),
                   {{QStringLiteral("C"), i},
                    {QStringLiteral("N"), 7000 + i * 113},
                    {QStringLiteral("D"), QDate(2008 + i * 5, i * 3, 10 + i)},
                    {QStringLiteral("V"), i == 1 ? QStringLiteral("N") : QStringLiteral("S")}});
    // Ordinances 1 and 2 point to decree 2, and 3 and 4 to decree 3, so decree 1 has none. For i =
    // 1 the ordinance is 1237 of 2016-02-06, published in DOU 41 on 2016-02-10.
    for (int i = 1; i <= 4; ++i)
        c.executar(
            QStringLiteral("INSERT INTO RECH_PORTARIAS (CODPORTARIA, NRPORTARIA, DATAPORTARIA, "
                           "NR_DOU, DATA_DOU, CODDECRETO) VALUES (:C, :N, :D, :DOU, :DD, :DEC)"),
            {{QStringLiteral("C"), i},
             {QStringLiteral("N"), 1200 + i * 37},
             {QStringLiteral("D"), QDate(2014 + i * 2, i * 2, 5 + i)},
             {QStringLiteral("DOU"), 30 + i * 11},
             {QStringLiteral("DD"), QDate(2014 + i * 2, i * 2, 9 + i)},
             {QStringLiteral("DEC"), i <= 2 ? 2 : 3}});
    int codigo = 0;
    for (const char* descricao : kAtividadesMaster) {
        ++codigo;
        // Main activity 1 takes decree 2 and the others take decree 3. The ordinance is codigo +
        // 1, that is 2, 3 and 4, so ordinance 1 is never named.
        c.executar(QStringLiteral("INSERT INTO RECH_ATIVIDADES_MASTER (CODATIVMASTER, "
                                  "DESCRATIVMASTER, CODDECRETO, CODPORTARIA, EM_VIGOR) VALUES (:C, "
                                  ":D, :DEC, :P, 'S')"),
                   {{QStringLiteral("C"), codigo},
                    {QStringLiteral("D"), QString::fromUtf8(descricao)},
                    {QStringLiteral("DEC"), codigo == 1 ? 2 : 3},
                    {QStringLiteral("P"), codigo + 1}});
    }
    codigo = 0;
    for (const auto& p : kPercentuais) {
        ++codigo;
        // The percentage is written with four decimals, the scale of PERCENTUAL. The minimum is
        // written with two decimals, or as null.
        c.executar(
            QStringLiteral("INSERT INTO RECH_PERCENTUAIS_ATIVIDADES (CODPERCENTUAL_ATIVIDADE, "
                           "CODATIVIDADEMASTER, DESCRPERCENTUAL_ATIVIDADE, PERCENTUAL, "
                           "VALORMINIMO) VALUES (:C, :M, :D, :P, :V)"),
            {{QStringLiteral("C"), codigo},
             {QStringLiteral("M"), p.atividadeMaster},
             {QStringLiteral("D"), QString::fromUtf8(p.descricao)},
             {QStringLiteral("P"), decimalDemo(p.percentual).textoBanco(4)},
             {QStringLiteral("V"),
              p.valorMinimo ? decimalDemo(p.valorMinimo).textoBanco(2) : QVariant()}});
    }
    // Codes 1 to 3 start on 1 January 2024, 2025 and 2026. The first two end on 31 December of
    // their own year with SITUACAO 'I'. Only the third is open (null DATAFIM) and active, as the
    // unique index on active rows requires.
    const char* const vencimentos[] = {"9867.34", "10126.69", "10481.64"};
    codigo = 0;
    for (const char* vencimento : vencimentos) {
        ++codigo;
        const bool ativo = codigo == 3;
        c.executar(
            QStringLiteral("INSERT INTO RECH_MAIORVENCIMENTO (CODMAIORVENCIMENTO, VENCIMENTO, "
                           "DATAINICIO, DATAFIM, SITUACAO) VALUES (:C, :V, :I, :F, :S)"),
            {{QStringLiteral("C"), codigo},
             {QStringLiteral("V"), decimalDemo(vencimento).textoBanco(2)},
             {QStringLiteral("I"), QDate(2023 + codigo, 1, 1)},
             {QStringLiteral("F"), ativo ? QVariant() : QVariant(QDate(2023 + codigo, 12, 31))},
             {QStringLiteral("S"), ativo ? QStringLiteral("A") : QStringLiteral("I")}});
    }
    // The third salary, whose key 3 is hard-coded as CODMAIORVENCIMENTO in each payment insert
    // below.
    const Decimal vencimentoAtivo = decimalDemo(vencimentos[2]);

    QList<qlonglong> servidores;
    // Up to 48 active servants in ascending code, enough for six activities of eight each.
    auto q = c.executar(QStringLiteral(
        "SELECT CODUSUARIO FROM VORK_VW_SERVIDORES WHERE SITUACAO = 'A' ORDER BY CODUSUARIO"));
    while (q.next() && servidores.size() < 48) servidores << q.value(0).toLongLong();

    codigo = 0;
    for (const auto& a : kAtividades) {
        ++codigo;
        c.executar(
            QStringLiteral("INSERT INTO RECH_ATIVIDADES (CODATIVIDADE, "
                           "CODPERCENTUAL_ATIVIDADE, DESCRATIVIDADE, NREDITAL, DATA, "
                           "NRPROCESSO) VALUES (:C, :P, :D, :E, :DT, :N)"),
            {{QStringLiteral("C"), codigo},
             {QStringLiteral("P"), a.percentual},
             {QStringLiteral("D"), QString::fromUtf8(a.descricao)},
             {QStringLiteral("E"), QString(QString::fromLatin1(a.edital) + QLatin1Char(' ') + ano)},
             {QStringLiteral("DT"), QDate(2026, a.mes, 14)},
             {QStringLiteral("N"), QString::fromLatin1(a.processo)}});
        // Activity k pays the servants at positions (k−1)·8 to (k−1)·8+7. With fewer than 48
        // active servants, the later activities get fewer payments or none.
        const PercentualDemo& p = kPercentuais[a.percentual - 1];
        // Each activity pays eight servants, a different eight for each.
        for (int s = 0; s < 8 && (codigo - 1) * 8 + s < servidores.size(); ++s) {
            // Hours are the activity's hours plus s mod 3. Activity 3 ("12,5") therefore pays
            // 12.5, 13.5, 14.5, 12.5, … to its eight servants.
            EntradaPagamento e{decimalDemo(p.percentual), vencimentoAtivo,
                               decimalDemo(a.horas) + Decimal::deInteiro(s % 3), std::nullopt};
            if (p.valorMinimo) e.valorMinimo = decimalDemo(p.valorMinimo);
            // Only the computed hour rate and value are kept. The inputs stored beside them are
            // the same ones passed here.
            const ResultadoPagamento r = CalculoPagamento::calcular(e);
            c.executar(
                QStringLiteral("INSERT INTO RECH_PGTO_ATIVIDADES (CODATIVIDADE, CODSERVIDOR, "
                               "QTDEHORAS, HORAMAXTRABALHADA, VALOR, CODMAIORVENCIMENTO) "
                               "VALUES (:A, :S, :H, :HM, :V, 3)"),
                {{QStringLiteral("A"), codigo},
                 {QStringLiteral("S"), servidores[(codigo - 1) * 8 + s]},
                 {QStringLiteral("H"), e.horas.textoBanco(2)},
                 {QStringLiteral("HM"), r.horaMaxTrabalhadaGravada.textoBanco(2)},
                 {QStringLiteral("V"), r.valorGravado.textoBanco(2)}});
        }
    }
    // New rows typed in the windows get the keys after the demo's.
    const std::pair<const char*, const char*> geradores[] = {
        {"RECH_DECRETOS", "CODDECRETO"},
        {"RECH_PORTARIAS", "CODPORTARIA"},
        {"RECH_ATIVIDADES_MASTER", "CODATIVMASTER"},
        {"RECH_PERCENTUAIS_ATIVIDADES", "CODPERCENTUAL_ATIVIDADE"},
        {"RECH_MAIORVENCIMENTO", "CODMAIORVENCIMENTO"},
        {"RECH_ATIVIDADES", "CODATIVIDADE"}};
    // The dialect returns the statements that move each generator past the keys written above, and
    // every one of them is run. RECH_PGTO_ATIVIDADES is not listed because its key is the pair of
    // activity and servant.
    for (const auto& [tabela, chave] : geradores)
        for (const auto& sql : c.dialeto().ajustarGeradorDeChave(QString::fromLatin1(tabela),
                                                                 QString::fromLatin1(chave)))
            c.executar(sql);
}

}  // namespace rh::payments
