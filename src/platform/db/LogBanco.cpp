/*
 * Writes one warning line per failed database statement to the "rh.db" category, with the bound
 * values written as text. registrarFalha builds the line, and descreverValores formats the values.
 * A value is masked when its parameter name contains SENHA or PASSWORD, or when parametrosDeSenha
 * finds it bound to a column of such a name. Those bindings are found by two regular-expression
 * scans of the statement text: the column and VALUES lists of an INSERT, and comparisons of a
 * column with a parameter.
 */
#include "platform/db/LogBanco.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace rh::db {

// Only critical messages by default, so the warnings below stay silent
// until a logging rule asks for them.
Q_LOGGING_CATEGORY(logBanco, "rh.db", QtCriticalMsg)

namespace {

// Longer strings are cut. A 250-character text is logged as its first 200 characters between
// quotes, followed by "...".
constexpr qsizetype kTextoMaximo = 200;

// The match is a case-insensitive substring, so "NOVASENHA" and "password_hash" both count.
bool ehSenha(const QString& nome) {
    return nome.contains(QLatin1String("SENHA"), Qt::CaseInsensitive) ||
           nome.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
}

QString descreverValor(const QVariant& v) {
    // Both an invalid and a null variant are written as NULL.
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
        case QMetaType::QString: {
            const QString s = v.toString();
            QString texto = QStringLiteral("'") + s.left(kTextoMaximo) + QStringLiteral("'");
            if (s.size() > kTextoMaximo) texto += QStringLiteral("...");
            return texto;
        }
        case QMetaType::QByteArray:
            // Binary values show only their size, such as "<1024 bytes>".
            return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return v.toDateTime().toString(Qt::ISODate);
        default:
            return v.toString();
    }
}

// The names of a parenthesised list ("A, B.C, :P1"), trimmed, without a
// qualifier or the colon of a parameter.
QStringList itensDaLista(const QString& lista) {
    QStringList itens;
    for (QString item : lista.split(QLatin1Char(','))) {
        item = item.trimmed();
        // The text after the last dot is kept, so "A.SENHA" gives "SENHA". An item without a dot,
        // such as ":P3", is kept whole, colon included, which the check on the values relies on.
        itens << item.mid(item.lastIndexOf(QLatin1Char('.')) + 1);
    }
    return itens;
}

}  // namespace

QStringList parametrosDeSenha(const QString& comando) {
    QStringList parametros;
    // INSERT INTO T (COLUNAS) VALUES (VALORES): the n-th value goes to the
    // n-th column.
    static const QRegularExpression insercao(
        QStringLiteral(R"(\(\s*([\w.\s,]+?)\s*\)\s*VALUES\s*\(\s*([\w.:\s,]+?)\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    // Every INSERT-like match in the text is scanned. For example, "(NOME, SENHA) VALUES (:P1,
    // :P2)" pairs SENHA with :P2 and yields P2.
    for (auto it = insercao.globalMatch(comando); it.hasNext();) {
        const auto m = it.next();
        const QStringList colunas = itensDaLista(m.captured(1));
        const QStringList valores = itensDaLista(m.captured(2));
        // Only the positions both lists share are paired. Literal values, which do not start with
        // ':', are never masked this way.
        for (qsizetype i = 0; i < std::min(colunas.size(), valores.size()); ++i)
            if (ehSenha(colunas[i]) && valores[i].startsWith(QLatin1Char(':')))
                parametros << valores[i].mid(1);
    }
    // COLUNA = :P (SET, WHERE) and :P = COLUNA.
    static const QRegularExpression comparacao(
        QStringLiteral(
            R"(([\w.]+)\s*(?:=|<>|!=|\bLIKE\b)\s*:(\w+)|:(\w+)\s*(?:=|<>|!=)\s*([\w.]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // Groups 1 and 2 match "COLUNA = :P", and groups 3 and 4 match ":P = COLUNA". For example,
    // "WHERE A.SENHA = :X" gives column "A.SENHA", checked as "SENHA", and parameter X.
    for (auto it = comparacao.globalMatch(comando); it.hasNext();) {
        const auto m = it.next();
        const QString coluna = m.captured(1).isEmpty() ? m.captured(4) : m.captured(1);
        const QString parametro = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        if (ehSenha(coluna.mid(coluna.lastIndexOf(QLatin1Char('.')) + 1))) parametros << parametro;
    }
    parametros.removeDuplicates();
    return parametros;
}

QString descreverValores(const QVariantMap& valores, const QString& comando) {
    // An empty statement skips both scans, leaving masking by name alone.
    const QStringList mascarados = comando.isEmpty() ? QStringList() : parametrosDeSenha(comando);
    QStringList partes;
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        // Parameter names are compared case-insensitively, so a map key "p2" is masked by a scan
        // that found "P2".
        const bool senha = ehSenha(it.key()) || mascarados.contains(it.key(), Qt::CaseInsensitive);
        partes << it.key() + QStringLiteral("=") +
                      (senha ? QStringLiteral("***") : descreverValor(it.value()));
    }
    return partes.join(QStringLiteral(", "));
}

void registrarFalha(const QString& erro, const QString& comando, const QVariantMap& valores) {
    // When the category is off, which is the default, the line is never built.
    if (!logBanco().isWarningEnabled()) return;
    QString linha = QStringLiteral("falhou: ") + erro.trimmed();
    // simplified collapses the statement's line breaks and runs of spaces, so each failure stays
    // on one log line.
    if (!comando.isEmpty()) linha += QStringLiteral(" | comando: ") + comando.simplified();
    if (!valores.isEmpty())
        linha += QStringLiteral(" | valores: ") + descreverValores(valores, comando);
    qCWarning(logBanco).noquote() << linha;
}

}  // namespace rh::db
