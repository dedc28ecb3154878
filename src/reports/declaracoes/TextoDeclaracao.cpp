/*
 * Builds the declaration templates as rich text in a QTextDocument and fills their placeholders
 * with a servant's data. Each escrever* function first empties the document through recomecar. It
 * then writes paragraphs through escrever, switching the block alignment between title, body and
 * signature. preencherMarcadores uses ocorrencias to find the matches in each paragraph's text and
 * replaces them from right to left, keeping each placeholder's character format. localEData and
 * nomeMes produce the place-and-date line used in the declaration body and the activities footer.
 */
#include "reports/declaracoes/TextoDeclaracao.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "nucleo/configuracao/Configuracao.h"

namespace rh::reports {

namespace {

// One match in a paragraph's text. inicio and tamanho are offsets within that text, not document
// positions, and valor is the replacement.
struct Ocorrencia {
    int inicio;
    int tamanho;
    QString valor;
};

// The occurrences in one line, left to right, without overlaps; at one
// place the placeholder listed first wins.
QList<Ocorrencia> ocorrencias(const QString& linha, const Substituicoes& substituicoes) {
    QList<Ocorrencia> r;
    int de = 0;
    while (de < linha.size()) {
        // Each pass takes, among all placeholders, the one whose next match from de starts
        // earliest. On equal starts the strict < keeps the one listed first. Example: in "a
        // <cargo> b" from de 0, "<cargo>" is found at 2, so r gets {2, 7, value} and de becomes 9.
        int melhor = -1;
        const QPair<QString, QString>* escolhida = nullptr;
        for (const auto& s : substituicoes) {
            // An empty placeholder would match at de on every pass, so it is skipped to keep the
            // loop moving forward.
            if (s.first.isEmpty()) continue;
            const int i = int(linha.indexOf(s.first, de, Qt::CaseSensitive));
            if (i >= 0 && (melhor < 0 || i < melhor)) {
                melhor = i;
                escolhida = &s;
            }
        }
        // No placeholder occurs at or after de, so the scan of this line is done.
        if (!escolhida) break;
        r.push_back({melhor, int(escolhida->first.size()), escolhida->second});
        // Resumes after the matched text, so matches never overlap.
        de = melhor + int(escolhida->first.size());
    }
    return r;
}

QTextCharFormat fonteModelo(bool negrito) {
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Tahoma")});
    f.setFontPointSize(14);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    return f;
}

QTextBlockFormat alinhamento(Qt::Alignment a) {
    QTextBlockFormat f;
    f.setAlignment(a);
    return f;
}

// Writes the text at the cursor; each "\n" is a paragraph end, as a line end
// typed in the editor.
void escrever(QTextCursor& c, const QString& texto, const QTextCharFormat& formato) {
    const QStringList partes = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < partes.size(); ++i) {
        // The new paragraph takes the current block format, so the alignment set before the call
        // holds for every paragraph written. It also takes the same character format, so empty
        // lines get the template's font.
        if (i > 0) c.insertBlock(c.blockFormat(), formato);
        c.insertText(partes.at(i), formato);
    }
}

// An empty document, in Tahoma 14, its cursor at the start.
QTextCursor recomecar(QTextDocument& documento, Qt::Alignment a, bool negrito) {
    // clear() drops the whole text. The block, block-char and char formats are then set on the
    // cursor so that the first paragraph, even if left empty, has the template's alignment and
    // font.
    documento.clear();
    QTextCursor c(&documento);
    c.setBlockFormat(alinhamento(a));
    c.setBlockCharFormat(fonteModelo(negrito));
    c.setCharFormat(fonteModelo(negrito));
    return c;
}

const QString kTituloAtividades = QStringLiteral("DECLARAÇÃO DE EXECUÇÃO DE ATIVIDADES");
// Eight spaces open each body paragraph, so the indent is written as text rather than as a block
// format.
const QString kRecuo = QString(8, QLatin1Char(' '));

}  // namespace

void preencherMarcadores(QTextDocument& documento, const Substituicoes& substituicoes) {
    QTextCursor c(&documento);
    // One edit block, so the whole fill is a single undo step.
    c.beginEditBlock();
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        // Placeholders hold no line end, so a search within the paragraph's
        // text never matches across one.
        const QList<Ocorrencia> achadas = ocorrencias(b.text(), substituicoes);
        // From the right, so the earlier positions stay valid.
        for (auto it = achadas.crbegin(); it != achadas.crend(); ++it) {
            // Block positions are document positions, so adding the offset found in the block's
            // text selects exactly the placeholder.
            c.setPosition(b.position() + it->inicio);
            c.setPosition(b.position() + it->inicio + it->tamanho, QTextCursor::KeepAnchor);
            // With the anchor at the start, the cursor's position is the selection's end.
            // charFormat therefore returns the format of the placeholder's last character, which
            // the replacement takes.
            const QTextCharFormat formato = c.charFormat();
            c.insertText(it->valor, formato);
        }
    }
    c.endEditBlock();
}

