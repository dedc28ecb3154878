#include "medical/arquivo/ArquivosTemporarios.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/exportacao/GravacaoDuravel.h"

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
    // rename within one file system. Created exclusively (no other run can
    // take the name) with the permissions every output file gets: those the
    // user's umask leaves, so another account's transfer job can read it.
    QString erro;
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        const QString temporario = final.absolutePath() + QStringLiteral("/.") + final.fileName() +
                                   QLatin1Char('.') +
                                   QString::number(QRandomGenerator::global()->generate(), 16);
        auto arquivo = std::make_unique<QFile>(temporario);
        if (arquivo->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_arquivos.push_back({std::move(arquivo), temporario, caminhoFinal, false});
            return *m_arquivos.back().arquivo;
        }
        erro = arquivo->errorString();
        if (!QFileInfo::exists(temporario)) break;  // not a clash of names
    }
    throw ErroArquivoRemessa(QStringLiteral("Não foi possível criar o arquivo ") +
                             QDir::toNativeSeparators(caminhoFinal) + QStringLiteral(": ") + erro);
}

void ArquivosTemporarios::fecharAtual() {
    if (m_arquivos.empty() || !m_arquivos.back().arquivo) return;
    QFile& f = *m_arquivos.back().arquivo;
    if (!f.isOpen()) return;
    // On the disk before anything is renamed into place.
    QString erro;
    const bool ok = exportacao::gravarNoDisco(f, &erro);
    f.close();
    if (!ok || f.error() != QFileDevice::NoError)
        throw ErroArquivoRemessa(QStringLiteral("Não foi possível gravar o arquivo ") +
                                 QDir::toNativeSeparators(m_arquivos.back().final) +
                                 QStringLiteral(": ") + (ok ? f.errorString() : erro));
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
    // The new names on the disk too.
    if (!m_arquivos.empty())
        exportacao::gravarPastaNoDisco(QFileInfo(m_arquivos.front().final).absolutePath());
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
