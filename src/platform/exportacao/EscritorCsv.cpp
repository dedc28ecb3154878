#include "platform/exportacao/EscritorCsv.h"

#include "platform/erros/ErroSistema.h"
#include "platform/exportacao/ErroExportacao.h"
#include "platform/texto/Windows1252.h"

#include <QSaveFile>
#include <cstring>

namespace rh::exportacao {

namespace {

bool precisaAspas(const QString& texto, const QString& separador) {
    return texto.contains(separador) || texto.contains(u'"') || texto.contains(u'\r') ||
           texto.contains(u'\n');
}

// A number as the program writes one ("-5", "+3", "-1.234,56"): kept as it is.
template <typename Texto>
bool numero(const Texto& texto) {
    qsizetype i = texto.size() > 0 && (texto[0] == '-' || texto[0] == '+') ? 1 : 0;
    if (i >= texto.size() || texto[i] < '0' || texto[i] > '9') return false;
    for (; i < texto.size(); ++i) {
        const auto c = texto[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == ',')) return false;
    }
    return true;
}

// A spreadsheet runs a cell that begins with one of these as a formula
// ("=HYPERLINK(...)", "@SUM(...)", "+cmd|..."), and a tab or a carriage
// return at the start hides such a beginning from a naive check.
template <typename Texto>
bool formulaParaPlanilha(const Texto& texto) {
    if (texto.size() == 0) return false;
    const auto c = texto[0];
    if (c != '=' && c != '+' && c != '-' && c != '@' && c != '\t' && c != '\r') return false;
    return !numero(texto);
}

}  // namespace

EscritorCsv::EscritorCsv(QString caminho, QString separador, CodificacaoCsv codificacao)
    : m_caminho(std::move(caminho)), m_separador(std::move(separador)), m_codificacao(codificacao) {
    if (m_separador.isEmpty()) {
        throw ErroExportacao(QStringLiteral("Informe o separador de colunas."));
    }
    if (m_separador.contains(u'"') || m_separador.contains(u'\r') || m_separador.contains(u'\n')) {
        throw ErroExportacao(
            QStringLiteral("O separador de colunas não pode conter aspas nem quebras de linha."));
    }
    if (m_codificacao == CodificacaoCsv::Windows1252 &&
        !texto::representavelEmWindows1252(m_separador)) {
        throw ErroExportacao(QStringLiteral("O separador de colunas \"") + m_separador +
                             QStringLiteral("\" não existe na codificação Windows-1252."));
    }
    bool ascii = true;
    for (const QChar c : std::as_const(m_separador)) ascii = ascii && c.unicode() < 0x80;
    if (ascii) m_separadorAscii = m_separador.toLatin1();
}

EscritorCsv::~EscritorCsv() = default;  // an uncommitted QSaveFile discards its temporary file

void EscritorCsv::iniciar(const QList<ColunaExportada>& colunas) {
    registrarInicio(colunas);
    m_arquivo = std::make_unique<QSaveFile>(m_caminho);
    if (!m_arquivo->open(QIODevice::WriteOnly)) {
        throw ErroExportacao(QStringLiteral("Não foi possível criar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + m_arquivo->errorString());
    }
    QStringList titulos;
    titulos.reserve(colunas.size());
    for (const ColunaExportada& coluna : colunas) {
        titulos.append(coluna.titulo);
    }
    gravarLinha(titulos);
}

void EscritorCsv::escreverLinha(const QList<CelulaExportada>& celulas) {
    verificarLinha(celulas);
    m_linha.resize(0);  // keeps its capacity from row to row
    for (qsizetype i = 0; i < celulas.size(); ++i) {
        if (i > 0) anexar(m_separador);
        anexarCampo(celulas.at(i).texto);
    }
    terminarLinha();
}

void EscritorCsv::escreverLinhaUtf8(const std::vector<QByteArrayView>& textos) {
    verificarLinha(qsizetype(textos.size()));
    m_linha.resize(0);
    for (size_t i = 0; i < textos.size(); ++i) {
        if (i > 0) {
            if (m_separadorAscii.isEmpty())
                anexar(m_separador);
            else
                acrescentar(m_separadorAscii);
        }
        anexarCampoUtf8(textos[i]);
    }
    terminarLinha();
}

void EscritorCsv::concluir() {
    registrarConclusao();
    const QString falha = erros::confirmarArquivo(*m_arquivo);
    if (!falha.isEmpty()) {
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + falha);
    }
}

void EscritorCsv::gravarLinha(const QStringList& campos) {
    m_linha.resize(0);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0) anexar(m_separador);
        anexarCampo(campos.at(i));
    }
    terminarLinha();
}

