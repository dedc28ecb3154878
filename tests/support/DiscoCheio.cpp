/*
 * Mounts a 64 KiB tmpfs on a temporary folder and fills it, and counts the result valid only when
 * a one-byte probe write then fails. The destructor body unmounts before the QTemporaryDir member
 * removes the folder.
 */
#include "support/DiscoCheio.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace rh::teste {

namespace {
constexpr auto kEnchimento = ".enchimento";
}

DiscoCheio::DiscoCheio() {
    // Mounting needs root; without it, or when mount fails, both flags stay false.
    if (geteuid() != 0 || !m_pasta.isValid()) return;
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), pasta()}) != 0)
        return;
    m_montada = true;
    QFile enchimento(caminho(QString::fromLatin1(kEnchimento)));
    // Unbuffered writes report the lack of space at the write itself. The loop stops at the first
    // block that is written short or not at all, after at most 16 whole 4096-byte blocks with
    // size=64k.
    if (!enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray bloco(4096, 'x');
    while (enchimento.write(bloco) == bloco.size()) {
    }
    enchimento.close();
    // Not one more byte fits.
    QFile prova(caminho(QStringLiteral(".prova")));
    m_valida = prova.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && prova.write("x", 1) != 1;
    prova.remove();
}

DiscoCheio::~DiscoCheio() {
    if (m_montada) QProcess::execute(QStringLiteral("umount"), {pasta()});
}

QStringList DiscoCheio::arquivos() const {
    QStringList nomes = QDir(pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Hidden files are listed because the filler's name starts with a dot; only the filler is left
    // out.
    nomes.removeAll(QString::fromLatin1(kEnchimento));
    return nomes;
}

}  // namespace rh::teste
