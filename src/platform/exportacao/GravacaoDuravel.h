#pragma once

#include <QString>

class QFileDevice;

namespace rh::exportacao {

// Durable output: the writers that publish a file by renaming a finished
// temporary one put its bytes on the disk first, so that after a crash or a
// power cut the final name holds either the old file or the whole new one,
// never a short or empty file. (QSaveFile does the same in its commit.)

// Flushes `arquivo` (open for writing) and asks the system to write it to
// the disk. False, with the reason in `erro`, when the disk refused.
bool gravarNoDisco(QFileDevice& arquivo, QString* erro = nullptr);
// The same for a closed file given by its path.
bool gravarNoDisco(const QString& caminho, QString* erro = nullptr);
// Puts a folder's entries (names just renamed into it) on the disk; where
// the system cannot, nothing happens.
void gravarPastaNoDisco(const QString& pasta);

}  // namespace rh::exportacao
