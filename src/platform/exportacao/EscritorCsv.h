#pragma once

#include "platform/exportacao/EscritorExportacao.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

class QSaveFile;

namespace rh::exportacao {

enum class CodificacaoCsv {
    Windows1252,  // the Windows ANSI code page; characters outside it become '?'
    Utf8,         // UTF-8 without a byte-order mark
};

// A CSV text file: a header line with the column titles, then one line per
// record with the cells' texts, joined by the separator and ended by CR LF.
// A text is written as it is unless it holds the separator, a double quote,
// CR or LF; then it is enclosed in double quotes with inner quotes doubled,
// so that such a value stays one cell in any spreadsheet that reads the file.
// A text that a spreadsheet would run as a formula (beginning with "=", "+",
// "-", "@", a tab or a carriage return, and not a number such as "-5" or
// "-1.234,56") is written after an apostrophe, which makes it plain text.
//
// The file is written to a temporary file beside it and put in place by
// concluir(); the constructor rejects a separator that is empty, holds a
// double quote or a line break, or cannot be written in the chosen encoding.
class EscritorCsv final : public EscritorExportacao {
public:
    explicit EscritorCsv(QString caminho, QString separador = QStringLiteral(";"),
                         CodificacaoCsv codificacao = CodificacaoCsv::Windows1252);
    ~EscritorCsv() override;

    void iniciar(const QList<ColunaExportada>& colunas) override;
    void escreverLinha(const QList<CelulaExportada>& celulas) override;
    void concluir() override;
    bool escreveSomenteTextos() const override { return true; }
    void escreverLinhaUtf8(const std::vector<QByteArrayView>& textos) override;

private:
    void gravarLinha(const QStringList& campos);
    // The line being written, as bytes of the file's encoding.
    void anexarCampo(const QString& texto);
    void anexar(QStringView texto);
    void anexarCampoUtf8(QByteArrayView texto);
    bool anexarLatin1(QByteArrayView texto, qsizetype inicio, char separador);
    static bool simples(char c, char separador);
    void acrescentar(QByteArrayView bytes);
    void terminarLinha();

    QString m_caminho;
    QString m_separador;
    CodificacaoCsv m_codificacao;
    std::unique_ptr<QSaveFile> m_arquivo;
    QByteArray m_linha;
    QByteArray m_separadorAscii;  // the separator's bytes when it is plain ASCII
};

}  // namespace rh::exportacao
