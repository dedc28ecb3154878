/*
 * Builds export file names: the extension of a format, a name with that extension added, and a
 * free path when the wanted one is taken.
 */
#include "platform/exportacao/NomesArquivo.h"

#include <QDir>
#include <QFileInfo>

namespace rh::exportacao {

namespace {

bool existe(const QString& caminho) {
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();  // a dangling link also occupies the name
}

}  // namespace

QString extensaoDe(FormatoExportacao formato) {
    switch (formato) {
        case FormatoExportacao::Csv:
            return QStringLiteral(".csv");
        case FormatoExportacao::Xlsx:
            return QStringLiteral(".xlsx");
        case FormatoExportacao::Odt:
            return QStringLiteral(".odt");
    }
    return {};
}

QString comExtensao(const QString& nome, FormatoExportacao formato) {
    const QString extensao = extensaoDe(formato);
    if (nome.endsWith(extensao, Qt::CaseInsensitive)) {
        return nome;
    }
    // A trailing dot is dropped, so "folha." becomes "folha.csv" rather than "folha..csv"; a name
    // already ending in the extension in any case, such as "A.CSV", is kept.
    if (nome.endsWith(u'.')) {
        return nome.chopped(1) + extensao;
    }
    return nome + extensao;
}

QString nomeArquivoLivre(const QString& caminho) {
    if (!existe(caminho)) {
        return caminho;
    }
    // The name starts after the last "/" or native separator, so a dot in a folder name is never
    // taken as the extension.
    const qsizetype inicioNome =
        std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(QDir::separator())) + 1;
    qsizetype ponto = caminho.lastIndexOf(u'.');
    // For example "relatorio.csv" yields "relatorio (2).csv", while ".oculto" yields ".oculto
    // (2)".
    if (ponto <= inicioNome) {
        ponto = caminho.size();  // no extension (or a name that starts with its only dot)
    }
    const QString base = caminho.left(ponto);
    const QString extensao = caminho.mid(ponto);
    // The loop has no bound and ends at the first name that is free.
    for (int numero = 2;; ++numero) {
        QString candidato = base + QStringLiteral(" (%1)").arg(numero) + extensao;
        if (!existe(candidato)) {
            return candidato;
        }
    }
}

}  // namespace rh::exportacao
