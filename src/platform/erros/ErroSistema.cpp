/*
 * Turns operating-system error codes into Portuguese messages for the user, and writes and commits
 * files with those messages. gravarTudo and confirmarArquivo clear errno before each Qt call and
 * read it right after. motivoFalhaArquivo prefers that code's message and falls back to Qt's
 * errorString. Both helpers return an empty string on success, or the reason for the failure.
 */
#include "platform/erros/ErroSistema.h"

#include <QFileDevice>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rh::erros {

QString mensagemErroSistema(int codigo) {
    switch (codigo) {
        case ENOSPC:
            return QStringLiteral("Não há espaço disponível no disco");
        case EDQUOT:
            return QStringLiteral("A cota de disco do usuário foi excedida");
        case EFBIG:
            return QStringLiteral("O arquivo ficaria maior do que o permitido");
        case EACCES:
        case EPERM:
            return QStringLiteral("Permissão negada");
        case EROFS:
            return QStringLiteral("O disco só permite leitura");
        case ENOENT:
            return QStringLiteral("O arquivo ou a pasta não existe");
        case ENOTDIR:
            return QStringLiteral("Parte do caminho não é uma pasta");
        case EISDIR:
            return QStringLiteral("O caminho é uma pasta");
        case EEXIST:
            return QStringLiteral("O arquivo já existe");
        case ENAMETOOLONG:
            return QStringLiteral("O nome do arquivo é longo demais");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("Há arquivos demais abertos");
        case EIO:
            return QStringLiteral("Erro de leitura ou gravação no dispositivo");
        case EBUSY:
            return QStringLiteral("O arquivo ou o dispositivo está em uso");
        default:
            // An unlisted code shows its number and the C library's own text for it.
            return QStringLiteral("Erro do sistema %1 (%2)")
                .arg(codigo)
                .arg(QString::fromLocal8Bit(std::strerror(codigo)));
    }
}

QString motivoFalhaArquivo(const QFileDevice& arquivo, int erroSistema) {
    if (erroSistema != 0) return mensagemErroSistema(erroSistema);
    return arquivo.errorString();
}

QString gravarTudo(QFileDevice& arquivo, QByteArrayView dados) {
    // errno is cleared so that a value left by an earlier call is not blamed for this write.
    errno = 0;
    const qint64 gravados = arquivo.write(dados.data(), dados.size());
    const int erro = errno;
    if (gravados == dados.size()) return {};
    // A short write with no errno and no Qt error is reported with counts, such as 512 of 1024
    // bytes. max turns a -1 from write into 0.
    if (erro == 0 && arquivo.error() == QFileDevice::NoError)
        return QStringLiteral("a gravação ficou incompleta (%1 de %2 bytes)")
            .arg(std::max<qint64>(gravados, 0))
            .arg(dados.size());
    return motivoFalhaArquivo(arquivo, erro);
}

QString confirmarArquivo(QSaveFile& arquivo) {
    errno = 0;
    // Flushing first brings out buffered write errors before commit. cancelWriting makes QSaveFile
    // discard the temporary file, so the target file is left as it was.
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError) {
        const int erro = errno;
        QString motivo = motivoFalhaArquivo(arquivo, erro);
        arquivo.cancelWriting();
        return motivo;
    }
    errno = 0;
    // commit puts the temporary file in place of the target. Its errno is read again because the
    // flush succeeded.
    if (!arquivo.commit()) return motivoFalhaArquivo(arquivo, errno);
    return {};
}

}  // namespace rh::erros
