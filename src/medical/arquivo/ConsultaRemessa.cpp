/*
 * Builds the SQL text of the batch queries. The rows query joins the servants view with the
 * batch's procedure rows on CODUSUARIO for :CODREMESSA, and turns marital status and country names
 * into the operator's numeric codes with CASE expressions. Its text never changes, so it is built
 * once and kept. The batch list uses the dialect's expressions for the current time and
 * alphabetical order, so it is built on each call.
 */
#include "medical/arquivo/ConsultaRemessa.h"

#include <QStringList>

#include "platform/db/Dialeto.h"

namespace rh::medical {

namespace {

// One operator code with every upper-case spelling that maps to it; a code may have several, as
// 163 does.
struct PaisOperadora {
    int codigo;
    QStringList nomes;
};

// The operator's country codes by upper-case name, accents included; every
// other name (or none) is 321.
const QList<PaisOperadora>& paisesOperadora() {
    // Built on first use. Each name becomes a WHEN of one CASE, where the first match wins, so a
    // name must appear only once.
    static const QList<PaisOperadora> l = {
        {1, {"BRASIL"}},
        {101, {"AFEGANISTÃO"}},
        {104, {"ALEMANHA"}},
        {110, {"ARÁBIA SAUDITA"}},
        {111, {"ARGÉLIA"}},
        {112, {"ARGENTINA"}},
        {122, {"BÉLGICA"}},
        {127, {"BOLÍVIA"}},
        {131, {"BULGÁRIA"}},
        {138, {"CANADÁ"}},
        {141, {"CHILE"}},
        {142, {"CHINA"}},
        {163, {"ESTADOS UNIDOS DA AMÉRICA (EUA)", "ESTADOS UNIDOS", "EUA"}},
        {169, {"FRANÇA"}},
        {172, {"GEÓRGIA"}},
        {176, {"GRÉCIA"}},
        {181, {"GUIANA", "REPÚBLICA GUIANA"}},
        {182, {"GUIANA FRANCESA"}},
        {187, {"HOLANDA"}},
        {188, {"HONDURAS"}},
        {189, {"HUNGRIA"}},
        {203, {"ÍNDIA"}},
        {204, {"INDONÉSIA"}},
        {205, {"IRÃ"}},
        {206, {"IRAQUE"}},
        {207, {"IRLANDA"}},
        {209, {"ISRAEL"}},
        {210, {"ITÁLIA"}},
        {212, {"JAPÃO"}},
        {220, {"LÍBANO"}},
        {239, {"MÉXICO"}},
        {250, {"NICARÁGUA"}},
        {262, {"PARAGUAI"}},
        {263, {"PERU"}},
        {267, {"PORTUGAL"}},
        {279, {"RÚSSIA"}},
        {293, {"SÍRIA"}},
        {312, {"TURQUIA"}},
        {320, {"VENEZUELA"}},
    };
    return l;
}

// Quotes a name as an SQL string literal, doubling any quote inside it: D'ARC becomes 'D''ARC'.
QString literal(const QString& texto) {
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// One WHEN per spelling, in table order, such as WHEN 'EUA' THEN 163. A null country matches no
// WHEN, so it falls to ELSE 321 like any unlisted name.
QString casoPais() {
    QString s = QStringLiteral("CASE UPPER(ES.NOMEPAIS)");
    for (const auto& p : paisesOperadora())
        for (const auto& nome : p.nomes)
            s += QStringLiteral(" WHEN ") + literal(nome) + QStringLiteral(" THEN ") +
                 QString::number(p.codigo);
    return s + QStringLiteral(" ELSE 321 END");
}

}  // namespace

namespace {

// The servant's columns of a batch row, in the order of the file's reading.
QString colunasServidor() {
    // These columns must stay in the ColunaLinha order that the file job reads by position.
    // Unlisted marital statuses become 6.
    return QStringLiteral(
               "ES.NUMMATRIC, ES.NOME, ES.CIDADE_UNIDADE, ES.CPF, ES.CODUSUARIO, ES.SEXO, "
               "ES.DTNASC,\n"
               "  CASE ES.ESTADOCIVIL WHEN 'SOLTEIRO' THEN 1 WHEN 'CASADO' THEN 2 WHEN 'VIUVO' "
               "THEN "
               "3 WHEN 'DIVORCIADO' THEN 4 WHEN 'SEPARADO JUDICIALMENTE' THEN 5 ELSE 6 END AS "
               "ESTADO_CIVIL,\n  ") +
           casoPais() +
           QStringLiteral(
               " AS PAIS,\n"
               "  CASE WHEN ES.ESTADONASC IN ('AC','AL','AM','AP','BA','CE','DF','ES','GO','MA',"
               "'MG','MS','MT','PA','PB','PE','PI','PR','RJ','RN','RO','RR','RS','SC','SE','SP',"
               "'TO') THEN ES.ESTADONASC ELSE '  ' END AS ESTADONASC,\n"
               "  ES.DESCRCARGO, ES.DTADMISSAO");
}

const char* kOrigemLinhas =
    "FROM VORK_VW_SERVIDORES ES, RECH_REMESSASPROCEDIMENTOS RR\n"
    "WHERE RR.CODUSUARIO = ES.CODUSUARIO AND RR.CODREMESSA = :CODREMESSA\n";

}  // namespace

// The order keeps every row of a servant together, even for two servants with the same name. The
// file job depends on this to write one servant record each time CODUSUARIO changes.
QString sqlLinhasRemessa() {
    static const QString sql =
        QStringLiteral("SELECT ") + colunasServidor() + QStringLiteral(", RR.CODPROCEDIMENTO\n") +
        QString::fromLatin1(kOrigemLinhas) +
        QStringLiteral("ORDER BY ES.NOME, ES.CODUSUARIO, RR.CODPROCEDIMENTO");
    return sql;
}

// When ANO is null the first test is true, so every batch is listed.
QString sqlListaRemessas(const db::Dialeto& dialeto) {
    return QStringLiteral("Select R.DESCRICAO || '-' || ANOREMESSA DESCRICAO_ANO, R.*, ") +
           dialeto.agora() +
           QStringLiteral(
               " SYSDATE from RECH_REMESSAS R WHERE (CAST(:ANO AS VARCHAR(4)) IS NULL) OR "
               "(ANOREMESSA = :ANO) ORDER BY ") +
           dialeto.ordemAlfabetica(QStringLiteral("R.DESCRICAO"));
}

}  // namespace rh::medical
