/*
 * Builds the covering letter of the re-registration forms as one HTML string for a rich-text
 * renderer. The helpers in the anonymous namespace escape plain text, wrap it in bold or underline
 * tags, and wrap a run of HTML in a paragraph with no margin. cartaRecadastramento joins four
 * paragraphs: the greeting, the notice, the contact line and the centred signature. It takes the
 * department's names, phones and director from the installation texts, and the year, months and
 * days from the period. nomeDoMes supplies the Portuguese month names.
 */
#include "reports/fichas/CartaRecadastramento.h"

#include <QRegularExpression>
#include <QStringList>

#include "nucleo/configuracao/Configuracao.h"

namespace rh::reports {

namespace {

// Plain text always passes through here before it joins the markup, so a "<" or "&" in a
// configured name is shown as written rather than read as a tag or entity.
QString e(const QString& texto) {
    return texto.toHtmlEscaped();
}
QString negrito(const QString& texto) {
    return QStringLiteral("<b>") + e(texto) + QStringLiteral("</b>");
}
QString sublinhado(const QString& texto) {
    return QStringLiteral("<u>") + e(texto) + QStringLiteral("</u>");
}
// Blanks kept as typed (the letter indents its paragraphs with them).
QString p(const QString& html, const char* alinhamento = "left") {
    QString corpo = html;
    // Rich text collapses runs of blanks, so each pair becomes "&nbsp; " in one left-to-right
    // pass. The five leading blanks of a paragraph become two "&nbsp; " pairs and a fifth plain
    // blank.
    corpo.replace(QStringLiteral("  "), QStringLiteral("&nbsp; "));
    // A blank on each side of a tag: both are kept.
    static const QRegularExpression entreMarcas(QStringLiteral(" (<[^>]+>) "));
    // Only one tag between two blanks is matched. In the notice, "dos meses " followed by "<b> de
    // Janeiro" gives " <b> de", which becomes " <b>&nbsp;de", so both blanks still show.
    corpo.replace(entreMarcas, QStringLiteral(" \\1&nbsp;"));
    return QStringLiteral("<p align=\"") + QLatin1String(alinhamento) +
           QStringLiteral("\" style=\"margin:0\">") + corpo + QStringLiteral("</p>");
}

}  // namespace

QString nomeDoMes(int mes) {
    static const QStringList meses = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // Any number outside 1 to 12 gives an empty string, and the letter then shows nothing where
    // that month's name would be.
    return mes >= 1 && mes <= 12 ? meses.at(mes - 1) : QString();
}

QString cartaRecadastramento(const nucleo::TextosInstalacao& t,
                             const PeriodoRecadastramento& periodo, bool pensionistas) {
    // Characters 6 to 9 of a "dd/mm/yyyy" date are the year: "01/03/2024" gives "2024". A shorter
    // or otherwise formatted date gives a shorter or empty year.
    const QString ano = periodo.dataInicial.mid(6, 4);
    QString html = QStringLiteral("<html><body style=\"font-family:Tahoma; font-size:10pt\">");
    html += p(e(pensionistas ? QStringLiteral("Prezado(a) Pensionista,")
                             : QStringLiteral("Prezado(a) Aposentado(a),")));
    // The notice mixes escaped segments with tags written directly; every configured text inside
    // it (department title and acronym, state name) is escaped through e() or the helpers. The
    // month range "de X até Y" is one bold run.
    html += p(
        e(QStringLiteral("     Informamos a Vossa Senhoria que, conforme disposto no Decreto nº "
                         "7.141/2010, o qual trata da atualização cadastral de servidores ") +
          QStringLiteral("aposentados e beneficiários de pensão da União, esta ") +
          t.tituloDepartamento + QStringLiteral(" - ") + t.siglaDepartamento +
          QStringLiteral(" realizará o recadastramento ") +
          QStringLiteral("referente ao ano de ")) +
        negrito(ano) + e(QStringLiteral(", para os ")) +
        negrito(QStringLiteral("aniversariantes ")) + e(QStringLiteral("dos meses ")) +
        negrito(QStringLiteral(" de ") + nomeDoMes(periodo.mesInicial) + QStringLiteral(" até ") +
                nomeDoMes(periodo.mesFinal)) +
        e(QStringLiteral(", no período de ") + periodo.dataInicial + QStringLiteral(" a ") +
          periodo.dataFinal + QStringLiteral(". Para tanto, ")) +
        QStringLiteral("<b><u>") + e(QStringLiteral("solicitamos seu comparecimento")) +
        QStringLiteral("</u></b>") +
        sublinhado(QStringLiteral(", ou de seu representante legal, a esta ") +
                   t.siglaDepartamento +
                   QStringLiteral(", munido deste formulário devidamente preenchido e da "
                                  "documentação comprobatória")) +
        e(QStringLiteral(". Esclarecemos, por oportuno que, em ") + t.nomeEstado +
          QStringLiteral(", o recadastramento também poderá ser feito nos Campi. Quanto aos ") +
          QStringLiteral(
              "residentes em outros Estados, estes poderão recadastrar-se nos Institutos "
              "Federais do seu Estado, nas Representações do MEC, nas Universidades "
              "Federais, ") +
          QStringLiteral("ou ainda, em qualquer órgão da Administração Federal. Cabe lembrar que o "
                         "não recadastramento acarretará, automaticamente, a suspensão dos "
                         "proventos.")));
    html +=
        p(e(QStringLiteral("     Para maiores informações, contactar a ") + t.tituloDepartamento +
            QStringLiteral(", pelos números ") + t.telefonesDepartamento + QStringLiteral(".")));
    // The signature lines are separated by <br> inside one centred paragraph; the pensioners'
    // letter takes the director's title from cargoDiretora, the other from cargoDiretor.
    html += p(QStringLiteral("<br>") + e(QStringLiteral("Atenciosamente,")) +
                  QStringLiteral("<br>") + e(t.diretor) + QStringLiteral("<br>") +
                  e(pensionistas ? t.cargoDiretora : t.cargoDiretor),
              "center");
    html += QStringLiteral("</body></html>");
    return html;
}

}  // namespace rh::reports
