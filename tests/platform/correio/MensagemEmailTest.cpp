/*
 * Checks the pure functions that build a message: splitting address lists, stripping display
 * names, encoding header text as encoded words, quoted-printable body encoding, and
 * comporMensagem, which assembles headers and body. cabecalhos cuts the composed bytes at the
 * first blank line and splits the header block into lines, so tests can look for a header without
 * depending on order. A header folded onto a continuation line yields a separate entry that starts
 * with a space.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "platform/correio/MensagemEmail.h"

using namespace rh::correio;

namespace {

QStringList cabecalhos(const QByteArray& mensagem) {
    const qsizetype fim = mensagem.indexOf("\r\n\r\n");
    return QString::fromUtf8(mensagem.left(fim)).split(QStringLiteral("\r\n"));
}

}  // namespace

// Commas inside double quotes do not split, semicolons never split, blank items and surrounding
// spaces are dropped, and empty text gives an empty list.
TEST(ListaDeEnderecos, VirgulaForaDasAspasSeparaPontoEVirgulaNao) {
    struct Caso {
        const char* texto;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a@x.br, b@y.br", {"a@x.br", "b@y.br"}},
        {"a@x.br; b@y.br", {"a@x.br; b@y.br"}},
        {"\"Souza, Ana\" <ana@x.br>,bia@y.br", {"\"Souza, Ana\" <ana@x.br>", "bia@y.br"}},
        {"  , a@x.br ,, ", {"a@x.br"}},
        {"", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dividirEnderecos(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(ListaDeEnderecos, EnderecoSimplesTiraONome) {
    EXPECT_EQ(enderecoSimples(QStringLiteral("Ana Souza <ana@x.br>")), QStringLiteral("ana@x.br"));
    EXPECT_EQ(enderecoSimples(QStringLiteral("  ana@x.br ")), QStringLiteral("ana@x.br"));
}

// Pure ASCII passes through unchanged. Longer accented text becomes several encoded words, each at
// most 75 characters long.
TEST(CodificacaoDeCabecalho, AsciiFicaComoEstaAcentosViramPalavrasCodificadas) {
    EXPECT_EQ(codificarCabecalho(QStringLiteral("Email Institucional")),
              QByteArray("Email Institucional"));
    const QString longo =
        QStringLiteral("Comunicação à servidora: ações de gestão, informações e orientações");
    const QByteArray c = codificarCabecalho(longo);
    QString decodificado;
    for (const QByteArray& palavra : c.split(' ')) {
        const QByteArray p = palavra.trimmed();
        // Each word's payload lies between the 10-character "=?UTF-8?B?" prefix and the
        // 2-character "?=" suffix, hence mid(10, size - 12).
        ASSERT_TRUE(p.startsWith("=?UTF-8?B?") && p.endsWith("?=")) << p.constData();
        EXPECT_LE(p.size(), 75);
        decodificado += QString::fromUtf8(QByteArray::fromBase64(p.mid(10, p.size() - 12)));
    }
    // Each word is decoded on its own, so equality also shows that no UTF-8 character was split
    // across two words.
    EXPECT_EQ(decodificado, longo);
}

// "=" is escaped as =3D, a trailing space as =20, both bytes of a two-byte character are escaped,
// and a bare newline becomes CRLF.
TEST(QuotedPrintable, LinhasCurtasEBytesEscapados) {
    struct Caso {
        const char* entrada;
        const char* esperado;
    };
    const Caso casos[] = {
        {"simples", "simples"},
        {"a=b", "a=3Db"},
        {"espaço no fim ", "espa=C3=A7o no fim=20"},
        {"linha1\nlinha2", "linha1\r\nlinha2"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(quotedPrintable(QByteArray(c.entrada)), QByteArray(c.esperado)) << c.entrada;
    // 200 ASCII bytes followed by a two-byte character need soft breaks. Each line, once its CR is
    // trimmed, is at most 76 characters, and the line still ends with the escaped character.
    const QByteArray longo = quotedPrintable(QByteArray(200, 'x') + "ç");
    for (const QByteArray& linha : longo.split('\n')) EXPECT_LE(linha.trimmed().size(), 76);
    EXPECT_TRUE(longo.endsWith("=C3=A7"));
}

TEST(ComposicaoDaMensagem, CabecalhosPrioridadeConfirmacaoESemCopiaOculta) {
    MensagemEmail m;
    m.remetente = QStringLiteral("Gestão de Pessoas <rh@escola.br>");
    m.para = {QStringLiteral("ana@x.br"), QStringLiteral("\"Souza, Bia\" <bia@x.br>")};
    m.copia = {QStringLiteral("chefe@x.br")};
    m.copiaOculta = {QStringLiteral("oculto@x.br")};
    m.assunto = QStringLiteral("Email Institucional");
    m.prioridade = Prioridade::Altissima;
    m.confirmacaoLeitura = true;
    m.linhas = {QStringLiteral("Prezada Servidora: ANA,"), QStringLiteral(".linha com ponto")};
    // A fixed moment with a -3 hour offset makes the Date header predictable.
    const QDateTime data(QDate(2026, 12, 12), QTime(9, 5, 3), QTimeZone(-3 * 3600));
    const QByteArray texto = comporMensagem(m, data, QStringLiteral("id1@escola.br"));
    const QStringList h = cabecalhos(texto);
    EXPECT_TRUE(h.contains(QStringLiteral("Date: Sat, 12 Dec 2026 09:05:03 -0300")));
    // The accented display name is sent as an encoded word, while the address stays plain.
    EXPECT_TRUE(
        h.contains(QStringLiteral("From: =?UTF-8?B?R2VzdMOjbyBkZSBQZXNzb2Fz?= <rh@escola.br>")));
    // The To header folds after the first address; the quoted comma inside the second name does
    // not split it.
    EXPECT_TRUE(h.contains(QStringLiteral("To: ana@x.br,")));
    EXPECT_TRUE(h.contains(QStringLiteral(" \"Souza, Bia\" <bia@x.br>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Cc: chefe@x.br")));
    EXPECT_TRUE(h.contains(QStringLiteral("X-Priority: 1 (Highest)")));
    EXPECT_TRUE(h.contains(QStringLiteral("Message-ID: <id1@escola.br>")));
    EXPECT_TRUE(h.filter(QStringLiteral("Disposition-Notification-To:")).size() == 1);
    // The blind copy appears nowhere in the composed text.
    EXPECT_FALSE(texto.contains("oculto@x.br"));
    // A body line starting with a dot is kept as written.
    EXPECT_TRUE(texto.endsWith("Prezada Servidora: ANA,\r\n.linha com ponto\r\n"));
}

TEST(ComposicaoDaMensagem, PrioridadeNormalESemConfirmacao) {
    MensagemEmail m;
    m.remetente = QStringLiteral("rh@escola.br");
    m.para = {QStringLiteral("ana@x.br")};
    const QStringList h =
        cabecalhos(comporMensagem(m, QDateTime::currentDateTime(), QStringLiteral("i@x")));
    // With nothing set, priority is Normal, and there is neither a notification header nor a Cc
    // header.
    EXPECT_TRUE(h.contains(QStringLiteral("X-Priority: 3 (Normal)")));
    EXPECT_TRUE(h.filter(QStringLiteral("Disposition-Notification-To")).isEmpty());
    EXPECT_TRUE(h.filter(QStringLiteral("Cc:")).isEmpty());
}
