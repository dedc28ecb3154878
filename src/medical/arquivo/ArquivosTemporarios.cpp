#include "medical/arquivo/ArquivosTemporarios.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>

#include "platform/erros/ErroSistema.h"

namespace rh::medical {

ArquivosTemporarios::~ArquivosTemporarios() {
    if (!m_confirmado) descartar();
}

QFile& ArquivosTemporarios::criar(const QString& caminhoFinal) {
    const QFileInfo final(caminhoFinal);
    if (final.exists())
        throw ErroArquivoRemessa(QStringLiteral("O arquivo ") +
                                 QDir::toNativeSeparators(caminhoFinal) +
                                 QStringLiteral(" já existe e não será substituído."));
    // A unique name in the same folder, so that putting it in place is a
    // rename within one file system.
    QTemporaryFile reserva(final.absolutePath() + QStringLiteral("/.") + final.fileName() +
                           QStringLiteral(".XXXXXX"));
    reserva.setAutoRemove(false);
    if (!reserva.open())
        throw ErroArquivoRemessa(QStringLiteral("Não foi possível criar o arquivo ") +
                                 QDir::toNativeSeparators(caminhoFinal) + QStringLiteral(": ") +
                                 reserva.errorString());
    const QString temporario = reserva.fileName();
    reserva.close();
    auto arquivo = std::make_unique<QFile>(temporario);
    m_arquivos.push_back({nullptr, temporario, caminhoFinal, false});
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroArquivoRemessa(QStringLiteral("Não foi possível criar o arquivo ") +
                                 QDir::toNativeSeparators(caminhoFinal) + QStringLiteral(": ") +
                                 arquivo->errorString());
    m_arquivos.back().arquivo = std::move(arquivo);
    return *m_arquivos.back().arquivo;
}

void ArquivosTemporarios::fecharAtual() {
    if (m_arquivos.empty() || !m_arquivos.back().arquivo) return;
    QFile& f = *m_arquivos.back().arquivo;
    if (!f.isOpen()) return;
    errno = 0;
    const bool ok = f.flush() && f.error() == QFileDevice::NoError;
    const QString erro = erros::motivoFalhaArquivo(f, errno);
    f.close();
    if (!ok || f.error() != QFileDevice::NoError)
        throw ErroArquivoRemessa(QStringLiteral("Não foi possível gravar o arquivo ") +
                                 QDir::toNativeSeparators(m_arquivos.back().final) +
                                 QStringLiteral(": ") + erro);
}

void ArquivosTemporarios::colocarNoLugar() {
    fecharAtual();
    for (auto& a : m_arquivos) {
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(a.temporario, a.final)) {
            const QString motivo = QFileInfo::exists(a.final)
                                       ? QStringLiteral("já existe e não será substituído")
                                       : QStringLiteral("não pôde ser colocado na pasta");
            const QString final = a.final;
            descartar();
            throw ErroArquivoRemessa(QStringLiteral("O arquivo ") +
                                     QDir::toNativeSeparators(final) + QStringLiteral(" ") +
                                     motivo + QStringLiteral("."));
        }
        a.noLugar = true;
    }
}

void ArquivosTemporarios::descartar() {
    for (auto& a : m_arquivos) {
        if (a.arquivo && a.arquivo->isOpen()) a.arquivo->close();
        QFile::remove(a.noLugar ? a.final : a.temporario);
        a.noLugar = false;
    }
    m_arquivos.clear();
}

QStringList ArquivosTemporarios::caminhosFinais() const {
    QStringList r;
    for (const auto& a : m_arquivos) r << a.final;
    return r;
}

}  // namespace rh::medical