void EscritorCsv::anexar(QStringView texto) {
    if (m_codificacao == CodificacaoCsv::Windows1252) {
        texto::anexarWindows1252(m_linha, texto);
    } else {
        m_linha += texto.toUtf8();
    }
}

void EscritorCsv::anexarCampo(const QString& original) {
    const QString texto = formulaParaPlanilha(original) ? QStringLiteral("'") + original : original;
    if (!precisaAspas(texto, m_separador)) {
        anexar(texto);
        return;
    }
    QString dobrado = texto;
    dobrado.replace(u'"', QStringLiteral("\"\""));
    anexar(u"\"");
    anexar(dobrado);
    anexar(u"\"");
}

// Plain ASCII (nearly every cell: numbers, dates, most names) is the same
// bytes in both encodings and is copied as it is, and Latin-1 letters
// (U+00A0 to U+00FF, two bytes in UTF-8) are one byte of the same value in
// Windows-1252; any other cell, or one that needs quotes, takes the path of
// the texts, so the bytes never differ between the two.
void EscritorCsv::anexarCampoUtf8(QByteArrayView texto) {
    if (formulaParaPlanilha(texto)) {
        anexarCampo(QString::fromUtf8(texto.data(), texto.size()));
        return;
    }
    const bool separadorDeUmByte = m_separadorAscii.size() == 1;
    if (!m_separadorAscii.isEmpty() && (separadorDeUmByte || !texto.contains(m_separadorAscii))) {
        // One pass for the common one-byte separator (a NUL separator byte
        // only sends a NUL of the text the longer way, which writes the same).
        const char separador = separadorDeUmByte ? m_separadorAscii.front() : '\0';
        qsizetype i = 0;
        while (i < texto.size() && simples(texto[i], separador)) ++i;
        if (i == texto.size()) {
            acrescentar(texto);
            return;
        }
        if (m_codificacao == CodificacaoCsv::Windows1252 && anexarLatin1(texto, i, separador))
            return;
    }
    anexarCampo(QString::fromUtf8(texto.data(), texto.size()));
}

bool EscritorCsv::simples(char c, char separador) {
    return static_cast<unsigned char>(c) < 0x80 && c != '"' && c != '\r' && c != '\n' &&
           c != separador;
}

// The cell from `inicio` on, when it holds only simple ASCII and Latin-1
// letters; otherwise nothing is appended and the answer is false.
bool EscritorCsv::anexarLatin1(QByteArrayView texto, qsizetype inicio, char separador) {
    // Never longer than the UTF-8 text: written in place, then cut to size.
    const qsizetype tamanho = m_linha.size();
    m_linha.resize(tamanho + texto.size());
    char* saida = m_linha.data() + tamanho;
    std::memcpy(saida, texto.data(), size_t(inicio));
    saida += inicio;
    for (qsizetype i = inicio; i < texto.size(); ++i) {
        const char c = texto[i];
        if (simples(c, separador)) {
            *saida++ = c;
            continue;
        }
        const auto primeiro = static_cast<unsigned char>(c);
        const auto segundo = i + 1 < texto.size() ? static_cast<unsigned char>(texto[i + 1]) : 0u;
        // C2 A0 .. C3 BF: U+00A0 .. U+00FF (below A0 are the C1 controls,
        // which the code page treats apart).
        const bool latin1 = (primeiro == 0xC2 && segundo >= 0xA0 && segundo <= 0xBF) ||
                            (primeiro == 0xC3 && segundo >= 0x80 && segundo <= 0xBF);
        if (!latin1) {
            m_linha.resize(tamanho);
            return false;
        }
        *saida++ = static_cast<char>(((primeiro & 0x03u) << 6) | (segundo & 0x3Fu));
        ++i;
    }
    m_linha.resize(saida - m_linha.constData());
    return true;
}

// Appends within the capacity the line keeps from row to row (cheaper than
// QByteArray::append, which goes through a general insert).
void EscritorCsv::acrescentar(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;  // an empty view may point nowhere
    const qsizetype tamanho = m_linha.size();
    m_linha.resize(tamanho + bytes.size());
    std::memcpy(m_linha.data() + tamanho, bytes.data(), size_t(bytes.size()));
}

void EscritorCsv::terminarLinha() {
    m_linha += "\r\n";
    const QString falha = erros::gravarTudo(*m_arquivo, m_linha);
    if (!falha.isEmpty()) {
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + falha);
    }
}

}  // namespace rh::exportacao
