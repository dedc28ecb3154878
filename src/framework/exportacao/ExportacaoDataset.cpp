/*
 * Turns an open dataset into an export file. colunasDe maps each chosen field index to a labelled,
 * typed column and hands these to the writer's iniciar. criarEscritor picks the writer for a
 * destination. exportarDataset then streams every record from a cursor into the writer, reporting
 * progress through the optional callbacks. It calls concluir only after the last row, so a
 * cancelled run returns without finishing the writer.
 */
#include "framework/exportacao/ExportacaoDataset.h"

#include <stdexcept>

#include "platform/db/CursorSequencial.h"
#include "platform/db/CursorTextos.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/exportacao/ErroExportacao.h"
#include "platform/exportacao/EscritorCsv.h"
#include "platform/exportacao/EscritorOdt.h"
#include "platform/exportacao/EscritorXlsx.h"

namespace rh::framework {

using exportacao::TipoColuna;

// Booleano and Blob fall to Outro. The return after the switch also covers any value outside the
// listed enumerators.
TipoColuna tipoColunaDe(db::TipoDado tipo) {
    switch (tipo) {
        case db::TipoDado::Texto:
        case db::TipoDado::Memo:
            return TipoColuna::Texto;
        case db::TipoDado::Inteiro:
            return TipoColuna::Inteiro;
        case db::TipoDado::Numero:
            return TipoColuna::Decimal;
        case db::TipoDado::Data:
            return TipoColuna::Data;
        case db::TipoDado::DataHora:
            return TipoColuna::DataHora;
        case db::TipoDado::Hora:
            return TipoColuna::Hora;
        case db::TipoDado::Booleano:
        case db::TipoDado::Blob:
            return TipoColuna::Outro;
    }
    return TipoColuna::Outro;
}

// Indices are checked against the dataset's field count, so with 5 fields an index of 5 or -1
// throws logic_error. Duplicates are not rejected: a field listed twice gives two columns.
QList<exportacao::ColunaExportada> colunasDe(const db::Dataset& dataset, const QList<int>& campos) {
    QList<exportacao::ColunaExportada> colunas;
    colunas.reserve(campos.size());
    for (const int indice : campos) {
        if (indice < 0 || indice >= dataset.quantidadeCampos()) {
            throw std::logic_error("campo de exportação fora do conjunto de dados");
        }
        const db::Campo& campo = dataset.campo(indice);
        colunas.append({campo.rotulo(), tipoColunaDe(campo.tipo())});
    }
    return colunas;
}

// Each format takes only what it uses: the separator goes to CSV alone and the title to ODT alone.
std::unique_ptr<exportacao::EscritorExportacao> criarEscritor(const DestinoExportacao& destino) {
    switch (destino.formato) {
        case exportacao::FormatoExportacao::Csv:
            return std::make_unique<exportacao::EscritorCsv>(destino.caminho, destino.separador);
        case exportacao::FormatoExportacao::Xlsx:
            return std::make_unique<exportacao::EscritorXlsx>(destino.caminho);
        case exportacao::FormatoExportacao::Odt:
            return std::make_unique<exportacao::EscritorOdt>(destino.caminho, destino.titulo);
    }
    // Reached only for a format value outside the three cases above.
    throw std::logic_error("formato de exportação desconhecido");
}

namespace {

// A file of texts only (CSV): the fields' display texts straight from the
// database's bytes, without a typed value per cell.
ResultadoExportacao exportarTextos(db::Dataset& dataset, const QList<int>& campos,
                                   exportacao::EscritorExportacao& escritor,
                                   const AcompanhamentoExportacao& acompanhamento) {
    db::CursorTextos cursor(dataset, campos, db::ContagemPrevia::Sim);
    // Both callbacks are optional; an empty std::function is skipped.
    if (acompanhamento.aoContar) acompanhamento.aoContar(cursor.total());
    int feitos = 0;
    while (cursor.proximo()) {
        escritor.escreverLinhaUtf8(cursor.textos());
        ++feitos;
        if (acompanhamento.aoAvancar && !acompanhamento.aoAvancar(feitos)) {
            // Returns without concluir, leaving the writer unfinished.
            return ResultadoExportacao::Cancelada;
        }
    }
    escritor.concluir();
    return ResultadoExportacao::Concluida;
}

}  // namespace

ResultadoExportacao exportarDataset(db::Dataset& dataset, const QList<int>& campos,
                                    exportacao::EscritorExportacao& escritor,
                                    const AcompanhamentoExportacao& acompanhamento) {
    if (!dataset.ativo()) {
        throw db::ErroBanco(QStringLiteral("O conjunto de dados está fechado."), dataset.sql());
    }
    // The rows are read again from the database: a record still being edited
    // would be missing from them (or differ), and posting it is the user's call.
    if (dataset.editando()) {
        throw exportacao::ErroExportacao(
            QStringLiteral("Grave ou cancele o registro em edição antes de exportar."));
    }
    // The header is written before any record is read. A bad field index therefore throws here,
    // before the count or the cursor runs.
    escritor.iniciar(colunasDe(dataset, campos));
    // The text-only path needs both the writer's consent and the cursor's acceptance of the chosen
    // fields; otherwise the typed cursor below is used.
    if (escritor.escreveSomenteTextos() && db::CursorTextos::aceita(dataset, campos))
        return exportarTextos(dataset, campos, escritor, acompanhamento);

    db::CursorSequencial cursor(dataset, db::ContagemPrevia::Sim);
    if (acompanhamento.aoContar) acompanhamento.aoContar(cursor.total());
    // One row of cells is sized once and overwritten for every record; writers receive the same
    // list each time.
    QList<exportacao::CelulaExportada> celulas(campos.size());
    int feitos = 0;
    while (cursor.proximo()) {
        for (qsizetype i = 0; i < campos.size(); ++i) {
            celulas[i].valor = cursor.valor(campos.at(i));
            celulas[i].texto = cursor.texto(campos.at(i));
        }
        escritor.escreverLinha(celulas);
        ++feitos;
        if (acompanhamento.aoAvancar && !acompanhamento.aoAvancar(feitos)) {
            return ResultadoExportacao::Cancelada;
        }
    }
    escritor.concluir();
    return ResultadoExportacao::Concluida;
}

}  // namespace rh::framework
