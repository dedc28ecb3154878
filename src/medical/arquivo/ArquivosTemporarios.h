#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/erros/Erro.h"

namespace rh::medical {

// The files of one run, written under temporary names in their own folder
// and put in place together only when the whole run succeeded, each on the
// disk before it is renamed (a crash never leaves a short file under a
// final name). They get the permissions the user's umask leaves, like every
// other output file. Until
// confirmed, destruction removes every file of the run: the temporary ones
// and any already put in place. A file already on disk under a final name
// is never replaced.
class ArquivosTemporarios {
public:
    ArquivosTemporarios() = default;
    ~ArquivosTemporarios();
    ArquivosTemporarios(const ArquivosTemporarios&) = delete;
    ArquivosTemporarios& operator=(const ArquivosTemporarios&) = delete;

    // Creates the next file, to become `caminhoFinal`; throws
    // ErroArquivoRemessa when it cannot be created or the final name is taken.
    QFile& criar(const QString& caminhoFinal);
    // Flushes the current file to the disk and closes it; throws when the
    // disk refused.
    void fecharAtual();
    // Puts every file under its final name (throws, leaving nothing, when one
    // cannot be); afterwards the files stay unless descartar() is called.
    void colocarNoLugar();
    // Keeps the files for good.
    void confirmar() { m_confirmado = true; }
    // Removes every file of the run (temporary or in place).
    void descartar();

    QStringList caminhosFinais() const;

private:
    struct Arquivo {
        std::unique_ptr<QFile> arquivo;
        QString temporario;
        QString final;
        bool noLugar = false;
    };
    std::vector<Arquivo> m_arquivos;
    bool m_confirmado = false;
};

// A failure of the batch file job that the user must read: a missing
// batch, a folder that is not there, a disk that refused a write.
class ErroArquivoRemessa : public erros::Erro {
public:
    using erros::Erro::Erro;
};

}  // namespace rh::medical
