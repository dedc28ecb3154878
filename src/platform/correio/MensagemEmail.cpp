/*
 * Builds the text of a plain-text message for SMTP. comporMensagem writes the headers in a fixed
 * order through cabecalho, formats addresses through separar and frase, encodes non-ASCII subjects
 * and names with codificarCabecalho, and encodes the joined body lines with quotedPrintable.
 * dividirEnderecos and enderecoSimples let callers split typed address fields and get the bare
 * address for the envelope.
 */
#include "platform/correio/MensagemEmail.h"

#include <QLocale>

namespace rh::correio {

namespace {

constexpr char kQuebra[] = "\r\n";

// Plain means printable ASCII or tab: any char above 126 (DEL included) or any control char other
// than tab sends the text to encoded words.
bool ascii(const QString& texto) {
    for (const QChar c : texto)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != u'\t')) return false;
    return true;
}

struct Endereco {
    QString nome;
    QString endereco;
};

Endereco separar(const QString& texto) {
    const QString t = texto.trimmed();
    const qsizetype abre = t.lastIndexOf(u'<');
    const qsizetype fecha = t.lastIndexOf(u'>');
    if (abre < 0 || fecha < abre) return {{}, t};
    QString nome = t.left(abre).trimmed();
    // A quoted name loses its quotes and backslash escapes, so "Souza, Ana" in quotes becomes
    // Souza, Ana.
    if (nome.size() >= 2 && nome.startsWith(u'"') && nome.endsWith(u'"')) {
        nome = nome.mid(1, nome.size() - 2);
        nome.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        nome.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    }
    return {nome, t.mid(abre + 1, fecha - abre - 1).trimmed()};
}

// A display name as a phrase: as is when plain, quoted when it holds
// specials, encoded words when it is not ASCII.
QByteArray frase(const QString& nome) {
    if (!ascii(nome)) return codificarCabecalho(nome);
    static const QString especiais = QStringLiteral("()<>[]:;@\\,.\"");
    bool precisaAspas = false;
    // Any special, '.' and ',' included, makes the whole name a quoted string; backslashes are
    // escaped before quotes so the added escapes are not doubled.
    for (const QChar c : nome) precisaAspas = precisaAspas || especiais.contains(c);
    if (!precisaAspas) return nome.toLatin1();
    QString escapado = nome;
    escapado.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    escapado.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return '"' + escapado.toLatin1() + '"';
}

QByteArray formatarEndereco(const QString& texto) {
    const Endereco e = separar(texto);
    if (e.nome.isEmpty()) return e.endereco.toUtf8();
    return frase(e.nome) + " <" + e.endereco.toUtf8() + '>';
}

QByteArray listaDeEnderecos(const QStringList& enderecos) {
    QByteArray r;
    for (const QString& e : enderecos) {
        // Each address after the first is folded: a comma, CRLF, then a space starting the
        // continuation line.
        if (!r.isEmpty()) r += QByteArray(",") + kQuebra + ' ';
        r += formatarEndereco(e);
    }
    return r;
}

