#include "platform/db/LogBanco.h"

#include <QDate>
#include <QDateTime>

namespace rh::db {

// Only critical messages by default, so the warnings below stay silent
// until a logging rule asks for them.
Q_LOGGING_CATEGORY(logBanco, "rh.db", QtCriticalMsg)

namespace {

constexpr qsizetype kTextoMaximo = 200;

bool ehSenha(const QString& nome) {
    return nome.contains(QLatin1String("SENHA"), Qt::CaseInsensitive) ||
           nome.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
}

QString descreverValor(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
        case QMetaType::QString: {
            const QString s = v.toString();
            QString texto = QStringLiteral("'") + s.left(kTextoMaximo) + QStringLiteral("'");
            if (s.size() > kTextoMaximo) texto += QStringLiteral("...");
            return texto;
        }
        case QMetaType::QByteArray:
            return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return v.toDateTime().toString(Qt::ISODate);
        default:
            return v.toString();
    }
}

}  // namespace

QString descreverValores(const QVariantMap& valores) {
    QStringList partes;
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        partes << it.key() + QStringLiteral("=") +
                      (ehSenha(it.key()) ? QStringLiteral("***") : descreverValor(it.value()));
    return partes.join(QStringLiteral(", "));
}

void registrarFalha(const QString& erro, const QString& comando, const QVariantMap& valores) {
    if (!logBanco().isWarningEnabled()) return;
    QString linha = QStringLiteral("falhou: ") + erro.trimmed();
    if (!comando.isEmpty()) linha += QStringLiteral(" | comando: ") + comando.simplified();
    if (!valores.isEmpty()) linha += QStringLiteral(" | valores: ") + descreverValores(valores);
    qCWarning(logBanco).noquote() << linha;
}

}  // namespace rh::db
