#pragma once

#include <QAbstractButton>
#include <QTemporaryDir>
#include <memory>

#include "nucleo/ServicoExportacao.h"
#include "nucleo/esquema/RegistroEsquemas.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {

// The export window's stand-in: keeps what it was handed.
class ExportacaoGravada : public nucleo::ServicoExportacao {
public:
    void exportar(db::Dataset& dataset) override;
    int vezes = 0;
    QList<QVariantMap> linhas;  // NUMMATRIC, NOME, SITUACAO, UNIDADE... of every row handed over
};

// A demo database of 60 servants plus a few named for the edge cases and
// three pensioners, under the window context (with the export stand-in); the
// previews the reports open are saved to the PDF the test plans.
class FixtureRelatorios : public TesteComContexto {
protected:
    static const nucleo::RegistroEsquemas& registro();
    std::shared_ptr<const db::Catalogo> catalogo() override { return registro().catalogo(); }
    void prepararEsquema(db::Conexao& c) override;
    void SetUp() override;
    void TearDown() override;

    // The servants renamed for the edge cases.
    static constexpr qlonglong kMatriculaApostrofo = 1000010;
    static constexpr qlonglong kMatriculaHostil = 1000011;
    static const QString kNomeApostrofo;
    static const QString kNomeHostil;

    void entrarComo(const QString& perfil, int codUnidade);
    // A column as this backend orders texts for the user (alphabetical order).
    QString alfabetica(const QString& coluna) {
        return conexao().dialeto().ordemAlfabetica(coluna);
    }
    // A file path in the test's own folder.
    QString arquivo(const QString& nome) const { return m_pasta.filePath(nome); }
    // The next preview opened through the window runner is saved to this PDF.
    void salvarProximaPrevia(const QString& caminho);
    // Prints through a window's button into the PDF `nome` of the test's
    // folder (the preview saves it) and checks every planned question was
    // asked; the PDF is also kept as `copia` (default `nome`, see guardar).
    QString imprimirPeloBotao(QAbstractButton& botao, const QString& nome,
                              const QString& copia = {});
    // RH_GUARDAR_PDF names a folder that keeps a copy of the test's PDFs
    // (the pictures of the documentation).
    static void guardar(const QString& pdf, const QString& nome);
    int previasAbertas() const { return m_previas; }
    // The running "ORD" numbers of each page of a list report: the whole
    // numbers printed in the first column (left margin 10 mm, this wide).
    static QList<QList<int>> ordensPorPagina(const QString& pdf, double larguraOrdMm);

    ExportacaoGravada exportacao;

private:
    QTemporaryDir m_pasta;
    int m_previas = 0;
};

}  // namespace rh::teste