QByteArray dataRfc5322(const QDateTime& data) {
    const QLocale c = QLocale::c();
    // The offset in minutes from UTC is printed as ±HHMM: 180 minutes behind gives "-0300"; the C
    // locale keeps day and month names in English.
    const int deslocamento = data.offsetFromUtc() / 60;
    const int absoluto = deslocamento < 0 ? -deslocamento : deslocamento;
    return (c.toString(data, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
            (deslocamento < 0 ? u'-' : u'+') +
            QStringLiteral("%1%2")
                .arg(absoluto / 60, 2, 10, QLatin1Char('0'))
                .arg(absoluto % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

struct CabecalhosPrioridade {
    const char* xPriority;
    const char* msMail;
    const char* importance;
};

// Three header families carry the same level for different mail programs; Alta and Altissima
// differ only in X-Priority.
CabecalhosPrioridade cabecalhosPrioridade(Prioridade p) {
    switch (p) {
        case Prioridade::Altissima:
            return {"1 (Highest)", "High", "High"};
        case Prioridade::Alta:
            return {"2 (High)", "High", "High"};
        case Prioridade::Normal:
            break;
        case Prioridade::Baixa:
            return {"4 (Low)", "Low", "Low"};
        case Prioridade::Baixissima:
            return {"5 (Lowest)", "Low", "Low"};
    }
    return {"3 (Normal)", "Normal", "Normal"};
}

void cabecalho(QByteArray& saida, const char* nome, const QByteArray& valor) {
    saida += nome;
    saida += ": ";
    saida += valor;
    saida += kQuebra;
}

}  // namespace

QStringList dividirEnderecos(const QString& texto) {
    QStringList r;
    QString atual;
    bool entreAspas = false;
    auto fechar = [&] {
        const QString t = atual.trimmed();
        if (!t.isEmpty()) r << t;
        atual.clear();
    };
    for (const QChar c : texto) {
        // A quote toggles the in-quotes state and stays in the piece, so a comma between quotes
        // does not split: "Souza, Ana" <a@b>, c@d gives two pieces.
        if (c == u'"') entreAspas = !entreAspas;
        if (c == u',' && !entreAspas)
            fechar();
        else
            atual += c;
    }
    fechar();
    return r;
}

QString enderecoSimples(const QString& endereco) {
    return separar(endereco).endereco;
}

QByteArray codificarCabecalho(const QString& texto) {
    if (ascii(texto)) return texto.toLatin1();
    // 45 bytes make 60 base64 characters: with "=?UTF-8?B?" and "?=" each
    // encoded word stays within 75 characters. A UTF-8 sequence is never
    // split between two words.
    const QByteArray bytes = texto.toUtf8();
    QByteArray r;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = std::min<qsizetype>(inicio + 45, bytes.size());
        while (fim < bytes.size() && (static_cast<unsigned char>(bytes[fim]) & 0xC0) == 0x80) --fim;
        if (!r.isEmpty()) r += QByteArray(kQuebra) + ' ';
        r += "=?UTF-8?B?" + bytes.mid(inicio, fim - inicio).toBase64() + "?=";
        inicio = fim;
    }
    return r;
}

QByteArray quotedPrintable(const QByteArray& utf8) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray r;
    // Lines are split on LF with a trailing CR dropped, so LF and CRLF input both come out with
    // CRLF line ends.
    const QList<QByteArray> linhas = utf8.split('\n');
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        QByteArray linha = linhas[n];
        if (linha.endsWith('\r')) linha.chop(1);
        int coluna = 0;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const auto b = static_cast<unsigned char>(linha[i]);
            const bool ultimo = i + 1 == linha.size();
            QByteArray pedaco;
            // Printable ASCII except '=' passes as is; space and tab only when not last on the
            // line, so trailing blanks become =20 or =09; everything else is =XX.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !ultimo))
                pedaco = QByteArray(1, char(b));
            else
                pedaco = QByteArray{"="} + hex[b >> 4] + hex[b & 15];
            // A soft break ("=" at the end) keeps every line within 76.
            if (coluna + pedaco.size() > 75) {
                r += QByteArray("=") + kQuebra;
                coluna = 0;
            }
            r += pedaco;
            coluna += int(pedaco.size());
        }
        if (n + 1 < linhas.size()) r += kQuebra;
    }
    return r;
}

QByteArray comporMensagem(const MensagemEmail& m, const QDateTime& data,
                          const QString& idMensagem) {
    QByteArray s;
    cabecalho(s, "Date", dataRfc5322(data));
    cabecalho(s, "From", formatarEndereco(m.remetente));
    if (!m.para.isEmpty()) cabecalho(s, "To", listaDeEnderecos(m.para));
    if (!m.copia.isEmpty()) cabecalho(s, "Cc", listaDeEnderecos(m.copia));
    cabecalho(s, "Subject", codificarCabecalho(m.assunto));
    cabecalho(s, "Message-ID", '<' + idMensagem.toLatin1() + '>');
    const CabecalhosPrioridade p = cabecalhosPrioridade(m.prioridade);
    cabecalho(s, "X-Priority", p.xPriority);
    cabecalho(s, "X-MSMail-Priority", p.msMail);
    cabecalho(s, "Importance", p.importance);
    if (m.confirmacaoLeitura)
        cabecalho(s, "Disposition-Notification-To", formatarEndereco(m.remetente));
    cabecalho(s, "MIME-Version", "1.0");
    cabecalho(s, "Content-Type", "text/plain; charset=UTF-8");
    cabecalho(s, "Content-Transfer-Encoding", "quoted-printable");
    s += kQuebra;
    // Body lines are joined with LF here; quotedPrintable turns each LF into CRLF.
    s += quotedPrintable(m.linhas.join(QLatin1Char('\n')).toUtf8());
    s += kQuebra;
    return s;
}

}  // namespace rh::correio
