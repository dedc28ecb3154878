#pragma once

#include "platform/exportacao/EscritorExportacao.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

namespace rh::exportacao {

class ArquivoZip;

// A word-processor document (ODF text, .odt): a first paragraph with the
// title, two empty paragraphs, then a table whose first row holds the column
// titles in bold (repeated on each page) and which has one row per record
// with the cells' texts. Runs of spaces, tabs and line breaks inside a text
// are kept.
//
// The document is written while the records come: each row goes straight
// into the compressed content of the file, so memory does not grow with the
// record count. The file is written under a temporary name from iniciar()
// and put in place by concluir().
class EscritorOdt final : public EscritorExportacao {
public:
    EscritorOdt(QString caminho, QString titulo);
    ~EscritorOdt() override;

    void iniciar(const QList<ColunaExportada>& colunas) override;
    void escreverLinha(const QList<CelulaExportada>& celulas) override;
    void concluir() override;

private:
    void descarregar(qsizetype minimo);

    QString m_caminho;
    QString m_titulo;
    std::unique_ptr<QSaveFile> m_arquivo;
    std::unique_ptr<ArquivoZip> m_zip;
    QByteArray m_pendente;  // XML of content.xml not yet handed to the archive
};

}  // namespace rh::exportacao
