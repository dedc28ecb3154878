/*
 * Puts exported files, and the folder that holds them, on the disk. The device form flushes Qt's
 * buffer and on Unix calls fsync on its descriptor; the path form opens a closed file read-write
 * and reuses that. The folder form fsyncs a directory descriptor so a rename into it persists.
 */
#include "platform/exportacao/GravacaoDuravel.h"

#include <QFile>
#include <QFileDevice>
#include <cerrno>

#include "platform/erros/ErroSistema.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace rh::exportacao {

// The reasons are the system's, in Portuguese (a full disk is named as such).
bool gravarNoDisco(QFileDevice& arquivo, QString* erro) {
    // Cleared so a stale errno from an earlier call is not reported as the reason for this flush.
    errno = 0;
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError) {
        if (erro) *erro = erros::motivoFalhaArquivo(arquivo, errno);
        return false;
    }
#ifdef Q_OS_UNIX
    if (::fsync(arquivo.handle()) != 0) {
        if (erro) *erro = erros::mensagemErroSistema(errno);
        return false;
    }
#endif
    return true;
}

bool gravarNoDisco(const QString& caminho, QString* erro) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadWrite)) {
        if (erro) *erro = arquivo.errorString();
        return false;
    }
    return gravarNoDisco(arquivo, erro);
}

void gravarPastaNoDisco(const QString& pasta) {
#ifdef Q_OS_UNIX
    const QByteArray nome = QFile::encodeName(pasta);
    const int fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the files themselves are already on the disk
    ::close(fd);
#else
    Q_UNUSED(pasta);
#endif
}

}  // namespace rh::exportacao
