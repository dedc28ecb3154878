#pragma once

#include <QStringList>
#include <QVariant>

class QTableWidget;

namespace rh::reports {

// The list of chosen names of the "&Individual" pages (columns registration
// number and name), which always keeps at least one row.
namespace lista_nomes {

// Appends a name (F8); the first row is reused while empty. The "all" pseudo-
// row (-1) or no choice adds nothing.
void acrescentar(QTableWidget& lista, const QVariant& matricula, const QString& nome);
// Removes the selected row (F9), the rows below moving up.
void excluirSelecionado(QTableWidget& lista);
// Leaves one empty row (F10).
void limpar(QTableWidget& lista);
// The names listed, empty rows left out.
QStringList nomes(const QTableWidget& lista);

}  // namespace lista_nomes

}  // namespace rh::reports