QString nomeMes(int mes) {
    static const char* const kMeses[] = {"janeiro",  "fevereiro", "março",    "abril",
                                         "maio",     "junho",     "julho",    "agosto",
                                         "setembro", "outubro",   "novembro", "dezembro"};
    // A month outside 1..12, such as the 0 an invalid QDate gives, yields an empty name.
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf8(kMeses[mes - 1]);
}

QString localEData(const QString& cidade, const QDate& data) {
    // Day 5 and month 3 give "5 de março". A year below 1000 is zero-padded to four digits, so 987
    // becomes "0987".
    return cidade + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ") +
           nomeMes(data.month()) + QStringLiteral(" de ") +
           QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

void escreverModeloDeclaracao(QTextDocument& documento, const nucleo::TextosInstalacao& t,
                              const QDate& hoje) {
    QTextCursor c = recomecar(documento, Qt::AlignHCenter, true);
    // The four line ends leave the title followed by three empty centered paragraphs. The cursor
    // ends in a fifth, empty paragraph, which the next line realigns for the body.
    escrever(c, kTituloAtividades + QStringLiteral("\n\n\n\n"), fonteModelo(true));
    // AlignAbsolute keeps the body on the left even in a right-to-left layout.
    c.setBlockFormat(alinhamento(Qt::AlignLeft | Qt::AlignAbsolute));
    const QString corpo =
        kRecuo + t.tituloDepartamento + QLatin1Char('/') + t.nomeOrganizacaoResumido +
        QStringLiteral(
            " declara, para os devidos fins, que <nome do servidor>, matrícula SIAPE n° "
            "<nº da matricula>, é ocupante do cargo de <cargo>,  admitido(a) em "
            "<dtadmissao>, portador da Carteira de Identidade nº <identidade>, CPF nº "
            "<cpf>, é servidor do ") +
        t.nomeOrganizacao +
        QStringLiteral(", no <unidade>, lotado no(a) <lotação do servidor>.\n\n\n") + kRecuo +
        QStringLiteral("Por ser verdade, firmo  a presente declaração.\n\n\n") + kRecuo +
        localEData(t.cidade, hoje) + QStringLiteral("\n\n\n");
    escrever(c, corpo, fonteModelo(false));
    // The body's trailing line ends left an empty paragraph, which is centered here for the
    // director's name and title.
    c.setBlockFormat(alinhamento(Qt::AlignHCenter));
    escrever(c, t.diretor + QStringLiteral("\nDIRETOR"), fonteModelo(true));
    // The document is marked unmodified after it is written, so only later edits count as changes.
    documento.setModified(false);
}

void escreverCabecalhoAtividades(QTextDocument& documento, const nucleo::TextosInstalacao& t) {
    QTextCursor c = recomecar(documento, Qt::AlignHCenter, true);
    escrever(c, kTituloAtividades + QStringLiteral("\n\n\n\n"), fonteModelo(true));
    c.setBlockFormat(alinhamento(Qt::AlignLeft | Qt::AlignAbsolute));
    escrever(c,
             QStringLiteral("Pela presente DECLARAÇÃO DE EXECUÇÃO DE ATIVIDADES, eu <nome do "
                            "servidor>, matricula SIAPE nº <nº da matricula>, ocupante do cargo de "
                            "<cargo> do quadro Pessoal do ") +
                 t.nomeOrganizacao +
                 QStringLiteral(
                     ", em exercício na (o) <lotação do servidor>, declaro ter participado, no "
                     "ano em curso, das seguintes atividades relacionadas a curso, concurso "
                     "público ou exame vestibular, previstas no art. 76-A da Lei nº 8.112, de "
                     "1990, e no decreto nº < >, de 2007:"),
             fonteModelo(false));
    documento.setModified(false);
}

void escreverRodapeAtividades(QTextDocument& documento, const nucleo::TextosInstalacao& t,
                              const QDate& hoje) {
    QTextCursor c = recomecar(documento, Qt::AlignLeft | Qt::AlignAbsolute, false);
    escrever(c,
             QStringLiteral("Declaro, sob minha inteira responsabilidade, serem exatas e "
                            "verdadeiras as informações aqui prestadas, sob pena de "
                            "responsabilidades administrativa, civil e penal.\n\n"),
             fonteModelo(false));
    c.setBlockFormat(alinhamento(Qt::AlignHCenter));
    // 37 underscores on a centered paragraph of their own form the signature line under the date.
    escrever(c, localEData(t.cidade, hoje) + QStringLiteral("\n\n") + QString(37, QLatin1Char('_')),
             fonteModelo(false));
    documento.setModified(false);
}

}  // namespace rh::reports
