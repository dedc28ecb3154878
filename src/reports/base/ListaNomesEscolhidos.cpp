/*
 * Helpers over the two-column chosen-names table, where one blank row stands for an empty list:
 * adding fills that row before inserting new ones, and removing the last row or clearing brings a
 * single blank row back.
 */
#include "reports/base/ListaNomesEscolhidos.h"

#include <QTableWidget>

namespace rh::reports::lista_nomes {

void acrescentar(QTableWidget& lista, const QVariant& matricula, const QString& nome) {
    if (matricula.isNull() || matricula.toString() == QLatin1String("-1")) return;
    int linha = 0;
    // Row 0 counts as the blank placeholder while its name cell is missing or empty.
    const QTableWidgetItem* primeiro = lista.item(0, 1);
    if (primeiro && !primeiro->text().isEmpty()) {
        linha = lista.rowCount();
        lista.insertRow(linha);
    }
    lista.setItem(linha, 0, new QTableWidgetItem(matricula.toString()));
    lista.setItem(linha, 1, new QTableWidgetItem(nome));
}

void excluirSelecionado(QTableWidget& lista) {
    const int linha = lista.currentRow();
    if (linha < 0) return;
    lista.removeRow(linha);
    if (lista.rowCount() == 0) lista.setRowCount(1);
}

void limpar(QTableWidget& lista) {
    lista.clearContents();
    lista.setRowCount(1);
}

QStringList nomes(const QTableWidget& lista) {
    QStringList r;
    for (int i = 0; i < lista.rowCount(); ++i)
        if (const QTableWidgetItem* item = lista.item(i, 1); item && !item->text().isEmpty())
            r << item->text();
    return r;
}

}  // namespace rh::reports::lista_nomes
