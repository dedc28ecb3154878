#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/linha/TarefaLinhaComando.h"

namespace rh::app {

// "--relatorio NOME [--filtro chave=valor ...] --pdf ARQUIVO [--unidade COD]":
// one report of the "Relatórios" family written to a PDF file, with the
// choices of its window given as filters; the same window runs it, without
// a screen, under the user's profile and campus (only profile "A" chooses
// the campus, with --unidade; without it, every campus). Anything the
// window would tell the user ends the run with that message.
struct PedidoRelatorio {
    QString nome;
    QStringList filtros;  // "chave=valor"
    QString pdf;
    QString unidade;  // as typed; empty for none
    std::shared_ptr<const db::Catalogo> catalogo;
};

void gerarRelatorio(ContextoTarefa& contexto, const PedidoRelatorio& pedido);

// The report names and the filters, for --help.
QString ajudaRelatorios();
// The names --relatorio takes, and the filters one of them takes (nothing
// for an unknown name): what the command line checks before any job runs.
QStringList nomesRelatorios();
std::optional<QStringList> filtrosDoRelatorio(const QString& nome);

}  // namespace rh::app
