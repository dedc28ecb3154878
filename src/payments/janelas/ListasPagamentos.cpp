#include "payments/janelas/ListasPagamentos.h"

#include <QDate>

#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialeto.h"

namespace rh::payments {

namespace {

QString dataCurta(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.toString(QStringLiteral("dd/MM/yy"));
}

bool semEntrada(const db::LinhaDataset& l, const char* chave) {
    return l.valor(QString::fromLatin1(chave)).toLongLong() == -1;
}

const QString kNaoHa = QStringLiteral("<NÃO HÁ>");

}  // namespace

QString primeirasLinhas(const db::Conexao& conexao, const QString& selecao, const QString& ordem,
                        int n) {
    return conexao.dialeto().limitarLinhas(selecao, n) + QStringLiteral(" ORDER BY ") + ordem;
}

void prepararListaDecretos(db::Dataset& lista) {
    lista.defineSql(QStringLiteral(
        "SELECT -1 CODDECRETO, NULL NRDECRETO, NULL DATADECRETO, NULL EMVIGOR, 0 ORDEM FROM DUAL "
        "UNION ALL SELECT CODDECRETO, NRDECRETO, DATADECRETO, EMVIGOR, 1 ORDEM FROM "
        "RECH_DECRETOS ORDER BY ORDEM, NRDECRETO, DATADECRETO"));
    lista.adicionarCampoCalculado(
        QStringLiteral("DECRETO"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            if (semEntrada(l, "CODDECRETO")) return QVariant(kNaoHa);
            return QVariant(
                QStringLiteral("Nº ") + l.valor(QStringLiteral("NRDECRETO")).toString() +
                QStringLiteral(" - ") + dataCurta(l.valor(QStringLiteral("DATADECRETO"))) +
                QStringLiteral("- Em vigor: ") +
                (l.valor(QStringLiteral("EMVIGOR")).toString() == QLatin1String("S")
                     ? QStringLiteral("Sim")
                     : QStringLiteral("Não")));
        });
}

void prepararListaPortarias(db::Dataset& lista) {
    lista.defineSql(QStringLiteral(
        "SELECT -1 CODPORTARIA, NULL NRPORTARIA, NULL DATAPORTARIA, NULL NRDECRETO, NULL "
        "DATADECRETO, 0 ORDEM FROM DUAL UNION ALL SELECT RP.CODPORTARIA, RP.NRPORTARIA, "
        "RP.DATAPORTARIA, RD.NRDECRETO, RD.DATADECRETO, 1 ORDEM FROM RECH_PORTARIAS RP, "
        "RECH_DECRETOS RD WHERE RP.CODDECRETO = RD.CODDECRETO ORDER BY ORDEM, DATAPORTARIA, "
        "NRPORTARIA"));
    lista.adicionarCampoCalculado(
        QStringLiteral("PORTARIA"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            if (semEntrada(l, "CODPORTARIA")) return QVariant(kNaoHa);
            return QVariant(
                QStringLiteral("Nº ") + l.valor(QStringLiteral("NRPORTARIA")).toString() +
                QStringLiteral(" - ") + dataCurta(l.valor(QStringLiteral("DATAPORTARIA"))) +
                QStringLiteral("- Nº Decreto: ") + l.valor(QStringLiteral("NRDECRETO")).toString() +
                QStringLiteral(" - ") + dataCurta(l.valor(QStringLiteral("DATADECRETO"))));
        });
}

}  // namespace rh::payments
