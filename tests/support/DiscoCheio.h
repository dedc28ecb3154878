#pragma once

#include <QString>
#include <QTemporaryDir>

namespace rh::teste {

// A folder on a disk with no space left, for the life of this object: a
// small tmpfs mounted on a temporary folder and filled to the last byte.
// Only root may mount; valida() is false when the machine does not allow
// it (the test then skips with the reason).
class DiscoCheio {
public:
    DiscoCheio();
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    bool valida() const { return m_valida; }
    QString pasta() const { return m_pasta.path(); }
    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    // The files in the folder besides the one that fills it.
    QStringList arquivos() const;

private:
    QTemporaryDir m_pasta;
    bool m_montada = false;
    bool m_valida = false;
};

}  // namespace rh::teste
