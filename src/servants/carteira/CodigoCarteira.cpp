/*
 * Builds the identity card's calculated texts, the print statement with its condition, and the
 * warning for servants left without a card. The functions keep no state. They share helpers that
 * treat an invalid, null or blank value as empty and read it as zero, so a missing copy number or
 * matriculation gives a fixed text instead of an error.
 */
#include "servants/carteira/CodigoCarteira.h"

#include <QStringList>

#include "nucleo/esquema/CodigosCentrais.h"

namespace rh::servants {

namespace {

// A whole number with leading zeros to at least `digitos` digits, the sign in
// front of a negative one (as the "0000000" display format gives it).
QString comZeros(qlonglong valor, int digitos) {
    // The digits come from the absolute value and are padded on the left. rightJustified does not
    // cut here, so a longer number keeps all its digits. For example, -42 with 7 digits gives
    // "0000042" and then "-0000042".
    const QString numero =
        QString::number(valor < 0 ? -valor : valor).rightJustified(digitos, QLatin1Char('0'));
    return valor < 0 ? QLatin1Char('-') + numero : numero;
}

// A text of only spaces counts as empty as well, so " " behaves like a null column.
bool vazio(const QVariant& valor) {
    return !valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty();
}

// An empty value reads as 0. A text that is not a number also comes out as 0 through toLongLong.
qlonglong inteiro(const QVariant& valor) {
    return vazio(valor) ? 0 : valor.toLongLong();
}

}  // namespace

QString codigoBarraCarteira(const QVariant& matricula, const QVariant& via) {
    // Without a matriculation the result is empty, whatever the copy number.
    if (vazio(matricula)) return {};
    // Trace: matriculation 123456 with copy 3 gives "2" + "0123456" + "03" = "2012345603", exactly
    // ten. An eight-digit 12345678 gives eleven characters, "21234567803", and the cut drops the
    // copy's last digit, leaving "2123456780".
    const QString codigo =
        QLatin1Char('2') + comZeros(inteiro(matricula), 7) + comZeros(inteiro(via), 2);
    return codigo.left(kTamanhoCodigoBarra);
}

QString descricaoViaCarteira(const QVariant& via) {
    // Copy 12 gives "12ª VIA", exactly seven characters. Copy 123 gives "123ª VIA", which is cut
    // to "123ª VI".
    const QString numero = vazio(via) ? QString() : QString::number(inteiro(via));
    const QString descricao = numero + QStringLiteral("ª VIA");
    return descricao.left(kTamanhoDescricaoVia);
}

db::Comando condicaoListaCarteira(const QList<qlonglong>& codigos) {
    db::Comando condicao;
    // The empty command has neither text nor parameters. comandoImpressaoCarteira checks the
    // parameters to swap in a condition that matches nothing.
    if (codigos.isEmpty()) return condicao;
    QStringList marcadores;
    marcadores.reserve(codigos.size());
    for (int i = 0; i < codigos.size(); ++i) {
        // Names are built from the position (COD0, COD1, …), so a repeated code still gets its own
        // parameter.
        const QString nome = QStringLiteral("COD%1").arg(i);
        marcadores << QLatin1Char(':') + nome;
        condicao.parametros.insert(nome, codigos.at(i));
    }
    // The trailing space keeps the condition apart from whatever text follows it once it is placed
    // in a statement.
    condicao.sql = QStringLiteral("CODUSUARIO IN (") + marcadores.join(QStringLiteral(", ")) +
                   QStringLiteral(") ");
    return condicao;
}

db::Comando comandoImpressaoCarteira(const db::Comando& condicao) {
    QString sql = QStringLiteral(
        "SELECT VORK_VW_SERVIDORES.*, VORK_FuncCategoriaServidor(CATEGSERVIDOR) NomeCategoria, "
        "VORK_FuncSituaServidor(SITUACAO) NomeSituacao FROM VORK_VW_SERVIDORES WHERE %LISTA ORDER "
        "BY %ORDENACAO");
    // Nothing selected prints nothing: the condition then matches no row.
    sql.replace(QStringLiteral("%LISTA"),
                condicao.parametros.isEmpty() ? QStringLiteral("0=1") : condicao.sql);
    // Ordering by matriculation makes the last row read the highest matriculation; the print
    // window relies on this.
    sql.replace(QStringLiteral("%ORDENACAO"), QStringLiteral("NUMMATRIC"));
    return {sql, condicao.parametros};
}

QString descricaoMatricula(const QVariant& matricula) {
    return vazio(matricula) ? QStringLiteral("sem matrícula")
                            : QStringLiteral("matrícula ") + comZeros(inteiro(matricula), 7);
}

QString avisoServidoresSemCarteira(const QList<ServidorSemCarteira>& semCarteira,
                                   int selecionados) {
    // One of three wordings is chosen: a single servant selected and left out, all of several left
    // out, or only part of the selection left out with "ficou"/"ficaram" by count.
    const auto faltam = static_cast<int>(semCarteira.size());
    QString aviso;
    if (faltam == selecionados)
        aviso =
            faltam == 1
                ? QStringLiteral("O servidor selecionado ficou sem carteira:")
                : QStringLiteral("Os %1 servidores selecionados ficaram sem carteira:").arg(faltam);
    else
        aviso = QStringLiteral("%1 dos %2 servidores selecionados %3 sem carteira:")
                    .arg(faltam)
                    .arg(selecionados)
                    .arg(faltam == 1 ? QStringLiteral("ficou") : QStringLiteral("ficaram"));
    // The servants' view the cards are printed from leaves pension
    // institutors out; they are listed, but have no card.
    const QString instituidor = QStringLiteral("I");
    // Each servant gets a line of its own after the heading, with the name, the matriculation text
    // and the reason.
    for (const ServidorSemCarteira& s : semCarteira) {
        aviso += QLatin1Char('\n') + s.nome + QStringLiteral(" (") +
                 descricaoMatricula(s.matricula) + QStringLiteral("): ");
        // The category is trimmed before the comparison, so a padded "I " still counts as an
        // institutor.
        if (s.categoria.trimmed() == instituidor)
            aviso += QStringLiteral("a categoria %1 não tem carteira funcional.")
                         .arg(nucleo::descreverCodigo(nucleo::categoriasServidor(), instituidor)
                                  .toString());
        else
            aviso += QStringLiteral("não consta do cadastro de servidores usado na impressão.");
    }
    return aviso;
}

}  // namespace rh::servants
